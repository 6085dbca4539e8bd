// The friends tab of the messages hub: close friends ("我的密友", closed at first) and friends
// ("我的好友", open, online friends first) in two retractable sections under a header with four
// shortcut entries, the search bar and, when editable, the two add buttons.
//
// Each load reads the store (100023, 100026) and asks the server for the friend list (700478);
// the friend table's changes (700177, 700178, 700308) read the store again and are never
// consumed. Every read tells an open close-friend invitation screen the friends without the
// secretary rows (700309). A tap on a friend opens the friend's space (700274); a title row
// only opens or closes its section.
//
// Searching: beginning to edit puts a result view over the hosting container's main scroll
// view with the bar on top; the results table has the same two sections, both open, holding
// the rows the text finds (FriendSearchIndex; an empty text finds every row). Ending the
// search puts the bar back into the header.
//
// A row's "修改备注" opens the alias editor; its text, trimmed of blanks and line breaks (blanks
// only become ""), goes to the core as 700573 {"id", "friend", "alias"}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/SearchDisplayController.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"
#include "UI/PersonalMessage/Views/FriendCellDelegate.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class FriendListSectionController;

class FriendListViewControllerNew : public BaseTabrinController,
                                    public TabrinChildViewProtocol,
                                    public RetractableSectionOwner,
                                    public FriendCellDelegate,
                                    public FieldInputDelegate,
                                    public ui::SearchBarDelegate,
                                    public ui::SearchDisplayDelegate {
  BASE_DECLARE_CLASS(FriendListViewControllerNew)

 public:
  static constexpr double kTitleRowHeight = 44;
  static constexpr double kFriendRowHeight = 55;
  static constexpr double kHeaderHeight = 127;
  static constexpr double kSearchBarHeight = 45;
  static constexpr int kMenuTagBase = 9630;
  static constexpr const char* kCloseFriendsTitle = "我的密友";
  static constexpr const char* kCloseFriendsSubtitle = "(给电信用户发免费短信)";
  static constexpr const char* kFriendsTitle = "我的好友";
  static constexpr const char* kAliasEditorTitle = "修改备注名";
  // The app components of the shortcut entries.
  static constexpr std::uint16_t kComponentGroups = 7;
  static constexpr std::uint16_t kComponentOrganisations = 42;
  static constexpr std::uint16_t kComponentSearch = 31;
  // Screens opened by name.
  static constexpr const char* kNearByScreen = "MyNearByViewController";
  static constexpr const char* kInviteScreen = "InviteFriendContainer";
  static constexpr const char* kSMSFriendScreen = "AddSMSFriendController";
  static constexpr const char* kPhotoWallScreen = "PhotoWallController";

  FriendListViewControllerNew();
  ~FriendListViewControllerNew() override;

  // The main table, the four sections, the result view and the header.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Reads the store, then asks the server for the friend list.
  void viewDidLoad() override;
  std::shared_ptr<ui::View> setHeaderView(std::shared_ptr<ui::View> header);
  // Reads both lists, orders the friends by presence, reloads, and tells 700309.
  void updateData();
  bool handleMessage(int type, int result, base::Value arg) override;

  // The rows whose "_friends_flag" is false, in order.
  static base::Value remvoeSecretary(const std::vector<base::Value>& rows);
  // Fills both search lists with the rows `text` finds.
  void searchPersonWithText(const std::string& text);

  // Shortcut entries (by tag) and the add buttons.
  void actionToMenuItem(int tag);
  void addfriend();
  void addSMSfriend();
  // Pushes not bound to any control here.
  void launchRecommandControllerWithRecommandType(int type);
  void openNearByPerson();
  void openRecommend();

  // Alias editing.
  void modifyAlias(FriendListViewCell& cell) override;
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;

  // The table in use: the main table, or the results table after a tap in it.
  std::shared_ptr<ui::TableView> tableView() const override { return tableView_; }
  const std::shared_ptr<ui::TableView>& tableViewNoramal() const { return tableViewNoramal_; }
  const std::shared_ptr<ui::ViewController>& resultController() const { return resultController_; }
  const std::shared_ptr<ui::SearchDisplayController>& searchController() const { return searchController_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  ui::View* tmpSearchBarBackground() const { return tmpSearchBarBackground_.lock().get(); }
  gfx::Rect searchBarFrame() const { return searchBarFrame_; }
  bool canEdit() const { return canEdit_; }
  void setCanEdit(bool canEdit) { canEdit_ = canEdit; }
  const std::vector<base::Value>& campusFriendArr() const { return campusFriendArr_; }
  const std::vector<base::Value>& smsFriendArr() const { return smsFriendArr_; }
  const std::vector<base::Value>& searchCampusFriendArr() const { return searchCampusFriendArr_; }
  const std::vector<base::Value>& searchSMSfriendArr() const { return searchSMSfriendArr_; }
  const std::shared_ptr<FriendListSectionController>& smsFriendList() const { return smsFriendList_; }
  const std::shared_ptr<FriendListSectionController>& campusFriendList() const { return campusFriendList_; }
  const std::shared_ptr<FriendListSectionController>& searchsmsFriendList() const { return searchsmsFriendList_; }
  const std::shared_ptr<FriendListSectionController>& searchCampusFriendList() const {
    return searchCampusFriendList_;
  }
  const std::vector<std::shared_ptr<FriendListSectionController>>& retractableControllers() const {
    return retractableControllers_;
  }
  const std::vector<std::shared_ptr<FriendListSectionController>>& searchRetractableControllers() const {
    return searchRetractableControllers_;
  }
  const std::shared_ptr<ui::ViewController>& addsmsFriendController() const { return addsmsFriendController_; }
  const std::shared_ptr<ui::Button>& addFriendButton() const { return addFriendButton_; }
  const std::shared_ptr<ui::Button>& addSMSFriendButton() const { return addSMSFriendButton_; }
  const std::shared_ptr<ui::ImageView>& menuBoard() const { return menuBoard_; }

  // Both tables.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Search.
  bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
  void searchBarCancelButtonClicked(ui::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  void didLoadSearchResultsTableView(ui::SearchDisplayController& controller, ui::TableView& table) override;
  void searchDisplayControllerWillEndSearch(ui::SearchDisplayController& controller) override;
  void searchDisplayControllerDidEndSearch(ui::SearchDisplayController& controller) override;

 private:
  bool isSearchResultsTable(const ui::TableView& tableView) const;
  const std::vector<std::shared_ptr<FriendListSectionController>>& sectionsOf(const ui::TableView& tableView) const;
  // Pushes a screen made by name with the argument its initialiser takes; a missing name logs.
  std::shared_ptr<BaseViewController> pushNamed(const char* className, base::Value argument);

  std::shared_ptr<ui::TableView> tableViewNoramal_;
  std::shared_ptr<ui::ViewController> addsmsFriendController_;
  std::vector<base::Value> campusFriendArr_;
  std::shared_ptr<ui::ViewController> resultController_;
  bool canEdit_ = true;
  std::vector<std::shared_ptr<FriendListSectionController>> retractableControllers_;
  std::vector<std::shared_ptr<FriendListSectionController>> searchRetractableControllers_;
  std::shared_ptr<ui::SearchDisplayController> searchController_;
  std::vector<base::Value> smsFriendArr_;
  std::shared_ptr<FriendListSectionController> campusFriendList_;
  std::shared_ptr<FriendListSectionController> smsFriendList_;
  std::shared_ptr<FriendListSectionController> searchCampusFriendList_;
  std::shared_ptr<FriendListSectionController> searchsmsFriendList_;
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<base::Value> searchCampusFriendArr_;
  std::vector<base::Value> searchSMSfriendArr_;
  std::weak_ptr<ui::View> tmpSearchBarBackground_;
  gfx::Rect searchBarFrame_;

  std::shared_ptr<ui::View> header_;
  std::shared_ptr<ui::ImageView> menuBoard_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::Button> addFriendButton_;
  std::shared_ptr<ui::Button> addSMSFriendButton_;
  FriendSearchIndex campusIndex_;
  FriendSearchIndex smsIndex_;
  // A section's cells come from the table being drawn while it is drawn.
  std::shared_ptr<ui::TableView> drawing_;
};
