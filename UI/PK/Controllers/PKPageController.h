// PKPageController: the duel list "玩家擂台". The duels of the server's duel area, newest first,
// one PKPageCell per duel. It shows the duels kept from the last visit at once (read from the
// local duel table through the bus), asks for the first page when it opens and on the bar's
// refresh icon, asks for older duels through the table's load-more footer, and puts a duel the
// user has just published at the top. Every page reply is stored first and the list is read
// again from the table, so what the next visit shows first is what this one showed last.
//
// A row opens the duel's page; coming back re-reads the opened row's pictures and height, as the
// page may have changed the post in place. Opened by name from the home grid (a guest too).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Animation.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMPKSpace;
class PKPageItem;
namespace ui {
class Button;
class ImageView;
}  // namespace ui

class PKPageController : public TabrinContainerController,
                         public LoadMoreTableFooterDelegate,
                         public ui::AnimationDelegate {
  BASE_DECLARE_CLASS(PKPageController)

 public:
  static constexpr const char* kTitle = "玩家擂台";
  static constexpr const char* kUpdatePicture = "mainViewUpdate";
  static constexpr const char* kAnimationKey = "animationGroup";
  static constexpr const char* kFirstPageFailed = "获取PK列表失败";
  static constexpr const char* kOlderPageFailed = "数据请求失败！";
  static constexpr const char* kNoMoreData = "没有更新数据";
  static constexpr int kDuelMessageType = 4000;
  static constexpr double kSpinRepeats = 6;
  static constexpr double kFooterSettleDelay = 1.0;

  PKPageController();
  ~PKPageController() override;
  // Creation: reads the kept duels, newest first.
  void didInit() override;

  // ---- requests ----
  void requestPKSpaceMessage();
  void requestPKSpaceMessageBefore(const std::string& time);
  // The one way rows enter the list: wraps the post in a filled item, at the top or the end.
  void addPKSpaceMessage(const std::shared_ptr<DMPKSpace>& space, bool front);

  // ---- screen ----
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- refresh icon ----
  void startReload();
  void startAnimation();
  void animationDidStart(ui::Animation& animation) override;
  void animationDidStop(ui::Animation& animation, bool finished) override;

  // ---- table and footer ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- other loaders ----
  // Server posts, newest `time` first (refresh empties the list before).
  void appendDatas(const base::Value& posts, bool refresh);
  // One server post at the top.
  void insertWithDict(const base::Value& post);

  // ---- state ----
  const std::vector<std::shared_ptr<PKPageItem>>& dataArray() const { return dataArray_; }
  const std::shared_ptr<ui::ImageView>& updateImage() const { return updateImage_; }
  const std::shared_ptr<ui::Button>& updateBtn() const { return updateBtn_; }
  bool loading() const { return loading_; }
  bool isAnimating() const { return isAnimating_; }
  const std::shared_ptr<PKPageItem>& selectedItem() const { return selectedItem_; }
  void setSelectedItem(std::shared_ptr<PKPageItem> item) { selectedItem_ = std::move(item); }

 private:
  // Replaces the rows with the kept duels when the table holds any.
  void reloadFromStore();
  void reloadTable();
  void finishFooterLoading();
  void handleFirstPage(int result, const base::Value& reply);
  void handleOlderPage(int result, const base::Value& reply);

  std::vector<std::shared_ptr<PKPageItem>> dataArray_;
  std::shared_ptr<ui::ImageView> updateImage_;
  std::shared_ptr<ui::Button> updateBtn_;
  bool loading_ = false;
  bool isAnimating_ = false;
  std::shared_ptr<PKPageItem> selectedItem_;
};
