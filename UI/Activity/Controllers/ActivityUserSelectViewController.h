// ActivityUserSelectViewController: the users who signed up for an activity (type 0) or its
// players (type 1), as the activity user store keeps them. In select mode the organiser ticks
// one user for a result category, and the delegate receives the choice.
//
// The screen shows what the store holds: it reads its list when it is made, whenever the store
// reports a write (700216, 700217, 700225) and after a switch, and asks for the first 30 users
// when it is made, after a switch and after players were added. Later pages (30 each) follow a
// pull of the footer once the first page has arrived; the engine's at-once "complete" answer, or
// a page without users, ends them. It answers NO to every result, so the root saves the pages.
// In list mode a player list offers the player actions of the players list: remaining votes,
// votes and gifts while voting is open, and for the organiser adding and removing players.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui
class ActivityPlayerActions;
class ActivityUser;
class DMActivity;
class SwitchButton;

// What the result rankings do with the user picked for a category.
class ActivityUserSelectDelegate {
 public:
  virtual ~ActivityUserSelectDelegate() = default;
  virtual void selectActivityUser(std::shared_ptr<ActivityUser> user, const std::string& catagoryID) = 0;
};

class ActivityUserSelectViewController : public TabrinContainerController,
                                         public LoadMoreTableFooterDelegate,
                                         public ui::AlertViewDelegate,
                                         public ui::GestureRecognizerDelegate,
                                         public InviteFriendDelegate {
  BASE_DECLARE_CLASS(ActivityUserSelectViewController)

 public:
  static constexpr int kSignedUp = 0;
  static constexpr int kPlayer = 1;
  static constexpr int kPageLimit = 30;
  static constexpr double kRefusedLoadMoreDelay = 1.0;
  static constexpr double kSwitchBarHeight = 60;
  static constexpr const char* kCellIdentifier = "UserInfoCell";
  static constexpr const char* kNoChoiceToast = "请选择一个活动参与者~~";

  ActivityUserSelectViewController();
  ~ActivityUserSelectViewController() override;

  // Select mode, sign-ups first.
  void initWithActivity(std::shared_ptr<DMActivity> activity);
  void initWithActivity(std::shared_ptr<DMActivity> activity, int userType, bool selectMode);
  // Opened by name: {"activity": a DMActivity, "userType": 0 or 1, "selectMode": bool}.
  void initWithJS(const base::Value& argument) override;

  // Set by the opener before pushing the screen in select mode.
  void setDelegate(std::weak_ptr<ActivityUserSelectDelegate> delegate) { delegate_ = std::move(delegate); }
  ActivityUserSelectDelegate* delegate() const { return delegate_.lock().get(); }
  void setCatagoryId(std::string catagoryId) { catagory_id_ = std::move(catagoryId); }
  const std::string& catagoryId() const { return catagory_id_; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestActivityUser();
  void requestActivityUserBefore();
  void requestRemainVoteCount();
  void reloadData();
  // The row of the ticked user: the first with his id; none without one or when he is absent.
  std::optional<std::size_t> indexPathForSelectedCell() const;
  std::shared_ptr<ActivityUser> userWithRecordID(const std::string& recordID) const;

  void actionSwitch(SwitchButton& button);
  void confirm();
  void actionVote(const ui::View& button);
  void actionGiveGift(const ui::View& button);
  void actionLongPress(ui::GestureRecognizer& recognizer);
  void voteUserWithSelectUserId(const std::string& recordID);
  void deletePlayer(const std::string& recordID);
  void showPlayerSelector();

  // ---- table, footer, alert, gestures, friend picker ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void confirmInviteFriend(const base::Value& dic) override;

  int userType() const { return userType_; }
  bool selectMode() const { return selectMode_; }
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  int userInfoCellStyle() const { return userInfoCellStyle_; }
  bool expired() const { return expired_; }
  bool canVote() const { return canVote_; }
  bool canEdit() const { return canEdit_; }
  bool showVoteCount() const { return showVoteCount_; }
  bool allLoaded() const { return allLoaded_; }
  const std::vector<std::shared_ptr<ActivityUser>>& userArray() const { return userArray_; }
  const std::shared_ptr<ActivityUser>& selectedUser() const { return selectedUser_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::vector<std::shared_ptr<SwitchButton>>& switchButtons() const { return switchButtons_; }
  const std::shared_ptr<ui::Button>& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUD() const { return progressHUB_; }

 private:
  void commonInit();
  std::string activityID() const;
  std::string usersURL(const char* paging) const;
  // The page reply belongs to this screen's current list.
  bool isOwnPage(const base::Value& arg) const;
  void handlePageReply(int type, int result, const base::Value& arg);
  void endFooterLoading();
  void refuseLoadMore();
  void storeVote(const std::string& recordID, int votes);
  void buildSwitchBar(const gfx::Rect& area);
  std::shared_ptr<ActivityUser> userAtIndex(std::size_t index) const;

  int userInfoCellStyle_ = 1;
  bool expired_ = false;
  int userType_ = 0;
  bool selectMode_ = false;
  bool canVote_ = false;
  bool canEdit_ = false;
  bool showVoteCount_ = false;
  bool allLoaded_ = false;      // the current list's pages have all arrived
  bool pagePending_ = false;    // a later page asked for and not yet answered
  std::vector<std::shared_ptr<ActivityUser>> userArray_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<DMActivity> activity_;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
  std::vector<std::shared_ptr<SwitchButton>> switchButtons_;
  std::shared_ptr<ui::Button> confirmButton_;
  std::shared_ptr<ActivityUser> selectedUser_;
  std::weak_ptr<ActivityUserSelectDelegate> delegate_;
  std::string catagory_id_;
  std::unique_ptr<ActivityPlayerActions> actions_;
};
