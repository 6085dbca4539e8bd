// SingerDetailTabController: one list of a contestant's page (works, fans, gifts or fan
// messages). The page has one table; the list on show is that table's data source and delegate
// and its load-more footer's delegate, and hands them on when another list is chosen. A list in
// the background keeps its rows and its "no more" flag and changes them silently; choosing it
// again only reloads the table. Section 0 holds the rows, section 1 the one empty row shown
// while there are none: a line of text (60 points) when the list gives one, else a tip view
// (150 points) the list configures.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class EmptyTipView;
class LoadMoreFooteredView;
class SingerDetailViewController;

class SingerDetailTabController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SingerDetailTabController)

 public:
  static constexpr double kEmptyTextRowHeight = 60;
  static constexpr const char* kEmptyCellIdentifier = "LineBoundsCell";

  SingerDetailTabController();
  ~SingerDetailTabController() override;

  // Keeps the page (weakly: the page owns its tabs), then reloadData() and requestTabData().
  virtual void initWithDetailController(const std::shared_ptr<SingerDetailViewController>& page);

  // The page's calls.
  void displayTabView();
  void dismissTabView();

  // For the lists.
  void updateTable();
  void setNoMoreData(bool noMore);
  // Ends the footer's loading; only the shown list has a loading there to end.
  void finishLoadMore();
  void stopLoading() { finishLoadMore(); }
  std::shared_ptr<ui::TableViewCell> dataCellForIdentifier(const std::string& identifier);
  // Yes only on the plain base page; every subclass of it (the tabbed page) draws white rows.
  bool useClearStyle() const;
  std::shared_ptr<SingerDetailViewController> detailController() const { return detailController_.lock(); }
  bool noMoreData() const { return noMoreData_; }
  // The rows' records, in display order.
  std::vector<std::shared_ptr<base::Object>>& dataArray() { return dataArray_; }
  const std::vector<std::shared_ptr<base::Object>>& dataArray() const { return dataArray_; }
  // Whether this list is the shared table's delegate now.
  bool isDisplayed() const;
  // The page's shared table (null once the page is gone).
  LoadMoreFooteredView* sharedTable() const;
  // The page's player (the user id of its entity; "" without a page) and zone.
  std::string playerUserId() const;
  std::string pageActivityID() const;
  // The contestant looks at the own page.
  bool isOwnPage() const;
  // The path components (before "?") of the URL a result answers (as sent) when
  // its "activity_id" names this page's zone; empty for any other result.
  std::vector<std::string> resultPathInThisZone(const base::Value& arg) const;

  // The lists' overrides (the base does nothing / answers nothing).
  virtual void requestTabData() {}
  virtual void requestTabDataBefore() {}
  virtual void reloadData() {}
  virtual std::shared_ptr<ui::TableViewCell> dataCellForIndexPath(const ui::IndexPath& indexPath);
  virtual double heightForDataCellAtIndexPath(const ui::IndexPath& indexPath);
  virtual void didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) { (void)indexPath; }
  // A text: the empty row shows it alone; nullopt: the empty row is a tip view.
  virtual std::optional<std::string> dataEmptyString() const { return std::nullopt; }
  virtual void configEmptyTip(EmptyTipView& tip) { (void)tip; }

  // The shared table's callbacks while displayed.
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 private:
  std::shared_ptr<ui::TableViewCell> emptyCell(ui::TableView& tableView);

  std::weak_ptr<SingerDetailViewController> detailController_;
  std::vector<std::shared_ptr<base::Object>> dataArray_;
  bool noMoreData_ = false;
};
