// The waterfall page of campus posts and news: a two-column waterfall of tiles with a
// pull-to-refresh header above it, a load-more footer below it, a spinning refresh icon on the
// bar and the page files of NovelNewsPageCache behind it.
//
// Kinds: 0 a main-page post kind (pictures 3, music 4, voice 6, video 5, letter-paper text 28),
// 1 a news area (56-59) or a topic (11-19), 2 a space-message kind of the student's school group
// (1608, the freshman handbook). The creation operations set the kind, title and analytics name
// and ask for the first page at once (as a refresh: its reply replaces the list and the files).
// Opened by name as "NovelNewsPageController" with {"newsType": area or topic} (or
// {"messageType": space-message type}).
//
// The road of a page: requestLatestData marks a refresh and asks for the first page; a reply or
// failure belongs to the page only when the path of its request ("VxUploadModule_url") is the
// page's own (the API base, the user, then checkTag()); an own reply advances both page
// counters; on a refresh the items and every page file are dropped and the counters go back to
// 1; the reply's "homePage" (else "myspace") is written as file <save counter> and read back
// from file <read counter>, the same number. A load-more reads the next file when it exists
// (shown 1 s later), else asks the server for the page before beforeTime. The counters belong
// to each page, so two live pages never move each other's files.
//
// A derived screen gives its own requests (doRequestLatestData / doRequestMoreData), the tag of
// their path (checkTag), the page folder (folderPath) and what a tap opens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Animation.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"

class News;
namespace ui {
class Button;
class ImageView;
class ProgressHUD;
class View;
}  // namespace ui

class NovelNewsPageController : public TabrinContainerController,
                                public TMQuiltViewDataSource,
                                public TMQuiltViewDelegate,
                                public EGORefreshTableHeaderDelegate,
                                public ui::AnimationDelegate {
  BASE_DECLARE_CLASS(NovelNewsPageController)

 public:
  static constexpr const char* kCellIdentifier = "TMPhotoQuiltViewCell";
  static constexpr const char* kNetworkFailure = "亲,网络超时,请待会再试!";
  static constexpr const char* kUpdatePicture = "mainViewUpdate";
  static constexpr double kLoadMoreDelay = 1.0;
  // Page kinds.
  static constexpr int kMainPageKind = 0;
  static constexpr int kNewsAreaPage = 1;
  static constexpr int kMessageKindPage = 2;
  static constexpr int kPageLimit = 20;
  static constexpr const char* kSpinKey = "animationGroup";
  static constexpr double kPressSeconds = 0.4;

  // The title and analytics name of a page made by `creation` (0 initWithMainPageType, 1
  // initWithNewsType, 2 initWithCustomTipsType, 3 initWithMessageType) with `argument`; "" for
  // none. For a main-page argument 1-5 also its post kind, else 0.
  struct Kind {
    const char* title;
    const char* trackedName;
    int number;
  };
  static Kind kindOf(int creation, int argument);

  NovelNewsPageController();
  ~NovelNewsPageController() override;

  // ---- creation: each decides the page kind, its title and folder, and asks for its first page ----
  // Main-page kinds 1-5: picture, music, voice, video and text posts.
  void initWithMainPageType(int mainPageType);
  // A news area (56-59).
  void initWithNewsType(int newsType);
  // A topic (11-19).
  void initWithCustomTipsType(int topicType);
  // A space-message kind of the student's school group (1608, the freshman handbook).
  void initWithMessageType(int messageType);

  // {"newsType": int} a news area or topic; {"messageType": int} a space-message kind.
  void initWithJS(const base::Value& argument) override;

  // ---- fields ----
  const std::vector<std::shared_ptr<News>>& newsArray() const { return newsArray_; }
  const std::shared_ptr<TMQuiltView>& newsQuiltView() const { return newsQuiltView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  int msgType = 0;
  int type = 0;
  int mainPageType = 0;
  int newsType = 0;
  std::string group_id;
  // The analytics name of the page ("" none).
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  const std::string& beforeTime() const { return cache_.beforeTime(); }
  bool isRefreshing() const { return isRefreshing_; }
  bool loading() const { return loading_; }
  bool isAnimating() const { return isAnimating_; }
  bool reloading() const { return reloading_; }
  int fileReadNumber() const { return fileReadNumber_; }
  int fileSaveNumber() const { return fileSaveNumber_; }

  // ---- screen ----
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- requests and paging ----
  void requestLatestData();
  void requestMoreData();
  void clickRefreshBtn();
  // The update icon: YES starts its spin unless a load is already running, NO stops it.
  void setLoading(bool loading);
  // Whether a result is the answer to this page's request: the path of its request URL is the
  // page's own. A failure that names no request at all is taken as the page's.
  bool isOwnResult(const base::Value& result, bool failed) const;
  void handleReceivedData(const base::Value& reply, int messageType, int result);
  void insertNews(const std::shared_ptr<News>& news);

  // ---- page files ----
  bool saveToFile(const base::Value& part);
  bool readFile();
  void deleteOldData();
  base::Value parserUIStruct(const base::Value& part) { return cache_.parserUIStruct(part); }

  // ---- hooks ----
  virtual void doRequestLatestData();
  virtual void doRequestMoreData();
  // The request path of the page below "<API base>/<user id>" ("" none).
  virtual std::string checkTag() const;
  // The page folder below the Library folder; "" for a page without cache.
  virtual std::string folderPath() const;
  virtual void createUpdateButton();

  // ---- TMQuiltViewDataSource / TMQuiltViewDelegate ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  std::int32_t quiltViewNumberOfColumns(TMQuiltView& quiltView) override { (void)quiltView; return 2; }
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void willSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  // The hand-over of a tap: `news` (taken when the tile was touched) opens on the next turn of
  // the main loop, whatever the list holds by then.
  virtual void selectNews(const std::shared_ptr<News>& news);
  // The press overlay's frame on a tile of `size` (a news item's covers the tile either way).
  static gfx::Rect pressFrame(const News& item, const gfx::Size& size, bool bottomStrip);

  // ---- AnimationDelegate ----
  void animationDidStart(ui::Animation& animation) override;
  void animationDidStop(ui::Animation& animation, bool finished) override;

  // ---- EGORefreshTableHeaderDelegate ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;

 protected:
  std::shared_ptr<News> itemAtRow(std::int64_t row) const;
  // The rows of the local news table of `newsType`, in place of the items shown.
  void getDataFromDB();

 private:
  void createMain();
  void startAnimation();
  void stopAnimation();
  void endLoading();
  void setKind(int pageKind, int creation, int argument);
  void press(TMQuiltView& quiltView, const ui::IndexPath& indexPath, bool bottomStrip);
  std::shared_ptr<News> touchedItem(const ui::IndexPath& indexPath) const;

  NovelNewsPageCache cache_;
  std::vector<std::shared_ptr<News>> newsArray_;
  std::shared_ptr<TMQuiltView> newsQuiltView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::shared_ptr<ui::Button> updateBtn_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  // The tile under the finger since its touch-down: its row and its item.
  std::int64_t touchedRow_ = -1;
  std::shared_ptr<News> touched_;
  bool isRefreshing_ = false;
  bool loading_ = false;
  bool isAnimating_ = false;
  bool reloading_ = false;
  int fileReadNumber_ = 1;
  int fileSaveNumber_ = 1;
};
