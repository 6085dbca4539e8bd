// The post page of one interest group, a tab of the group's container: the group's posts,
// newest first, fifteen a page, under a compose bar, with pull-to-refresh, older pages at the
// bottom and the post browser on a tap. The list is always what the local group-post table
// holds: a first page replaces the group's stored posts, an older page is added to them, and
// every finished save or delete re-reads the table.
//
// Pages of other groups are open at the same time and share the messages: this page claims no
// result, and acts on a page reply only when its URL names this page's group.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
}
class DMGroupSpace;

class MyGroupSpaceController : public BaseTabrinController,
                               public TabrinChildViewProtocol,
                               public EGORefreshTableHeaderDelegate,
                               public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MyGroupSpaceController)

 public:
  static constexpr int kPostMessageType = 2004;
  static constexpr int kPageLimit = 15;
  static constexpr double kComposeBarHeight = 40;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr const char* kComposeText = "说点趣事吧~";
  static constexpr const char* kComposerTitle = "说点什么吧";
  static constexpr const char* kBrowserTitle = "小组空间";
  static constexpr int kBrowserUseType = 3;

  MyGroupSpaceController();
  // initWithGroupId: the first page is asked for at once, before any view exists.
  explicit MyGroupSpaceController(std::string groupId);
  ~MyGroupSpaceController() override;
  void didInit() override;
  // {"groupId": id} for a page made by class name.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestSpaceData();
  void getDataFromDB();
  // Rows of the group-post table (nil: the list stays), then the table reloads either way.
  void updateData(const base::Value& rows);
  void actionPublish();

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- pull header and footer ----
  void egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView& view) override;
  bool egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView& view) override;
  std::optional<double> egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView& view) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override { (void)footer; return true; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  void setPullTableIsLoadingMore(bool loading);

  // ---- state ----
  const std::string& groupId() const { return groupId_; }
  const std::vector<std::shared_ptr<DMGroupSpace>>& spaceInfoArr() const { return spaceInfoArr_; }
  bool hideComposeButton() const { return hideComposeButton_; }
  void setHideComposeButton(bool hide) { hideComposeButton_ = hide; }
  const std::string& lastUpdateId() const { return lastUpdateId_; }
  int selectedIndex() const { return selectedIndex_; }
  bool reloading() const { return reloading_; }
  const std::shared_ptr<EGORefreshTableHeaderView>& refreshHeaderView() const { return refreshHeaderView_; }
  const std::shared_ptr<ui::Button>& composeButton() const { return composeButton_; }

 private:
  // Whether a page reply's URL names this page's group.
  bool isOwnReply(const base::Value& arg) const;
  void reloadTable();
  void doneLoadingTableViewData();
  std::shared_ptr<ui::Button> makeComposeBar(double width);

  std::string groupId_;
  std::vector<std::shared_ptr<DMGroupSpace>> spaceInfoArr_;
  std::string lastUpdateId_;
  bool hideComposeButton_ = false;
  bool reloading_ = false;
  bool pullTableIsLoadingMore_ = false;
  bool requested_ = false;
  int selectedIndex_ = -1;
  std::shared_ptr<EGORefreshTableHeaderView> refreshHeaderView_;
  std::shared_ptr<ui::Button> composeButton_;
};
