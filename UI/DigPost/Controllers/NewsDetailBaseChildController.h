// The base of the pages that show one campus news item as a child page of a detail container.
// At creation it asks for the item's full text and live counters (700336), shows the stored
// comments (700343) and asks for the newest page of comments (700337); older pages come on a
// pull of the footer (700338). It keeps the last detail reply's "newsContent" and a copy of it
// on disk (Caches/Detail_News/<id>.txt, without the viewer's like and share flags), answers
// the header's like, comment, share and photo taps and a tap on a comment (a reply), follows
// the results of those actions on the bus, opens the news area of the item's category, and is
// the share pad's data source. A subclass draws the header (createHeader).
//
// Results belong to the page only when the id segment of their request path is the item's
// id exactly ("/information/<id>", "/information/praise/<id>", "/information/share/<id>"),
// so the page of news "12" never takes a reply for news "123". The disk copy is named by the
// page's own item id, and only when that id is a plain token (letters and digits): any other
// id writes and reads nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/DigPost/Controllers/DetailBaseChildController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"

class DMNews;
class DMNewsComments;
class SocialFunctionView;
namespace gfx {
class Image;
}
namespace ui {
class TextView;
class View;
}  // namespace ui

class NewsDetailBaseChildController : public DetailBaseChildController,
                                      public WeiboDataSource,
                                      public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(NewsDetailBaseChildController)

 public:
  static constexpr const char* kCacheFolder = "Detail_News";
  static constexpr const char* kLiked = "已喜欢";
  static constexpr const char* kLike = "喜欢";
  static constexpr const char* kShare = "分享";
  static constexpr const char* kShared = "已分享";
  static constexpr const char* kCellIdentifier = "detailCell";

  NewsDetailBaseChildController();
  // initWithNewsDetailData: the creation requests run when the factory finishes the page.
  explicit NewsDetailBaseChildController(std::shared_ptr<DMNews> news);
  ~NewsDetailBaseChildController() override;
  void didInit() override;
  // The post browser's form: {"messageData": DMNews, "usedForType": int, "isInSpecialArea": bool}.
  void initWithJS(const base::Value& argument) override;

  // ---- requests ----
  void requestNewsDetailInfo();
  void requestCommentsOfNews();
  void requestMoreComments(const std::string& before);
  // The stored comments (700343), shown through updateData.
  void refreshCommentData();
  void updateData(const base::Value& rows);

  // ---- view ----
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  virtual void configClipView();
  // A fresh createHeader as the table's header.
  void updateHeader();

  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- the disk copy ----
  // Writes `content` (a "newsContent" object) as the copy of this page's item; false when
  // nothing was written (no plain-token id, or the write failed).
  bool saveToFile(const base::Value& content);
  // The stored copy of this page's item; nil when there is none or the id is not a plain token.
  base::Value readFile() const;
  // The copy's path for `newsId`; "" unless the id is letters and digits only.
  static std::string cacheFilePath(const std::string& newsId);
  // A "newsContent" object without the viewer's "commendation_flag" and "share_flag".
  static base::Value copyWithoutFlags(const base::Value& content);
  // What the first detail reply gives the record: the first picture and its sizes, the time
  // from "addtime" when the record has none, the title, and the three counters as text.
  static void fillRecord(DMNews& news, const base::Value& content);

  // ---- actions ----
  void likeTheNews();
  void actionComment();
  void shareTheNews();
  void clickToPhotoBrower();
  void enterSpecialArea();
  void openWithController(const std::shared_ptr<ui::ViewController>& controller);

  // ---- the share pad ----
  std::shared_ptr<ShareObject> shareObject() override;
  void shareToCampusSpace() override;
  void shareToPersonalSpace() override;
  bool canShareToCampusSpace() override { return true; }
  bool canShareToPersonalSpace() override { return true; }

  // ---- category names and icons ----
  static base::Value getNewsNameByCID(int cid);
  static std::shared_ptr<gfx::Image> getNewsTypeImage(int cid);
  base::Value getNewsNameByCID(const std::string& cid) const;
  std::shared_ptr<gfx::Image> getNewsTypeImage(const std::string& cid) const;
  // The screen the news area of category `cid` opens, with its argument: "" for none.
  struct AreaRoute {
    std::string screen;
    base::Value argument;
  };
  static AreaRoute specialAreaFor(int cid);

  // ---- the comment table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void setPullTableIsLoadingMore(bool loading);
  void loadMoreDataToTable() { setPullTableIsLoadingMore(false); }
  virtual void pullPsCollectionViewDidTriggerLoadMore() {}

  // ---- fields ----
  const std::shared_ptr<DMNews>& detailNews() const { return detailNews_; }
  void setDetailNews(std::shared_ptr<DMNews> news) { detailNews_ = std::move(news); }
  const std::vector<std::shared_ptr<DMNewsComments>>& commentsArray() const { return commentsArray_; }
  const std::string& commentsBefore() const { return commentsBefore_; }
  const base::Value& newsDetailDic() const { return newsDetailDic_; }
  int usedForType() const { return usedForType_; }
  void setUsedForType(int type) { usedForType_ = type; }
  bool isInSpecialArea() const { return isInSpecialArea_; }
  void setIsInSpecialArea(bool on) { isInSpecialArea_ = on; }
  bool newsMessageCompleted() const { return newsMessageCompleted_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  double pullLastRefreshDate() const { return pullLastRefreshDate_; }
  void setPullLastRefreshDate(double date) { pullLastRefreshDate_ = date; }
  const std::shared_ptr<ui::View>& clipView() const { return clipView_; }
  const std::shared_ptr<SocialFunctionView>& functionView() const { return functionView_; }
  const std::shared_ptr<ui::TextView>& summaryText() const { return summaryText_; }
  const std::shared_ptr<ui::TextView>& titleLable() const { return titleLable_; }

 protected:
  // Made and placed by the subclass's header.
  void setFunctionView(std::shared_ptr<SocialFunctionView> view) { functionView_ = std::move(view); }
  // The like, comment and share bar at `frame`: made the first time with its three buttons wired
  // to likeTheNews, actionComment and shareTheNews, later taken out of the previous header.
  void placeFunctionView(const gfx::Rect& frame);
  void setSummaryText(std::shared_ptr<ui::TextView> view) { summaryText_ = std::move(view); }
  void setTitleLable(std::shared_ptr<ui::TextView> view) { titleLable_ = std::move(view); }
  // Whether the result's request path names this item after "/information/" (and `kind`, for
  // the like and share paths).
  bool resultIsMine(const base::Value& arg, const char* kind = nullptr) const;

 private:
  void start();
  void mergeDetail(const base::Value& reply);
  void newestComments(const base::Value& reply);
  void olderComments(int result, const base::Value& reply);
  void likeResult(int result);
  // The bar's count changed by `delta`, and the record's text follows it.
  void changeCommendation(int delta);
  void changeComment(int delta);
  void changeShare(int delta);
  void setNoMoreData(bool on);
  std::shared_ptr<NewsDetailBaseChildController> self();

  std::shared_ptr<DMNews> detailNews_;
  std::vector<std::shared_ptr<DMNewsComments>> commentsArray_;
  std::string commentsBefore_;
  base::Value newsDetailDic_;
  int usedForType_ = 0;
  bool isInSpecialArea_ = true;
  bool newsMessageCompleted_ = false;
  bool pullTableIsLoadingMore_ = false;
  bool started_ = false;
  double pullLastRefreshDate_ = 0;
  std::shared_ptr<ui::View> clipView_;
  std::shared_ptr<SocialFunctionView> functionView_;
  std::shared_ptr<ui::TextView> summaryText_;
  std::shared_ptr<ui::TextView> titleLable_;
};
