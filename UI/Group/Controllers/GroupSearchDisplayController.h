// Searching groups by name, laid over the groups home by its search button: a search bar fades
// in and takes the keyboard; the search key asks for the first twenty groups whose name
// matches, a pull past the end of the results the next twenty; a tapped row opens the group.
// Typing alone searches nothing. Cancel fades the bar out and takes the screen away.
//
// Each search has its own key (the Unix time it started at), sent with every page of it:
// replies of an earlier search, or of another screen's, carry another key and are left alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/SearchDisplayController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"

class DMGroup;
namespace ui {
class ActivityIndicatorView;
class SearchBar;
}  // namespace ui

class GroupSearchDisplayController : public BaseViewController,
                                     public ui::SearchBarDelegate,
                                     public ui::SearchDisplayDelegate,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(GroupSearchDisplayController)

 public:
  static constexpr int kPageSize = 20;
  static constexpr double kFadeDuration = 0.4;
  // How far past the end (or the top of a short list) a pull asks for the next page.
  static constexpr double kPullDistance = 60;
  static constexpr const char* kPlaceholder = "输入要搜索的小组名称";
  static constexpr const char* kCellIdentifier = "SearchGroupCell";
  static constexpr const char* kBlankTitle = "提示";
  static constexpr const char* kBlankMessage = "输入内容为空格,请输入有效字符";
  static constexpr const char* kEmptyToast = "未搜索到相应的数据";

  GroupSearchDisplayController();
  ~GroupSearchDisplayController() override;

  // Lays the screen over the parent's content area as its child; the parent holds it from then.
  void showInParentViewController(const std::shared_ptr<BaseViewController>& parent);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // A new search state: a new key, the first page, no text, no results.
  void reset();
  // Asks for the page requestIndex of the current search.
  void requestData();

  // ---- search bar and search display ----
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  void searchBarTextDidChange(ui::SearchBar& bar, const std::string& text) override;
  bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  void didLoadSearchResultsTableView(ui::SearchDisplayController& controller, ui::TableView& table) override;
  void searchDisplayControllerWillEndSearch(ui::SearchDisplayController& controller) override;

  // ---- results table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  int requestIndex() const { return requestIndex_; }
  bool isAll() const { return isAll_; }
  bool isLoading() const { return isLoading_; }
  const std::string& timestamp() const { return timestamp_; }
  // Empty when no search has been made since the last reset.
  const std::optional<std::string>& searchText() const { return searchText_; }
  const std::vector<std::shared_ptr<DMGroup>>& resultsArray() const { return resultsArray_; }
  const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ui::SearchDisplayController>& searchController() const { return searchController_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }

 private:
  void close();

  int requestIndex_ = 0;
  bool isAll_ = false;
  bool isLoading_ = false;
  std::shared_ptr<ui::SearchBar> searchBar_;
  std::shared_ptr<ui::SearchDisplayController> searchController_;
  std::vector<std::shared_ptr<DMGroup>> resultsArray_;
  std::optional<std::string> searchText_;
  std::string timestamp_;
  std::shared_ptr<ui::ActivityIndicatorView> indicatorView_;
  bool closing_ = false;
};
