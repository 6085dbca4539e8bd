// The groups home's popular page: on top a paged strip of popular groups near the device
// (three tiles a screen; requested once, with the first usable position), below it the
// popular groups of the whole service, twenty a page with load-more. The list is keyed by the
// Unix time it started at, and the strip by recommend=1: replies of other screens that send the
// same messages carry other values and are left alone. A tapped group opens through the group
// plug-in's launcher.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "UI/Group/Controllers/TeamChildController.h"
#include "UI/Group/Views/TeamItemView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMGroup;
namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui

// The table's data source and delegate come with the base screen.
class TeamHotViewController : public TeamChildController,
                              public LoadMoreTableFooterDelegate,
                              public TeamItemViewDelgate {
  BASE_DECLARE_CLASS(TeamHotViewController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr int kTileTagBase = 3480;
  static constexpr double kHeaderHeight = 35;
  static constexpr double kStripHeight = 95;

  TeamHotViewController();
  ~TeamHotViewController() override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Page 0 under a new key (more false) or the next page under the same key.
  void requestHotGroups(bool more);
  void requestMoreData() { requestHotGroups(true); }
  void requestNearbyHotGroups();
  // Takes the device position and requests the strip once it is usable.
  void refresh();
  void didLocationUpdated() override;
  void updateHotGroupsWithArg(const base::Value& reply);
  void updateHotNearbyGroupsWithArg(const base::Value& reply);
  void updateNearbyData();
  void loadNearbyHotView();
  void launchGroup(const std::shared_ptr<DMGroup>& group);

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

  // ---- footer and tiles ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void actionToItemTeam(int tag) override;

  const std::vector<std::shared_ptr<DMGroup>>& recommendArr() const { return recommendArr_; }
  const std::vector<std::shared_ptr<DMGroup>>& nearbyArr() const { return nearbyArr_; }
  const std::string& timestamp() const { return timestamp_; }
  int requestIndex() const { return requestIndex_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::View>& nearbyHotView() const { return nearbyHotView_; }
  ui::ImageView* leftArrow() const { return leftArrow_.get(); }
  ui::ImageView* rightArrow() const { return rightArrow_.get(); }

 private:
  std::shared_ptr<ui::View> headerWithImageName(const char* imageName, const std::string& title);
  void stripDidScroll();
  void finishFooterLoading();

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<DMGroup>> recommendArr_;
  std::vector<std::shared_ptr<DMGroup>> nearbyArr_;
  std::shared_ptr<ui::ImageView> leftArrow_;
  std::shared_ptr<ui::ImageView> rightArrow_;
  std::shared_ptr<ui::View> nearbyHotView_;
  int requestIndex_ = 0;
  std::string timestamp_;
  bool pullTableIsLoadingMore_ = false;
};
