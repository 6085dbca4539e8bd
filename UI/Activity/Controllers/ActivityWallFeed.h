// The post wall of one activity group (message type 1707) as a waterfall: its first page and
// the pages after it, the rotating refresh icon, the page files behind it (ActivityWallCache),
// tile heights and what a touch on a tile does. Shared by every screen that shows such a wall
// under its own header; the screen builds the views, hands them over and passes on the wall's
// page replies (700247).
//
// The wall answers only a page whose address names its current group (a page of another wall,
// or of the group this wall showed before a switch, is not its own); the complete-list answer
// (no argument at all) belongs to the wall whose further page is on its way.
//
// The page counters are this wall's own; they start over for each group it shows.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class ActivityWallCache;
class BaseViewController;
class MajorActivityQuiltView;
class News;
namespace ui {
class ImageView;
}

class ActivityWallFeed : public base::Object, public TMQuiltViewDataSource, public TMQuiltViewDelegate {
 public:
  static constexpr int kPostMessageType = 1707;
  static constexpr const char* kWallFailed = "亲,网络超时,请等会再试!";
  static constexpr const char* kRefreshAnimationKey = "animationGroup";
  static constexpr const char* kCellIdentifier = "PhotoCell";
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr double kHighlightDuration = 0.4;

  // `owner` sends the requests and pushes what a tap opens.
  explicit ActivityWallFeed(std::weak_ptr<BaseViewController> owner);
  ~ActivityWallFeed() override;

  void setQuiltView(std::shared_ptr<MajorActivityQuiltView> quiltView) { quiltView_ = std::move(quiltView); }
  // The hubs' waterfall look: resizing with the screen, a scroll indicator, a dark pull header
  // and a clear load-more footer, each with the black arrow.
  static void dressQuiltView(MajorActivityQuiltView& quiltView);
  void setUpdateImage(std::shared_ptr<ui::ImageView> icon) { updateImage_ = std::move(icon); }
  // The group whose wall this is; a change takes effect with the next first page.
  void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }
  const std::string& groupId() const { return groupId_; }

  // The wall's address for the current group, with the query appended.
  std::string wallURL(const char* query) const;

  // The first page (also a refresh): the files start over when it arrives.
  void requestMajorActivityData();
  // The footer was pulled: the next page file when there is one, else the server's next page.
  void requestMoreActivityData();
  // The refresh spot: nothing while the icon turns or a page is on its way.
  void clickRefreshBtn();
  void AnimationMethod();
  void loadMoreDataToTable();
  // Shows page file 1 of the current group at once (the last first page), counters at 1.
  void showCachedFirstPage();
  // Stops the list requests of this wall still on their way (a switch to another group).
  void cancelPendingPages();
  // A page reply; false when it is not this wall's.
  bool handleWallPage(int result, const base::Value& arg);
  // A post the user has just published, shown first.
  void insertFirst(std::shared_ptr<base::Object> record);

  std::vector<std::shared_ptr<base::Object>>& dataArray() { return dataArray_; }
  const std::vector<std::shared_ptr<base::Object>>& dataArray() const { return dataArray_; }
  const std::string& beforeTime() const;
  bool isRefreshing() const { return isRefreshing_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  bool isAnimating() const { return isAnimating_; }
  ActivityWallCache* wallCache() const { return wallCache_.get(); }
  std::shared_ptr<News> recordAt(const ui::IndexPath& indexPath) const;

  // ---- data source and delegate of the waterfall ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 private:
  void sendPageRequest(const std::string& url);
  void stopRefreshIcon();
  void highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool strip);
  void ensureCache();
  // The footer's no-more-data mode follows the page's "all" and "before".
  void showWhetherWallEnds(const base::Value& page);

  std::weak_ptr<BaseViewController> owner_;
  std::shared_ptr<MajorActivityQuiltView> quiltView_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::string groupId_;
  std::vector<std::shared_ptr<base::Object>> dataArray_;
  std::unique_ptr<ActivityWallCache> wallCache_;
  std::string wallCacheUser_;
  std::string wallCacheGroup_;
  // The list addresses sent and not yet answered, for a cancel.
  std::vector<std::string> pendingURLs_;
  bool isRefreshing_ = false;
  bool isLoadingMore_ = false;
  bool isAnimating_ = false;
};
