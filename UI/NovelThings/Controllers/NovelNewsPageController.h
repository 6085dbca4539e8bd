// The waterfall page of campus posts: a two-column waterfall of post tiles with a pull-to-refresh
// header above it, a load-more footer below it, a spinning refresh icon on the bar and the page
// files of NovelNewsPageCache behind it. A list screen derives from it and gives the requests
// (doRequestLatestData / doRequestMoreData), the fragment of the request URL by which its
// replies are known (checkTag), the page folder (folderPath) and what a tap opens.
//
// The road of a page: requestLatestData marks a refresh and asks for the first page; a reply
// whose "VxUploadModule_url" holds checkTag() advances both page counters; on a refresh the
// items and every page file are dropped and the counters go back to 1; the reply's "homePage"
// (else "myspace") is written as file <save counter> and read back from file <read counter>,
// the same number. A load-more reads the next file when it exists, else asks the server for
// the page before beforeTime. The counters belong to each page.
//
// The class is not registered by name: other features open the campus news page by the name
// "NovelNewsPageController", which stays with its stand-in until that page is built; the
// screens derived from it register their own names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"

class News;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class NovelNewsPageController : public TabrinContainerController,
                                public TMQuiltViewDataSource,
                                public TMQuiltViewDelegate,
                                public EGORefreshTableHeaderDelegate {
 public:
  static constexpr const char* kCellIdentifier = "TMPhotoQuiltViewCell";
  static constexpr const char* kNetworkFailure = "亲,网络超时,请待会再试!";
  static constexpr const char* kUpdatePicture = "mainViewUpdate";
  static constexpr double kLoadMoreDelay = 1.0;
  // Page kinds: 2 is a message kind of a group (group and activity post lists).
  static constexpr int kMessageKindPage = 2;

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

  // ---- fields ----
  const std::vector<std::shared_ptr<News>>& newsArray() const { return newsArray_; }
  const std::shared_ptr<TMQuiltView>& newsQuiltView() const { return newsQuiltView_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  int msgType = 0;
  int type = 0;
  std::string group_id;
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
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- requests and paging ----
  void requestLatestData();
  void requestMoreData();
  void clickRefreshBtn();
  void handleReceivedData(const base::Value& reply, int messageType, int result);
  void insertNews(const std::shared_ptr<News>& news);

  // ---- page files ----
  bool saveToFile(const base::Value& part);
  bool readFile();
  void deleteOldData();
  base::Value parserUIStruct(const base::Value& part) { return cache_.parserUIStruct(part); }

  // ---- hooks ----
  virtual void doRequestLatestData() {}
  virtual void doRequestMoreData() {}
  virtual std::string checkTag() const { return ""; }
  // The page folder below the Library folder; "" for a page without cache.
  virtual std::string folderPath() const;
  virtual void createUpdateButton();

  // ---- TMQuiltViewDataSource / TMQuiltViewDelegate ----
  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  std::int32_t quiltViewNumberOfColumns(TMQuiltView& quiltView) override { (void)quiltView; return 2; }
  double heightForCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectSpecialCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  // A news item's tap (a record with a cid).
  virtual void selectNews(const std::shared_ptr<News>& news);

  // ---- EGORefreshTableHeaderDelegate ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;

 protected:
  std::shared_ptr<News> itemAtRow(std::int64_t row) const;
  // The rows of the local news table of `newsType`, in place of the items shown.
  void getDataFromDB();
  int newsType = 0;

 private:
  void createMain();
  void startAnimation();
  void stopAnimation();
  void endLoading();

  NovelNewsPageCache cache_;
  std::vector<std::shared_ptr<News>> newsArray_;
  std::shared_ptr<TMQuiltView> newsQuiltView_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::shared_ptr<ui::Button> updateBtn_;
  bool isRefreshing_ = false;
  bool loading_ = false;
  bool isAnimating_ = false;
  bool reloading_ = false;
  int fileReadNumber_ = 1;
  int fileSaveNumber_ = 1;
};
