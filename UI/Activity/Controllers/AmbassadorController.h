// One entrant of an activity's photo contest: the entrant's header, the posts of each contest
// round (newest round first), the comments on the entry post and a bar with the vote and
// comment buttons. The entrant's own page ("我的作品") can add photos.
//
// The entrant's posts are fetched (200052), saved by the personal-space plug-in and read back
// from the table (200053 after 200054); rows of another entrant's read are left alone, so two
// entrant pages never mix. Posts of one round merge into one section (their photos in stored
// order, the text of the last one that has text). Comments follow the space posts' comment
// road (200013/200014, saved as 200015/200016, re-read with 200017). The page answers NO to
// every result: a vote sent from here is also handled by the contestant grid below it, which
// then calls refreshVoteButtonIsVoted.
//
// A web page's script may open the page with {"publisher", "message", "group_id"}; those are
// taken only as plain ids (anything else leaves the page empty and sends nothing), and every
// request puts them into its path through ApiURL.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Activity/Models/AmbassadorUIDescriptor.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;
class DMAmbassador;
class DMPersonalSpace;
class DMSpaceComments;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class AmbassadorController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(AmbassadorController)

 public:
  static constexpr int kContestMessageType = 1712;
  static constexpr int kBirthdayInfoType = 50;
  static constexpr int kGenderInfoType = 51;
  static constexpr int kMaxPhotos = 6;
  static constexpr double kBarHeight = 44;
  static constexpr double kHeaderSectionHeight = 44;
  static constexpr int kSpaceTypeReply = 2;
  static constexpr const char* kOwnTitle = "我的作品";
  static constexpr const char* kOtherTitle = "%@的作品";
  static constexpr const char* kVote = "投票";
  static constexpr const char* kVoted = "已投票";
  static constexpr const char* kCommentTitle = "评论 %d";
  static constexpr const char* kCommentCellIdentifier = "CommentCellIdentifier";
  static constexpr const char* kVotingOpenToast = "只有晋级才可继续上传照片哦~";
  static constexpr const char* kNoPhotoToast = "请至少添加一张图片";
  static constexpr const char* kTooManyPhotosToast = "最多上传6张图片";

  AmbassadorController();
  ~AmbassadorController() override;

  // The entry post (any post of the personal-space family), its activity and whether the
  // user voted for this entrant today.
  void initWithParent(std::shared_ptr<DMPersonalSpace> entry, std::shared_ptr<DMActivity> activity, bool isVoted);
  // By name: {"entry": the entry post, "activity": DMActivity, "isVoted": bool} (the activity
  // page and the grids), or a web page's {"publisher", "message", "group_id"}.
  void initWithJS(const base::Value& argument) override;

  // The grids call this after they have handled a vote result.
  void refreshVoteButtonIsVoted(bool voted);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;

  // The photo limit the composer asks before it publishes (toasts the refusal).
  static bool acceptsPhotoCount(std::size_t count);

  void voteHandle();
  void addComment();

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::shared_ptr<DMPersonalSpace>& parentAmbassador() const { return parentAmbassador_; }
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  const std::vector<std::shared_ptr<DMAmbassador>>& AmbassadorArr() const { return ambassadorArr_; }
  const std::vector<std::shared_ptr<DMAmbassador>>& spaceArr() const { return spaceArr_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& commentArr() const { return commentArr_; }
  const AmbassadorUIDescriptor& uiDes() const { return uiDes_; }
  ui::Button* voteButtton() const { return voteButtton_.lock().get(); }
  ui::Button* commentButton() const { return commentButton_.lock().get(); }
  bool canVote() const { return canVote_; }
  bool isVoted() const { return isVoted_; }
  bool shouldRequestDetail() const { return shouldRequestDetail_; }
  // False when a script handed in an id that is not a plain id: the page stays empty.
  bool hasUsableIds() const { return usableIds_; }

 private:
  std::string entryMessageId() const;
  std::string groupId() const;
  bool isOwnPage() const;
  bool namesEntry(const base::Value& arg) const;
  void updateView();
  void reloadTable();
  void takeDetail(const base::Value& arg);
  void regroupPosts(const base::Value& rows);
  void refreshComment();
  void changeCommentCount(int delta);
  void firstCommentsAnswered(int result, const base::Value& arg);
  void olderCommentsAnswered(int result, const base::Value& arg);
  void createPersonalInfoView(const DMPersonalSpace* marks);
  std::shared_ptr<ui::View> creatCommentHeaderView();
  void showComposer();

  std::shared_ptr<DMPersonalSpace> parentAmbassador_;
  std::shared_ptr<DMActivity> activity_;
  std::vector<std::shared_ptr<DMAmbassador>> ambassadorArr_;
  std::vector<std::shared_ptr<DMAmbassador>> spaceArr_;
  std::vector<std::shared_ptr<DMSpaceComments>> commentArr_;
  AmbassadorUIDescriptor uiDes_;
  std::weak_ptr<ui::Button> voteButtton_;
  std::weak_ptr<ui::Button> commentButton_;
  bool canVote_ = false;
  bool isVoted_ = false;
  bool shouldRequestDetail_ = false;
  bool usableIds_ = true;
};
