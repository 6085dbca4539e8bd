// The "全部" tab of the organisations component: all campus organisations thirty a page, with
// a strip of four types above the list (全部, 团组织, 学生会, 学生社团). A tap on a row opens the
// organisation page with the row's record. Nothing is kept on disk: the rows live in the list.
//
// The list remembers what it shows (the whole list or one type) and the text of its last page
// request; a reply is used only when that text begins with the reply's request URL, so of two
// quick type changes only the last one's page is shown. A new choice ends any load-more,
// starts again from page 0 and its first page replaces the rows.
//
// The organisation search is a subclass: it replaces the header, the requests and the replies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class Button;
class ScrollView;
}  // namespace ui
class DMGroup;
class LoadMoreFooteredView;

class AllGroupsViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(AllGroupsViewController)

 public:
  static constexpr int kPageSize = 30;
  static constexpr int kTypeTagBase = 7200;
  static constexpr double kListWidth = 286;
  // The type names, button title and request value alike, by button index.
  static const std::vector<std::string>& typeNames();
  static constexpr const char* kOrganisationPage = "GroupDetailContainerController";
  // The "key" of a list request: the current Unix time in whole seconds, taken afresh.
  static std::string requestKey();

  AllGroupsViewController();
  ~AllGroupsViewController() override;

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The next page of the whole list (700156).
  virtual void requestAllDataList();
  virtual std::shared_ptr<ui::View> createHeadView();
  // The action of every type button.
  void selectGroupType(ui::Button& button);
  // One page of one type (700490); "全部" asks for the whole list under that message.
  void searchGroupByTag(int index, int pageSize, const std::string& tag);
  // The load-more step: the next page of what the list shows.
  virtual void requestMoreData();
  void loadMoreDataToTable();
  void setPullTableIsLoadingMore(bool loading);

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  LoadMoreFooteredView* loadMoreTableView() const { return loadMoreTableView_.get(); }
  const std::vector<std::shared_ptr<DMGroup>>& allGroupArr() const { return allGroupArr_; }
  const std::string& currentSearchUrl() const { return currentSearchUrl_; }
  int requestIndex() const { return requestIndex_; }
  bool isDetailTag() const { return isDetailTag_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  ui::ScrollView* typeScrollView() const { return typeScrollView_.get(); }
  ui::Button* selectedLabelBtn() const { return selectedLabelBtn_; }
  ui::Button* typeButton(int index) const;

 protected:
  // Sends a page request and remembers its text.
  void sendPageRequest(int type, const std::string& url);
  // A page that answers the last request: its rows replace the list on a first page and are
  // appended during a load-more; an empty page changes nothing but a first page of a new
  // choice, which empties the list. Returns the number of rows the page brought.
  std::size_t takePage(const std::vector<std::shared_ptr<DMGroup>>& groups);
  // Whether the next reply is the first page of a new list (a new choice or search).
  bool startsNewList() const { return startsNewList_; }
  void beginNewList();

  int requestIndex_ = 0;
  bool pullTableIsLoadingMore_ = false;

 private:
  std::shared_ptr<LoadMoreFooteredView> loadMoreTableView_;
  std::vector<std::shared_ptr<DMGroup>> allGroupArr_;
  std::string currentSearchUrl_;
  bool isDetailTag_ = false;
  bool startsNewList_ = false;
  std::shared_ptr<ui::ScrollView> typeScrollView_;
  ui::Button* selectedLabelBtn_ = nullptr;
  std::vector<std::shared_ptr<ui::Button>> typeButtons_;
};
