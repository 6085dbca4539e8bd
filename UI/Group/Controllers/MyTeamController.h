// The groups home's "mine" page: the groups the user created and the groups the user joined,
// in two folding sections read from the stored groups, and a third title row that opens the
// create-group form. A row's "more" button opens the action popup (settings, invitations,
// message shield); a row opens the group's main page. The page never asks the server: it reads
// the store again whenever the stored groups or one group's details are announced as changed,
// keeping each section's fold state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Group/Controllers/TeamChildController.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Group/Views/PopupView.h"

class DMGroup;
class FoldSectionInfo;
namespace ui {
class Button;
}

class MyTeamController : public TeamChildController, public PopupViewDelegate, public InviteFriendDelegate {
  BASE_DECLARE_CLASS(MyTeamController)

 public:
  enum Section { kCreatedSection = 0, kJoinedSection = 1, kCreateSection = 2 };
  enum ItemType { kItemSettings = 0, kItemInvite = 1, kItemShield = 2, kItemAccept = 3 };
  static constexpr int kButtonTagBase = 10000;
  static constexpr const char* kTitleCellId = "MyGroupTitleCell";
  static constexpr const char* kItemCellId = "MyTeamItemCell";
  static constexpr const char* kRemarkFormat = "(共%d个)";
  static constexpr const char* kFullTitle = "邀请提示";
  static constexpr const char* kFullManagerMessage = "亲,小组人数已达上限,请到人数上限中扩充";
  static constexpr const char* kFullMessage = "亲,小组人数已达上限";
  static constexpr const char* kInviteSheetTitle = "邀请新组员";
  static constexpr const char* kWeiBoFriendScreen = "WeiBoFriendController";
  static constexpr const char* kFriendPickerScreen = "InviteFriendViewController";
  static constexpr int kWeiBoTypeSina = 2;

  MyTeamController();
  ~MyTeamController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // 700148, 700157 and 700162 read the store again; 1900018 and 1900019 set the group's flag.
  // Never consumed.
  bool handleMessage(int type, int result, base::Value arg) override;

  // Splits the user's stored groups by creator into the first two sections and reloads.
  void reloadMyGroups();
  // The "more" button of a row (its tag is section × 10000 + row).
  void actionClicked(ui::Button& button);
  void setShield(bool shielded, const std::string& groupId);

  // A full group (member count at least its limit) gets the alert; any other the sheet.
  void inviteForGroup(const std::shared_ptr<DMGroup>& group);
  void inviteCampusFriendsForGroup(const std::shared_ptr<DMGroup>& group);
  void inviteAddressBookFriends();
  void inviteThirdPartyFriends();
  std::string inviteText() const;
  // The choice of the friend picker: the invitation for currentGroup.
  void confirmInviteFriend(const base::Value& dic) override;

  // The group of a row of section 0 or 1 (row 1 is element 0); null for anything else.
  std::shared_ptr<DMGroup> groupAt(int section, int row) const;

  // ---- popup ----
  void popupViewDidCancel(PopupView& popup) override;
  void popupViewDidClickedWithItemType(PopupView& popup, int type) override;

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<FoldSectionInfo>>& sectionArray() const { return sectionArray_; }
  int currentSection() const { return currentSection_; }
  int currentRow() const { return currentRow_; }
  const std::shared_ptr<DMGroup>& currentGroup() const { return currentGroup_; }
  const std::shared_ptr<PopupView>& popup() const { return popup_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return table_; }

 private:
  void rotateButtonOf(int section, int row, bool rotated);
  void toggleSection(std::size_t section);

  std::vector<std::shared_ptr<FoldSectionInfo>> sectionArray_;
  int currentSection_ = -1;
  int currentRow_ = -1;
  std::shared_ptr<DMGroup> currentGroup_;
  std::shared_ptr<PopupView> popup_;
  std::shared_ptr<ui::TableView> table_;
};
