// LeaveMessageDetailController: "留言详情", one guest-book message above its replies, newest
// first. The header (the first picture and the first video with their count tabs, a player per
// music part, the first voice clip, the author row, the text) is rebuilt whenever the server
// copy of the message arrives (200037); status 19 means the message is gone: a toast, and the
// screen pops a second later.
//
// The stored rows drive the list: the screen answers NO to every result, so the root's
// personal-space hooks store the pages, and it reads the store again on 200020 and 200043.
// Whether older replies remain comes from the pages themselves (their "all", or the engine's
// empty answer for a list read to its end), so a thread that had nothing stored still pages.
//
// Opened by name: initWithJS({"notice": DMNotice}) for the message a notice names, or
// {"leaveMessage": record, "student": owner, "showReply": bool}.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class ContentInfo;
class DMNotice;
class DMPersonalSpace;
class DMSpaceComments;
class TabrinAvatarButton;
class TabrinMusicControl;
class TabrinNameLabel;
class TabrinScrollableContainer;
class TTTabrinStyledTextLabel;
class VoiceControl;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class LeaveMessageDetailController : public TabrinContainerController,
                                     public LoadMoreTableFooterDelegate,
                                     public TabrinMusicDataSource {
  BASE_DECLARE_CLASS(LeaveMessageDetailController)

 public:
  static constexpr const char* kTitle = "留言详情";
  static constexpr const char* kReplyTitle = "回复";
  static constexpr const char* kReplyCommentTitle = "回复评论";
  static constexpr const char* kGoneToast = "该留言不存在或者已被删除~~";
  static constexpr const char* kNoMoreToast = "没有更多数据啦!";
  static constexpr const char* kDeletedToast = "删除成功!";
  static constexpr const char* kDeleteFailedToast = "删除失败!";
  static constexpr const char* kCellIdentifier = "LeaveMssageRespondCell";
  static constexpr int kGoneResult = 19;
  static constexpr double kPopDelay = 1.0;

  LeaveMessageDetailController();
  // initWithLeaveMessage:withStudent:needRequestMessage: (the flag changes nothing here).
  LeaveMessageDetailController(std::shared_ptr<DMPersonalSpace> message, base::Value student);
  ~LeaveMessageDetailController() override;

  void initWithJS(const base::Value& argument) override;
  // The message a notice names: the stored copy when there is one (space kind 0), else a record
  // of the ids alone; then the server copy is asked for.
  void initWithNotice(const DMNotice& notice);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  bool showReply() const { return showReply_; }
  void setShowReply(bool on) { showReply_ = on; }
  bool isTelecomLeave() const;
  void requestLeaveMessage();
  void requestComment();
  void requestBeforeData();
  void refreshBarReply();
  void writeComment();
  void parseSingleSpaceMessage(const base::Value& dic);
  void getDataFromDBAndFreshUI();
  void reportNotExistMessage();
  void popBack();
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool on);

  // ---- header ----
  std::shared_ptr<TabrinScrollableContainer> createHeader();
  void refreshHeader();
  void constructAttachmentSet();
  void clearAttachmentSet();
  void addPhotoOrVideoContentInfo(const std::shared_ptr<ContentInfo>& info, TabrinScrollableContainer& header,
                                  int count);
  void configureTopView(ui::View& row);
  void refreshTopView();
  void actionBrowsePhoto();
  void actionBrowseVedio();

  // ---- music controls: each control's own music part (its tag less 3000) ----
  std::string musicName(TabrinMusicControl& control) override;
  std::string musicURL(TabrinMusicControl& control) override;
  base::Value musicMetaData(TabrinMusicControl& control) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- what tests read ----
  const std::shared_ptr<DMPersonalSpace>& leaveMessage() const { return leaveMessage_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& respondArr() const { return respondArr_; }
  bool shouldShowReplyOnCell() const { return shouldShowReplyOnCell_; }
  bool loaded() const { return loaded_; }
  const std::vector<std::shared_ptr<ContentInfo>>& attachmentsOfType(int itemType) const;
  std::shared_ptr<ui::ImageView> detailImageView() const { return detailImageView_.lock(); }
  const std::vector<std::shared_ptr<TabrinMusicControl>>& musicControls() const { return musicControls_; }
  const std::shared_ptr<VoiceControl>& voiceControl() const { return voiceControl_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& textLabel() const { return textLabel_; }
  const std::shared_ptr<TabrinAvatarButton>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  // The number of header builds so far.
  int headerBuilds() const { return headerBuilds_; }

 private:
  std::shared_ptr<LeaveMessageDetailController> me();
  bool isOwnResult(const base::Value& arg) const;
  void setNoMoreData(bool on);
  std::string threadURL(const char* format) const;
  const ContentInfo* musicPartOf(const TabrinMusicControl& control) const;

  std::shared_ptr<DMPersonalSpace> leaveMessage_;
  base::Value dmStudent_;
  std::vector<std::shared_ptr<DMSpaceComments>> respondArr_;
  bool showReply_ = false;
  bool shouldShowReplyOnCell_ = false;
  bool loaded_ = false;
  bool pullTableIsLoadingMore_ = false;

  std::array<std::vector<std::shared_ptr<ContentInfo>>, 7> attachmentSet_;
  std::weak_ptr<ui::ImageView> detailImageView_;
  std::vector<std::shared_ptr<TabrinMusicControl>> musicControls_;
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<TTTabrinStyledTextLabel> textLabel_;
  std::shared_ptr<TabrinAvatarButton> avatarButton_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  int headerBuilds_ = 0;
};
