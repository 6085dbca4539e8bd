// TelecomUserSearchController: the player search run from the search bar in the contest
// home's header. A child of the home with no view on screen until the bar is tapped: then it
// lays itself over the home's scrolling area, lifts the bar to the top, sends the typed name
// (the search key; typing alone sends nothing, the same text twice in a row once) and lists
// the players found; a row opens the player's page with its zone button. Ending the search
// puts the bar back at its place in the header. Results come in one reply, not paged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/SearchDisplayController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMTelecomUser;
class TabrinContainerController;

class TelecomUserSearchController : public BaseViewController,
                                    public ui::SearchBarDelegate,
                                    public ui::SearchDisplayDelegate,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(TelecomUserSearchController)

 public:
  static constexpr double kMoveDuration = 0.4;
  static constexpr double kBarHeight = 44;
  static constexpr double kRowHeight = 60;
  static constexpr const char* kRowIdentifier = "TelecomUserSearchRow";
  static constexpr const char* kBlankTitle = "提示";
  static constexpr const char* kBlankMessage = "输入内容为空格,请输入有效字符";
  static constexpr const char* kFailureToast = "网络异常,请稍后再试";
  static constexpr const char* kEmptyToast = "未搜索到相关的选手";

  TelecomUserSearchController();
  ~TelecomUserSearchController() override;

  // Becomes a child of the contest home.
  void initWithParentController(const std::shared_ptr<TabrinContainerController>& parent);
  // Adopts the header's bar; the same bar again does nothing.
  void setSearchBar(const std::shared_ptr<ui::SearchBar>& bar);
  void setActivityType(int type) { activityType_ = type; }
  void setActivityTemplate(std::string activityTemplate) { activityTemplate_ = std::move(activityTemplate); }

  // Clears the last search and its results.
  void reset();
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- search bar and search display ----
  bool searchBarShouldBeginEditing(ui::SearchBar& bar) override;
  void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
  bool shouldReloadTableForSearchString(ui::SearchDisplayController& controller,
                                        const std::string& searchString) override;
  void didLoadSearchResultsTableView(ui::SearchDisplayController& controller, ui::TableView& table) override;
  void searchDisplayControllerDidEndSearch(ui::SearchDisplayController& controller) override;

  // ---- results table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override {}

  const std::shared_ptr<ui::SearchDisplayController>& searchDisplayController() const { return searchDisplayController_; }
  const std::shared_ptr<LoadMoreTableFooterView>& loadMoreView() const { return loadMoreView_; }
  const std::string& searchText() const { return searchText_; }
  const std::vector<std::shared_ptr<DMTelecomUser>>& singerArray() const { return singerArray_; }
  bool isAll() const { return isAll_; }
  void setIsAll(bool all);
  bool isSearching() const { return searching_; }

 private:
  void reloadResults();
  ui::View* searchBarBackgroundView() const;

  std::shared_ptr<ui::SearchDisplayController> searchDisplayController_;
  std::shared_ptr<LoadMoreTableFooterView> loadMoreView_;
  std::weak_ptr<ui::View> originParentView_;
  gfx::Rect originFrame_;
  std::size_t subviewIndex_ = 0;
  int activityType_ = 0;
  std::string activityTemplate_;
  std::string searchText_;
  std::string pendingURL_;  // the search sent and not yet answered
  std::vector<std::shared_ptr<DMTelecomUser>> singerArray_;
  bool isAll_ = false;
  bool searching_ = false;
};
