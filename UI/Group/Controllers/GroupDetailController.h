// "小组详情": one group's card and setting rows, with the one membership action that fits the
// viewer at the foot: "加入该组" for an outsider, "退出该组" for a member, "解散该组" for the
// creator, or "忽略" / "接受" when the screen was opened from a notice that invites (13) or
// recommends (14) the user. Opened with {"group": DMGroup} (its "dmNotice" set for a notice).
//
// Rows per role (section kinds): creator and member 1, 0, 3, 4, 5, 6, 7, 8; outsider 1, 0, 4, 5,
// 6, 7 (announcement, leader, invite, join mode, category, place, member limit, reminder).
//
// Taps: the leader row opens the leader's personal space (700274 to all screens), the
// announcement row the group's announcement list.
//
// Administration (the creator): the card's introduction (TextEditController, no emoji) and
// logo (the photo picker, square), the join-mode sheet (only while the mode is not 0) and the
// category picker all change a copy of the group that goes through saveGroup (700549, which
// carries the group's real "verify"); the place row, while no place is set, opens the place
// picker and saves the place alone (1900016); the member-limit row buys the next step of
// kMemberSteps with credits (700602 at the stored price of the step's credits action; with no
// stored price, or a limit off the steps, a toast and nothing sent), and on success stores the
// reply's group (700157), reads it back (700158) and tells every screen (700162).
// Creator and members: the invitation row (a group is full when its member count is at least
// its limit: "邀请提示"; else the sheet of friends, address book and outside friends) and the
// reminder switch (1900018 / 1900019).
//
// Loads: the live counters (1900002) set the place name and the announcement; a notice also
// asks for the group's current record (1900012). Only results whose request URL names this
// screen's own group act on it, so two detail screens never mix their groups; a write's result
// that names no group acts only on the screen that sent that write. A dissolved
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
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController/SentRequests.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Controllers/TextEditController.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Group/Controllers/SelectCategoryViewDelegate.h"
#include "UI/Group/Controllers/SelectLocationViewDelegate.h"
#include "UI/Group/InviteFriendDelegate.h"

class CreditsAlertView;
class DMGroup;
class GroupDetailHeader;
class GroupLoc;
class GroupTag;
class SelectCategoryViewController;
class GroupRequestAlertView;
class GroupSettingCellContext;
class LoadMoreFooteredView;
namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class GroupDetailController : public TabrinContainerController,
                              public AdvanceAlertDelegate,
                              public SelectLocationViewDelegate,
                              public SelectCategoryViewDelegate,
                              public TextEditDelegate,
                              public InviteFriendDelegate,
                              public MaskViewDelegate,
                              public DLCImagePickerDelegate {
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
  // Screens opened by class name.
  static constexpr const char* kAnnouncementsScreen = "AnnounceViewController";
  static constexpr const char* kMainPageScreen = "GroupMainPageController";
  static constexpr const char* kWeiBoFriendScreen = "WeiBoFriendController";
  static constexpr int kWeiBoTypeSina = 2;
  // Administration.
  static constexpr const char* kSavingText = "提交修改...";
  static constexpr const char* kDescTitle = "小组介绍";
  static constexpr int kDescMaxLength = 250;
  static constexpr int kDescEditTag = 1001;
  static constexpr const char* kDescEmojiToast = "小组介绍不能包含表情字符";
  static constexpr const char* kJoinModeSheetTitle = "身份验证";
  static constexpr const char* kLargestToast = "亲,已达最大容量,无法扩充啦!~";
  static constexpr const char* kOffStepsToast = "当前人数上限无法扩充";
  static constexpr const char* kNoPriceToast = "暂时无法获取扩充所需积分,请稍后再试";
  static constexpr const char* kPromoteTitle = "扩充消耗积分";
  static constexpr const char* kPromoteQuestion = "确定扩充人数到%d人吗?";
  static constexpr const char* kNoCreditsToast = "亲,你已经没有积分啦,赶快去赚积分吧!";
  static constexpr const char* kCreditsMismatchToast = "亲,你的积分数与服务器不匹配,更新下积分吧!";
  static constexpr const char* kPromoteFailedToast = "亲,网络超时,请稍后再试!";
  static constexpr int kLargestLimit = 500;
  struct MemberStep {
    int limit;
    int next;
    int creditsAction;
  };
  static constexpr MemberStep kMemberSteps[] = {
      {20, 30, 1100}, {30, 50, 1101}, {50, 80, 1102}, {80, 120, 1103}, {120, 200, 1104}, {200, 500, 1105},
  };
  // Invitations.
  static constexpr const char* kFullTitle = "邀请提示";
  static constexpr const char* kFullCreatorMessage = "亲,小组人数已达上限,请到人数上限中扩充";
  static constexpr const char* kFullMemberMessage = "亲,小组人数已达上限";
  static constexpr const char* kInviteSheetTitle = "邀请新组员";
  static constexpr const char* kInviteTextHead = "亲爱滴小伙伴，我在四方校园加入了";
  static constexpr const char* kInviteTextTail = "小组，这里有很多有趣的内容和活动哦。快来跟我一起快乐的玩耍吧~";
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

  // ---- administration ----
  // The one save path of the group record: `edited` is a copy (editableCopy) with the change.
  void saveGroup(const std::shared_ptr<DMGroup>& edited);
  // A copy of the shown group to change, with its "verify".
  std::shared_ptr<DMGroup> editableCopy() const;
  void actionEditGroupDescption();
  bool textEditShouldEndEditing(TextEditController& editor) override;
  void textEditDidEndEditing(TextEditController& editor) override;
  void changeLogo();
  void passSyncFile(const std::string& path, int type, float duration) override;
  void openJoinModeSheet();
  void openTagSelector();
  void selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController& picker,
                                                         const std::shared_ptr<GroupTag>& tag) override;
  void openLocationSelector();
  void didSelectLocation(const gfx::Point& point, const std::string& tag) override;
  // The member limit: the step of the current limit (null for none), its price (none when no
  // cost is stored), the dialog and the purchase.
  static const MemberStep* memberStepOf(const std::string& maxMember);
  static std::optional<int> getPromotePrice(int creditsAction);
  void increaseMaxMember();
  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override;
  void requestGroupMaxMember();
  // Invitations.
  std::string inviteText() const;
  void inviteFriends();
  void inviteCampusFriends();
  void inviteAddressBookFriends();
  void inviteThirdPartyFriends();
  void confirmInviteFriend(const base::Value& dic) override;
  void switchReminder();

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
  const std::shared_ptr<DMGroup>& updatingGroup() const { return updatingGroup_; }
  int promotePrice() const { return promotePrice_; }
  CreditsAlertView* creditsAlertView() const { return creditsAlertView_.get(); }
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
  // Sends a write whose result this screen waits for (see answersOwnWrite).
  void sendWrite(int type, base::Value arg);
  // True when a result of that write is this screen's own: its address names this group, or
  // it names no group and this screen still waits for a result of the type.
  bool answersOwnWrite(int type, const base::Value& arg);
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
  std::shared_ptr<DMGroup> updatingGroup_;
  SentRequests sent_;
  std::shared_ptr<CreditsAlertView> creditsAlertView_;
  int promotePrice_ = 0;
  // The place sent with 1900016, shown once the server took it.
  std::shared_ptr<GroupLoc> pendingPlace_;
};
