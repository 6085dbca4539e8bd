// The groups home's category page ("分类搜索"): every category the server offers as a card of
// its own, logo and name; a tap opens the groups of that category. The categories are asked
// for once, when the page is made (the home makes its pages with its view), and a later list
// (such as the category picker's, while the home lies below it) replaces them.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Group/Controllers/TeamChildController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class GroupSettingCellContext;
class GroupTag;

class TeamSearchController : public TeamChildController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(TeamSearchController)

 public:
  static constexpr double kCardGap = 5;
  static constexpr const char* kCellIdentifier = "GroupSettingCell";

  TeamSearchController();
  ~TeamSearchController() override;
  void didInit() override;

  void requestData();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- table: a section of one row a category ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- footer: the list never loads more ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::vector<std::shared_ptr<GroupTag>>& itemsArray() const { return itemsArray_; }

 private:
  std::vector<std::shared_ptr<GroupTag>> itemsArray_;
  std::shared_ptr<GroupSettingCellContext> cellContext_;
};
