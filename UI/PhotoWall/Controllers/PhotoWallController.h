// The photo wall: other users of one sex as tiles, three to a row, either those near the
// device (content type 0) or the newest ones (content type 1, paged by the reply's "before"
// mark). A menu under the title switches kind and sex; a new choice empties the wall and its
// paging mark before its first page, so no user of the last choice stays under the new title.
// The sex shown is the other one of the user's own gender; with no usable gender nothing is
// asked. A tile's tap (its 700353 broadcast) opens that user's space. The first request leaves
// when the screen is made, before its view exists. Results are never claimed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/ClearContainerController.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PhotoWall/Views/PhotoTypeView.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class UsersNearBy;

class PhotoWallController : public ClearContainerController,
                            public PhotoTypeViewDelegate,
                            public EGORefreshTableHeaderDelegate,
                            public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(PhotoWallController)

 public:
  static constexpr int kNearby = 0;
  static constexpr int kNewest = 1;
  static constexpr int kMaleUsers = 1;
  static constexpr int kFemaleUsers = 2;
  static constexpr double kRowHeight = 140;
  static constexpr double kTitleBarHeight = 44;
  static constexpr const char* kNoPositionMessage = "亲,无法获取您的位置,请打开GPS!";

  // The nearby wall.
  PhotoWallController();
  explicit PhotoWallController(int contentType);
  ~PhotoWallController() override;
  // Picks the sex, warns without a position and sends the first request.
  void didInit() override;

  unsigned needCondition() const override { return 1; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void backToMainPage();

  // The sex type shown to a user of this gender ("gender" of the own profile): 2 for 1 or 0,
  // 1 for 2, otherwise 0 (unset).
  static int sexTypeForGender(const base::Value& gender);
  static std::string titleText(int contentType, int sexType);
  static std::string headImageName(int contentType, int sexType);
  // Folds one reply into the wall: the "before" mark when given; users replace the wall
  // unless a further page is `appending`; a reply without users leaves it. False when the
  // reply holds no "usersNearBy" dictionary.
  static bool mergeReply(const base::Value& reply, bool appending, std::vector<std::shared_ptr<UsersNearBy>>& wall,
                         std::string& beforeTime);

  // ---- the title menu ----
  void clickPhotoDisplayType();
  void selectDisplayType(int displayType, int sexType) override;
  void updatePhotoView() override;
  void updateSkin();

  // ---- requests and results ----
  void requestPhotoWallData();
  void requestNearByPeople();
  // False when nothing could be asked (no paging mark or no sex).
  bool requestSearchGroupData();
  bool handleMessage(int type, int result, base::Value arg) override;
  void parseNearByData(const base::Value& reply);
  void turnToControllerWithData(const std::shared_ptr<UsersNearBy>& user);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull to refresh and further pages ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void reloadTableViewDataSource() { reloading_ = true; }
  void doneLoadingTableViewData();
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void setPullTableIsLoadingMore(bool loading);

  int contentType() const { return contentType_; }
  int sexType() const { return sexType_; }
  const std::vector<std::shared_ptr<UsersNearBy>>& photoArray() const { return photoArray_; }
  const std::string& beforeTime() const { return beforeTime_; }
  bool isReloading() const { return reloading_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  const std::shared_ptr<ui::View>& naviTitleView() const { return naviTitleView_; }
  const std::shared_ptr<ui::Label>& titleTypeLabel() const { return titleTypeLabel_; }
  const std::shared_ptr<ui::ImageView>& arrowImage() const { return arrowImage_; }
  const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }

 private:
  // Whether a wall reply answers the filter shown now (its request's wall and "sex").
  bool answersCurrentFilter(int type, const base::Value& arg) const;
  void buildTitleBar();
  void buildTable();
  void requestForContentType();
  void reloadWall();

  int contentType_ = kNearby;
  int sexType_ = 0;
  std::vector<std::shared_ptr<UsersNearBy>> photoArray_;
  std::string beforeTime_;
  bool reloading_ = false;
  bool pullTableIsLoadingMore_ = false;
  std::shared_ptr<ui::View> naviTitleView_;
  std::shared_ptr<ui::Label> titleTypeLabel_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<ui::ImageView> headImage_;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
};
