// "身边": the short menu of the people around the user, opened from the friend list's menu:
// five fixed entries, one section each (same school, nearby people, people with common
// friends, inviting friends of linked outside accounts, the invitations screen). It requests
// nothing itself; every entry opens another feature (FriendFinderEntries). The list is complete,
// so its load-more footer is hidden and never loads.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/PersonalMessage/Controllers/FriendFinderEntries.h"

class MyNearByViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MyNearByViewController)

 public:
  static constexpr const char* kTitle = "身边";
  static constexpr double kRowHeight = 40;
  static constexpr double kSectionHeaderHeight = 8;
  static constexpr double kTableLeft = 12;
  static constexpr double kTableTop = 10;

  MyNearByViewController();
  ~MyNearByViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The entry of a section; none past the last.
  static std::optional<FriendFinderEntries::Entry> entryAt(std::size_t section);
  void launchRecommandControllerWithRecommandType(int kind);

  // The entries' titles, in order.
  const std::vector<std::string>& itemArray() const { return itemArray_; }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::vector<std::string> itemArray_;
};
