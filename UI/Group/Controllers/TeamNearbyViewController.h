// The groups home's nearby page: the groups near the device, twenty a page with load-more,
// gathered into folding sections by their place name (runs of consecutive groups with one
// name; a page's first group continues the last section of the page before). The first
// section opens when a list starts; a title row folds and unfolds its section, a group row
// opens the group through the group plug-in's launcher. Without location services, or without
// the right to use them, the footer says so; an empty list offers the create-group form.
// Replies are told apart from the popular strip's by recommend=0 in their request address.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Group/Controllers/TeamChildController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroup;
class FoldSectionInfo;
namespace gfx {
class Image;
}

// The table's data source and delegate come with the base screen.
class TeamNearbyViewController : public TeamChildController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(TeamNearbyViewController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr const char* kServicesOffText = "您的设备没有开启定位服务";
  static constexpr const char* kNotAuthorisedText = "应用程序未被授权使用定位功能";
  static constexpr const char* kEmptyText = "附近还没有小组，赶紧创建一个吧！";
  static constexpr const char* kCreateTitle = "马上创建";

  TeamNearbyViewController();
  ~TeamNearbyViewController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Shows why there is no position, or takes a usable one and asks for the list.
  void refresh();
  void didLocationUpdated() override;
  void requestNearbyGroups();
  void updateNearbyGroupsWithArg(const base::Value& reply);
  // The table's footer: empty without a message, a flat notice, or the create tip.
  void loadHeaderWithMessasge(const std::string& message, bool shouldCreate);
  void actionCreate();

  static std::shared_ptr<gfx::Image> imageWithName(const char* name, const gfx::EdgeInsets& insets);

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;

  const std::vector<std::shared_ptr<FoldSectionInfo>>& sectionArray() const { return sectionArray_; }
  // The groups of a section, in reply order.
  std::vector<std::shared_ptr<DMGroup>> groupsOfSection(std::size_t section) const;
  int requestIndex() const { return requestIndex_; }

 private:
  void finishFooterLoading();
  std::size_t groupCount() const;

  std::vector<std::shared_ptr<FoldSectionInfo>> sectionArray_;
  int requestIndex_ = 0;
};
