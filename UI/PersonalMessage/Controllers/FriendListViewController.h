// A one-section list of the user's friends (not the close friends), online friends first,
// with a search bar and, when editable, an add button in its header; a tap opens the chat
// with that friend. Other friend lists derive from it and change where the rows come from and
// what a tap does.
//
// It asks the server for the friend list when it is made (700478) and reads the store
// (100023) on every appearance and whenever the friend table changes (700177, 700178,
// 700308). The order is the store's (by pinyin) regrouped by presence: higher presence first,
// equal presence in store order.
//
// Searching: beginning to edit moves the bar onto the hosting container's view, where the
// search display controller lays its results table under it; every non-empty text replaces
// the results with the matching rows (FriendSearchIndex), an emptied text leaves the last
// results; the end of the search puts the bar back into the header.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/SearchDisplayController.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class FriendListViewController : public BaseTabrinController,
                                 public TabrinChildViewProtocol,
                                 public ui::SearchBarDelegate,
                                 public ui::SearchDisplayDelegate {
  BASE_DECLARE_CLASS(FriendListViewController)

 public:
  static constexpr double kRowHeight = 54;
  static constexpr double kHeaderHeight = 44;
  static constexpr const char* kCellIdentifier = "FriendListCell";
  static constexpr const char* kChatScreen = "ChatRoomContainerController";
  static constexpr const char* kInviteScreen = "InviteFriendController";

  FriendListViewController();
  ~FriendListViewController() override;
  // Asks the server for the friend list (700478).
  void didInit() override;

  // The list at (0, 0, size) with its header.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // Fills the header: the search strip picture, the bar, the search controller and, when
  // editable, the add button.
  std::shared_ptr<ui::View> setHeaderView(std::shared_ptr<ui::View> header);
  void viewWillAppear(bool animated) override;
  // Reads the friends, orders them by presence, and reloads the list.
  virtual void updateData();
  // Never consumes a result.
  bool handleMessage(int type, int result, base::Value arg) override;
  // The add button: the invitation screen.
  void addfriend();

  // The rows of the list in display order: store order regrouped by presence (stable).
  static std::vector<base::Value> sortedByPresence(const base::Value& rows, const base::Value& presence);
  // The rows a non-empty search text finds, in list order (`index` made from `rows`).
  static std::vector<base::Value> rowsMatching(const std::vector<base::Value>& rows, const FriendSearchIndex& index,
                                               std::string_view text);

  bool canEdit() const { return canEdit_; }
  // Before the view is built.
  void setCanEdit(bool canEdit) { canEdit_ = canEdit; }
  std::shared_ptr<ui::TableView> friendList() const { return friendList_; }
  const std::vector<base::Value>& friends() const { return friends_; }
  const std::shared_ptr<ui::SearchDisplayController>& searchController() const { return searchController_; }
  const std::vector<base::Value>& searchResult() const { return searchResult_; }
  ui::View* tmpSearchBarBackground() const { return tmpSearchBarBackground_.lock().get(); }
  gfx::Rect searchBarFrame() const { return searchBarFrame_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ui::Button>& addButton() const { return addButton_; }
  const std::shared_ptr<ui::ImageView>& searchBarImage() const { return searchBarImage_; }

  // Table (the list and the search results).
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didDeselectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // Search.
  bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  void searchDisplayControllerDidEndSearch(ui::SearchDisplayController& controller) override;

 protected:
  // Shows these rows (already in display order): the list, its search index, a reload.
  void showRows(std::vector<base::Value> rows);
  // The row shown at a path of the list or of the search results; null past the end.
  const base::Value* rowAt(ui::TableView& tableView, std::size_t row) const;
  bool isSearchResultsTable(const ui::TableView& tableView) const;
  // The view the bar moves onto while searching: the host's, else the screen's own.
  std::shared_ptr<ui::View> searchHostView();

 private:
  bool canEdit_ = true;
  std::shared_ptr<ui::TableView> friendList_;
  std::shared_ptr<ui::View> header_;
  std::vector<base::Value> friends_;
  FriendSearchIndex searchIndex_;
  std::shared_ptr<ui::SearchDisplayController> searchController_;
  std::vector<base::Value> searchResult_;
  std::weak_ptr<ui::View> tmpSearchBarBackground_;
  gfx::Rect searchBarFrame_;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::ImageView> searchBarImage_;
  std::shared_ptr<ui::Button> addButton_;
};
