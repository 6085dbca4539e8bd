// ActiveDetailController: the older detail screen of one ordinary campus activity, opened from
// the home's blackboard. A header card (organiser, title, description, start time, address,
// sign-up count and one button that joins, quits or, for the organiser, cancels), the
// activity's wall of posts of its kind (1700 + type for the types "0" to "5", 0 otherwise) with
// paging, a comment bar that publishes a text post to the wall, and a member panel that slides
// in from the right.
//
// Opening sends the members (700206), the newest page (700238), the stored posts (700237) and
// the live sign-up state (700240), in this order, before the page is built. The wall always
// shows what the local store holds for the activity's group, newest first: every save and
// every announced change of the store reads it again. Join and quit results are declined so
// older screens below see them too. Cancelling asks first; the screen then closes at once but
// stays on the bus until the deletion's outcome (700203's result), so that a refusal is told by
// a toast wherever the user is. An outcome is the cancel's whose address names its activity; one
// naming none (a failure before any address) answers the oldest cancel still waiting, as the
// outbox sends them in order. The store's change (700204) names no activity and answers none,
// except for an activity whose creation never reached the server: the store removes it alone,
// and its change ends the oldest such cancel.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/TextField.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;
class DMCampusSpace;
class DMStudent;
class TabrinSwitchView;
namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
class TextField;
}  // namespace ui

class ActiveDetailController : public TabrinContainerController,
                               public LoadMoreTableFooterDelegate,
                               public ui::AlertViewDelegate,
                               public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(ActiveDetailController)

 public:
  static constexpr int kMemberLimit = 500;
  static constexpr int kPageLimit = 30;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr double kPanelAnimation = 0.3;
  static constexpr double kMemberRowHeight = 52;
  static constexpr double kCommentBarHeight = 40;
  static constexpr const char* kTitle = "活动详情";
  static constexpr const char* kCancelTitle = "取消活动";
  static constexpr const char* kQuitTitle = "退出活动";
  static constexpr const char* kJoinTitle = "加入活动";
  static constexpr const char* kCancellingTitle = "活动删除中...";
  static constexpr const char* kQuittingTitle = "活动退出中...";
  static constexpr const char* kJoiningTitle = "活动加入中...";
  // What the user is told when a join or a quit has been answered.
  static constexpr const char* kJoinedToast = "已加入活动";
  static constexpr const char* kQuitToast = "已退出活动";
  static constexpr const char* kJoinFailedToast = "加入活动失败，请稍后再试";
  static constexpr const char* kQuitFailedToast = "退出活动失败，请稍后再试";
  static constexpr const char* kCancelQuestion = "确定要取消这个活动吗？";
  static constexpr const char* kCancelNo = "再想想";
  static constexpr const char* kCancelYes = "取消活动";
  static constexpr const char* kCancelRefused = "活动取消失败";
  static constexpr const char* kFailedTip = "数据请求失败！";
  static constexpr const char* kNoMoreTip = "没有更新数据";

  ActiveDetailController();
  ~ActiveDetailController() override;

  // Keeps the activity, starts the members with the organiser and sends the opening requests.
  void initWithActivity(std::shared_ptr<DMActivity> activity);
  // Screens opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  // The wall's message type for an activity type code.
  static int postTypeForActivityType(const std::string& typeCode);
  // The members of a 700206 reply ("users" -> "users": "id", "name", "avatar"), in order;
  // nullopt when the reply holds no such list.
  static std::optional<std::vector<std::shared_ptr<DMStudent>>> membersFromReply(const base::Value& reply);
  // The member panel's header text for a member count.
  static std::string memberHeaderText(std::size_t count);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionSwitch();
  void configActivityHandleBtn();
  void activitBtnHandle();
  void sendSpace();
  // The comment field's Return key sends, as the send button does.
  bool textFieldShouldReturn(ui::TextField& field) override;
  void showKeyboard(const base::Notification& note);
  void dismissKeyboard();
  void popViewController();
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // Both tables, told apart by identity.
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void touchesBegan(const ui::TouchSet& touches) override;

  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  const std::vector<std::shared_ptr<DMStudent>>& membersArr() const { return membersArr_; }
  const std::vector<std::shared_ptr<DMCampusSpace>>& spaceArr() const { return spaceArr_; }
  int type() const { return type_; }
  const std::shared_ptr<TabrinSwitchView>& switchView() const { return switchView_; }
  const std::shared_ptr<ui::ImageView>& memberListViewBg() const { return memberListViewBg_; }
  const std::shared_ptr<ui::TableView>& memberListView() const { return memberListView_; }
  const std::shared_ptr<ui::Label>& memberCountLB() const { return memberCountLB_; }
  const std::shared_ptr<ui::Button>& activityHandlerBtn() const { return activityHandlerBtn_; }
  const std::shared_ptr<ui::View>& commentView() const { return commentView_; }
  const std::shared_ptr<ui::TextField>& commentField() const { return commentField_; }
  const std::shared_ptr<ui::View>& headerCard() const { return headerCard_; }
  const gfx::Rect& originFrame() const { return originFrame_; }

 private:
  bool isOrganiser() const;
  std::string groupId() const;
  std::string activityIdText() const;
  void buildHeaderCard(const gfx::Rect& area);
  void buildCommentBar(double width, double height);
  void showUserSum(const std::string& sum);
  // The count label and userSum after this user joined (+1) or left (-1).
  void showMemberCount(int change);
  void endKeyboard();
  void reloadMembers();

  std::shared_ptr<DMActivity> activity_;
  std::vector<std::shared_ptr<DMStudent>> membersArr_;
  std::vector<std::shared_ptr<DMCampusSpace>> spaceArr_;
  int type_ = 0;
  std::shared_ptr<TabrinSwitchView> switchView_;
  std::shared_ptr<ui::ImageView> memberListViewBg_;
  std::shared_ptr<ui::TableView> memberListView_;
  std::shared_ptr<ui::Label> memberCountLB_;
  std::shared_ptr<ui::Button> activityHandlerBtn_;
  std::shared_ptr<ui::View> commentView_;
  std::shared_ptr<ui::TextField> commentField_;
  std::shared_ptr<ui::View> headerCard_;
  std::shared_ptr<ui::AlertView> cancelAlert_;
  gfx::Rect originFrame_;
  base::NotificationCenter::ObserverToken showToken_;
  base::NotificationCenter::ObserverToken hideToken_;
};
