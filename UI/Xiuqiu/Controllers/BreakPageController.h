// BreakPageController: the hand-holding list "牵手帖", every hand-holding post of the game newest
// first. Rows always come from the local table: the page replies are stored by the ball-toss
// plug-in at the root, which announces each table write; the list then reads the whole table
// again. An empty read (an empty table, or the moment between a refresh's clearing and its
// rewrite) leaves the rows on screen, so a refreshed first page switches the list once.
//
// Opening shows the stored rows and asks for the first page; pulling at the bottom asks for the
// next one (before any first page arrived it only spins the footer for a second). A row opens
// the post's detail screen. Opened from the game's hub.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/FreeTopTableViewController.h"

class DMBreakSpace;
class PKPageItem;

class BreakPageController : public FreeTopTableViewController {
  BASE_DECLARE_CLASS(BreakPageController)

 public:
  static constexpr const char* kTitle = "牵手帖";
  static constexpr const char* kHeaderPicture = "activity_break_headBg_image";
  static constexpr const char* kNoMorePosts = "亲,暂无更多牵手帖了!";
  static constexpr const char* kDetailScreen = "BreakPageDetailController";
  static constexpr double kFooterSettleDelay = 1.0;

  BreakPageController();
  ~BreakPageController() override;
  // Creation: the stored rows, then the first page.
  void didInit() override;

  // ---- the free-top page ----
  bool isFreeTopStyle() const override { return true; }
  std::shared_ptr<gfx::Image> headerBackgroundImage() override;
  void setUpTabrinContainer() override;
  void viewWillAppear(bool animated) override;
  // Never claims a reply: the root and the plug-in store every page.
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- requests and rows ----
  void requestLatestBreak();
  void requestMoreBreakList();
  // Replaces the rows with the stored posts, unless the table reads empty.
  void refreshBreakDataFromDB();
  // The one way rows enter the list: wraps the post in a prepared item, at the top or the end.
  void addBreakSpaceMessage(const std::shared_ptr<DMBreakSpace>& space, bool front);
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);

  // ---- footer and table ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void pullPsCollectionViewDidTriggerLoadMore();
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- state ----
  const std::vector<std::shared_ptr<PKPageItem>>& itemArray() const { return itemArray_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  const std::string& beforeTime() const { return beforeTime_; }

 private:
  void reloadTable();
  void handleMorePage(int result, const base::Value& reply);

  std::vector<std::shared_ptr<PKPageItem>> itemArray_;
  bool pullTableIsLoadingMore_ = false;
  std::string beforeTime_;
};
