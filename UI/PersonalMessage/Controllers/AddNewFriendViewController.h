// "添加好友": the menu of ways to find new friends, a fixed table of two sections:
//   0: same school, nearby people, friend search, people with common friends
//   1: inviting friends of linked outside accounts, the invitations screen
// It requests nothing itself; every row opens another feature (FriendFinderEntries).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/PersonalMessage/Controllers/FriendFinderEntries.h"

class AddNewFriendViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(AddNewFriendViewController)

 public:
  static constexpr const char* kTitle = "添加好友";
  static constexpr double kRowHeight = 36;
  static constexpr double kSectionHeaderHeight = 6;

  AddNewFriendViewController();
  ~AddNewFriendViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The entry of a row; none outside the two sections' rows.
  static std::optional<FriendFinderEntries::Entry> entryAt(const ui::IndexPath& indexPath);
  void launchRecommandControllerWithRecommandType(int kind);

  ui::TableView* tableView() const { return tableView_.get(); }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
};
