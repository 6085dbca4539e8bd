// "小组详情": one group's card and setting rows, with the one membership action that fits the
// viewer at the foot: "加入该组" for an outsider, "退出该组" for a member, "解散该组" for the
// creator, or "忽略" / "接受" when the screen was opened from a notice that invites (13) or
// recommends (14) the user. Opened with {"group": DMGroup} (its "dmNotice" set for a notice).
//
// Rows per role (section kinds): creator and member 1, 0, 3, 4, 5, 6, 7, 8; outsider 1, 0, 4, 5,
// 6, 7 (announcement, leader, invite, join mode, category, place, member limit, reminder).
//
// Taps: the leader row opens the leader's personal space (700274 to all screens), the
// announcement row the group's announcement list; the creator's category row, and place row
// while no place is set, open their pickers by class name. The invitation row, the join-mode,
// member-limit and reminder rows and the card's edits belong to the group's administration.
//
// Loads: the live counters (1900002) set the place name and the announcement; a notice also
// asks for the group's current record (1900012). Only results whose request URL names this
// screen's own group act on it, so two detail screens never mix their groups. A dissolved
// group (1900002 status 2) toasts "该小组已被解散!" and leaves, taking the group's main page
// below it along.
//
// Joining goes by the join mode: 0 at once (700537), 1 by an application with a reason of at
// most 30 UTF-16 units (GroupRequestAlertView, 700538), 2 not at all. Accepting a notice, leaving
// (700547) and dissolving (700546) follow the table in actionAccept; leaving and dissolving ask
// first and, on success, leave like a dissolution. Every result goes on to the root screen,
// which shows the outcome toasts.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

class DMGroup;
class GroupDetailHeader;
class GroupRequestAlertView;
class GroupSettingCellContext;
class LoadMoreFooteredView;
namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class GroupDetailController : public TabrinContainerController, public AdvanceAlertDelegate {
  BASE_DECLARE_CLASS(GroupDetailController)

 public:
  static constexpr const char* kTitle = "小组详情";
  static constexpr const char* kLoadingText = "加载中...";
  static constexpr const char* kJoiningText = "正在加入...";
  static constexpr const char* kLeavingText = "退出小组...";
  static constexpr const char* kDissolvingText = "解散小组...";
  static constexpr const char* kLeaveQuestion = "你确定要退出这个小组吗？";
  static constexpr const char* kDissolveQuestion = "你确定要解散这个小组吗？";
  static constexpr const char* kDissolvedToast = "该小组已被解散!";
  static constexpr const char* kFoundDissolvedToast = "亲，小组已解散了";
  static constexpr const char* kApplyDissolvedToast = "此小组已经被解散！";
  static constexpr const char* kApplyFullToast = "亲,成员已达上限啦";
  static constexpr const char* kAcceptedToast = "已成功加入小组";
  static constexpr const char* kNoPlace = "请选择小组所在地点";
  static constexpr const char* kJoinTitle = "加入该组";
  static constexpr const char* kLeaveTitle = "退出该组";
  static constexpr const char* kDissolveTitle = "解散该组";
  static constexpr const char* kIgnoreTitle = "忽略";
  static constexpr const char* kAcceptTitle = "接受";
  static constexpr const char* kLabelCellIdentifier = "GroupSettingLabelCell";
  static constexpr const char* kViewCellIdentifier = "GroupSettingCell";
  // Screens of the rows and of the card, by class name.
  static constexpr const char* kAnnouncementsScreen = "AnnounceViewController";
  static constexpr const char* kCategoryScreen = "SelectCategoryViewController";
  static constexpr const char* kLocationScreen = "SelectLocationViewController";
  static constexpr const char* kMainPageScreen = "GroupMainPageController";
  static constexpr double kFootHeight = 40;
  static constexpr double kButtonHeight = 34;

  // Section kinds.
  enum Kind : int {
    kLeader = 0,
    kAnnouncement = 1,
    kInvite = 3,
    kJoinMode = 4,
    kCategory = 5,
    kPlace = 6,
    kMemberLimit = 7,
    kReminder = 8,
  };

  GroupDetailController();
  ~GroupDetailController() override;

  // {"group": DMGroup}.
  void initWithJS(const base::Value& argument) override;
  // Keeps a copy of the group and decides the viewer's role from the stored groups.
  void initWithGroup(const std::shared_ptr<DMGroup>& group);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void reloadDetailView();
  void updateData();
  void reloadAfterEnteredIn();
  void popGroupView();

  int sectionTypeForSection(std::size_t section) const;
  std::size_t sectionCount() const;
  bool canModify() const { return groupMemberType_ == 0; }

  // ---- membership actions ----
  void enter();
  void actionAccept();
  void actionReject();
  void exit();
  void dissolve();
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override;

  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<DMGroup>& group() const { return group_; }
  int groupMemberType() const { return groupMemberType_; }
  const std::array<std::string, 3>& authTypes() const { return authTypes_; }
  const std::string& announcement() const { return announcement_; }
  const std::vector<std::shared_ptr<ui::Button>>& dynamicViews() const { return dynamicViews_; }
  LoadMoreFooteredView* tableView() const { return tableView_.get(); }
  GroupDetailHeader* header() const { return header_.get(); }
  ui::ProgressHUD* progressView() const { return progressView_.get(); }
  ui::Button* promptBtn() const { return promptBtn_.get(); }
  // The application dialog last opened (null before any).
  GroupRequestAlertView* requestAlert() const { return requestAlert_.get(); }

 private:
  void loadHeader();
  void showProgressWithMessage(const std::string& text);
  void hideProgress();
  void requestRealTimeInfo();
  void sendEnterRequest();
  void openApplication();
  void acceptInvitation();
  void confirm(const std::string& question, const std::string& progress, int type);
  // Whether the result's request URL is about this screen's group.
  bool isOwnResult(const base::Value& arg) const;
  void pushNamed(const char* name);
  std::string valueOfKind(int kind) const;
  std::shared_ptr<ui::Button> footButton(const gfx::Rect& frame, const std::string& title, bool pair,
                                         void (GroupDetailController::*action)());

  std::shared_ptr<DMGroup> group_;
  int groupMemberType_ = 2;
  std::array<std::string, 3> authTypes_;
  std::string announcement_;
  std::shared_ptr<ui::Button> promptBtn_;
  std::shared_ptr<GroupSettingCellContext> cellContext_;
  std::shared_ptr<ui::ProgressHUD> progressView_;
  std::vector<std::shared_ptr<ui::Button>> dynamicViews_;
  std::shared_ptr<LoadMoreFooteredView> tableView_;
  std::shared_ptr<GroupDetailHeader> header_;
  std::shared_ptr<GroupRequestAlertView> requestAlert_;
};
