// The catch-ball waterfall "绣球宫": every thrown ball (message type 14) as two columns of tiles,
// newest first, under a header strip with the back and the throw-a-ball buttons that stays at
// the top of the screen while the tiles scroll under it, over the fixed "bollarea_back" picture.
//
// Pages go through the ball page files (HomeFeedCache, kBallPage): page file 1 of an earlier
// visit is on screen when the view loads; the first-page reply (1600001, asked once when the
// screen is made) with posts deletes every file, is written as file 1 and read back from it;
// load-more reads the next file when it is there, else asks the server with the stored cursor,
// and that reply is written as the next file and read back. The list is only ever filled from
// files, so a page on disk and a page just received show the same.
//
// A ball the user publishes (700093 with a type-14 "spacemessage") goes to the top at once,
// with the newcomer mark when the account's flag was 1 (the flag is cleared). A tap on a tile
// opens the ball post in the post browser, a tap on its bottom band the thrower's space; the
// throw button asks for the lucky range (700609) and opens the ball editor for it.
//
// The page counters are shared by every instance (only one is on the stack at a time) and
// start at 1 whenever a view loads. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class News;
class XiuqiuQuiltView;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class XiuqiuMainController : public BaseViewController, public TMQuiltViewDataSource, public TMQuiltViewDelegate {
  BASE_DECLARE_CLASS(XiuqiuMainController)

 public:
  static constexpr const char* kTitle = "绣球宫";
  static constexpr const char* kPageFailed = "亲,网络超时,请等会再试!";
  // The header strip, 5 points under the status bar, fixed there; the tiles begin under it.
  static constexpr double kHeaderTop = 25;
  static constexpr double kContentHeaderHeight = kHeaderTop + 60;
  static constexpr double kContentBgStart = kHeaderTop + 55;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr double kHighlightDuration = 0.4;
  static constexpr double kTileBelow = 50;  // footer 40 and the gap 10 under picture and title

  XiuqiuMainController();
  ~XiuqiuMainController() override;
  void didInit() override;
  void initWithJS(const base::Value& argument) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The first page (1600001); also sent when the screen is made.
  void requestLatestXiuQiu();
  // The footer was pulled: the next page file, else the server's next page.
  void requestMoreXiuQiuList();
  void loadMoreDataToTable();
  void backToMainPage();
  // The throw button: asks for the lucky range.
  void createNewXiuQiu();

  // Page file fileReadNumber() appended to the list; false when it is not on disk.
  bool readFile();
  // The reply written as page file fileSaveNumber(); the cursor moves with it.
  bool saveToFile(const base::Value& reply);
  void deleteOldData();

  // The request addresses.
  static std::string firstPageURL();
  std::string nextPageURL() const;
  static std::string rangeURL();

  const std::vector<std::shared_ptr<News>>& itemArray() const { return itemArray_; }
  std::vector<std::shared_ptr<News>>& itemArray() { return itemArray_; }
  const std::string& beforeTime() const { return cache_.beforeTime(); }
  bool isRefreshing() const { return isRefreshing_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  const std::shared_ptr<XiuqiuQuiltView>& quiltView() const { return quiltView_; }
  ui::ImageView* headerStrip() const { return headerStrip_.get(); }
  static int fileSaveNumber();
  static int fileReadNumber();
  // The page folder of the current user (made when missing).
  std::string folder() const { return cache_.folder(); }

  // ---- the quilt's data source and delegate ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  // The picture (negative → 100, capped at the screen less 112, both kept in the item) plus
  // the title and 50; 0 for a row that is not a ball page item.
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 private:
  void handlePage(int result, const base::Value& arg);
  void handlePublished(int result, const base::Value& arg);
  bool isOwnPage(const base::Value& arg) const;
  std::shared_ptr<News> itemAt(const ui::IndexPath& indexPath) const;
  void highlight(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool band);

  std::vector<std::shared_ptr<News>> itemArray_;
  std::shared_ptr<XiuqiuQuiltView> quiltView_;
  std::shared_ptr<ui::ImageView> headerStrip_;
  HomeFeedCache cache_{HomeFeedCache::kBallPage};
  bool isRefreshing_ = false;
  bool isLoadingMore_ = false;
};
