// The shared message cell: one piece of user content (a post, a comment, a guest-book entry, a
// personal or group message, a notice) as styled text, its attachment block and a date or
// status line, and the cell kind whose delete mode makes the avatars inside it wiggle. The
// message and post rows of the features derive from it and place its three views in their own
// layouts; they size their rows from the text's measure and AttachmentView's class height.
//
// loadData fills the cell from an MContent and never changes it: a post on letter paper shows
// only the text's leading @-mention here (the paper shows the rest), worked out on the cell's
// own copy of the text. Every fill resets the text, the block, the status line, the spinner
// and the block's touches, so nothing of an earlier message survives reuse.
//
//   "1" sending: "发送中...", attachments closed      "201" "发送失败" / "202" "删除失败"
//   "2" deleting: "删除中...", spinner, no edit mode   else: the date, relative within a day
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Cells/TabrinBaseCell.h"

namespace ui {
class ActivityIndicatorView;
class Label;
}  // namespace ui
class AttachmentView;
class DMEmo;
class MContent;
class TabrinAvatarButton;
class TabrinNameLabel;
class TTTabrinStyledTextLabel;

class MsgContentCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(MsgContentCell)

 public:
  using Gifts = std::vector<std::shared_ptr<DMEmo>>;

  MsgContentCell();
  MsgContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MsgContentCell() override;
  void didInit() override;

  // `isMePublish`: the current user published it; `gifts` draw the gift codes of the text.
  void loadData(const MContent& content, bool isMePublish, const Gifts& gifts);
  // The date pattern of stored messages older than a day.
  virtual std::string timeFormate() const { return "yyyy-MM-dd HH:mm"; }
  // Stops the block's players, then the base's delete.
  void deleteCell() override;
  void layoutSubviews() override;

  const std::shared_ptr<AttachmentView>& attachmentView() const { return attachmentView_; }
  const std::shared_ptr<TTTabrinStyledTextLabel>& contentMsgView() const {
    return contentMsgView_;
  }
  const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& indicator() const { return indicator_; }
  const Gifts& emojArr() const { return emojArr_; }
  void setEmojArr(Gifts gifts) { emojArr_ = std::move(gifts); }
  double cellWidth() const { return cellWidth_; }
  void setCellWidth(double width) { cellWidth_ = width; }
  const base::Value& mid() const { return mid_; }
  void setMid(base::Value record) { mid_ = std::move(record); }
  const std::string& contentId() const { return contentId_; }
  void setContentId(std::string id) { contentId_ = std::move(id); }
  const std::string& publishId() const { return publishId_; }
  void setPublishId(std::string id) { publishId_ = std::move(id); }

  // The gift pictures of a record's emoji list (its DMEmo entries).
  static Gifts giftsFrom(const base::Value& emoArray);

 protected:
  // For the comment rows: whether `userID` is the signed-in user (never for an empty id).
  static bool isCurrentUser(const std::string& userID);
  // For the comment rows: the warm ground of a comment that answers the current user, else none.
  void setAnswersCurrentUser(bool answers);
  // For the comment rows: the commenter's avatar and name (13.5-pt grey) in the content view.
  void addCommenterViews(std::shared_ptr<TabrinAvatarButton>& avatar,
                         std::shared_ptr<TabrinNameLabel>& name);
  // For the comment rows: the grey "回复" marker, hidden until a row shows it.
  static std::shared_ptr<ui::Label> makeReplyMarker();
  // For the comment rows: asks the outbox to delete the loaded comment of post `spaceId`
  // (200019 with [spaceId, contentId]).
  void sendDeleteComment(const std::string& spaceId) const;
  // A row that shows its attachments its own way puts its block in place of the shared one.
  void setAttachmentView(std::shared_ptr<AttachmentView> view);
  // The spinner of the deleting state (also run by cells built from a layout file).
  void customInit();

 private:
  std::shared_ptr<AttachmentView> attachmentView_;
  std::shared_ptr<TTTabrinStyledTextLabel> contentMsgView_;
  std::shared_ptr<ui::Label> dateLabel_;
  Gifts emojArr_;
  double cellWidth_ = 0;
  base::Value mid_;
  std::shared_ptr<ui::ActivityIndicatorView> indicator_;
  std::string contentId_;
  std::string publishId_;
  std::string className_;  // the class as made, for the destructor
};
