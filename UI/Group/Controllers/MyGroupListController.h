// "与我相关的": the groups the user created or the groups the user joined, switched by a
// two-segment control, read from the store; the user's groups are asked for again when the
// screen loads, and the list is read again once they are stored. A row opens the group's main
// page. Nothing in the app opens it; it is made by class name.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMGroup;
namespace ui {
class SegmentedControl;
}

class MyGroupListController : public TabrinContainerController {
  BASE_DECLARE_CLASS(MyGroupListController)

 public:
  enum Kind { kCreated = 0, kJoined = 1 };
  static constexpr const char* kCellId = "TeamItemCell";

  MyGroupListController();
  ~MyGroupListController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  // 700148 reads the list again; never consumed.
  bool handleMessage(int type, int result, base::Value arg) override;

  void reloadMyGroups();
  void requestMyGroup();
  void actionTabChanged(ui::SegmentedControl& control);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int myGroupType() const { return myGroupType_; }
  const std::vector<std::shared_ptr<DMGroup>>& groupList() const { return groupList_; }
  const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const { return segment_; }

 private:
  int myGroupType_ = kCreated;
  std::vector<std::shared_ptr<DMGroup>> groupList_;
  std::shared_ptr<ui::SegmentedControl> segment_;
};
