// ui::SearchDisplayController: runs a search on a search bar over a contents controller.
//
// Built on a bar and the controller whose view the search covers. When the bar begins editing
// (its delegate agreeing) the search becomes active: the bar shows its Cancel button and the
// controller's own results table lies over the contents view, under the bar's height. Every
// change of the text asks the delegate shouldReloadTableForSearchString; YES reloads the
// results table. The search ends on Cancel, on setActive(false), and when the bar stops
// editing with an empty text (with text the results stay, so they can be scrolled and tapped):
// the text is cleared, the keyboard goes, the table leaves, and the delegate hears
// searchDisplayControllerWillEndSearch, then ...DidEndSearch.
//
// The results table is made once, on the first activation (the delegate hears
// didLoadSearchResultsTableView); its data source and delegate are the controller's
// searchResultsDataSource and searchResultsDelegate, held weakly.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Kit/SearchBar.h"

namespace ui {

class SearchDisplayController;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;

class SearchDisplayDelegate {
 public:
  virtual ~SearchDisplayDelegate() = default;
  virtual bool shouldReloadTableForSearchString(SearchDisplayController& controller,
                                                const std::string& searchString) {
    (void)controller;
    (void)searchString;
    return true;
  }
  virtual void didLoadSearchResultsTableView(SearchDisplayController& controller, TableView& table) {
    (void)controller;
    (void)table;
  }
  virtual void searchDisplayControllerWillEndSearch(SearchDisplayController& controller) {
    (void)controller;
  }
  virtual void searchDisplayControllerDidEndSearch(SearchDisplayController& controller) {
    (void)controller;
  }
};

class SearchDisplayController : public base::Object, public SearchBarDelegate {
 public:
  SearchDisplayController(std::shared_ptr<SearchBar> searchBar,
                          std::weak_ptr<ViewController> contentsController);
  ~SearchDisplayController() override;

  // The controller listens to the bar from its creation on.
  static std::shared_ptr<SearchDisplayController> create(
      std::shared_ptr<SearchBar> searchBar, std::weak_ptr<ViewController> contentsController);

  SearchBar* searchBar() const { return searchBar_.get(); }
  std::shared_ptr<ViewController> searchContentsController() const { return contents_.lock(); }
  // Null until the first activation.
  std::shared_ptr<TableView> searchResultsTableView() const { return resultsTable_; }

  std::shared_ptr<SearchDisplayDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchDisplayDelegate> delegate) { delegate_ = std::move(delegate); }
  void setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> source);
  void setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> delegate);

  bool isActive() const { return active_; }
  void setActive(bool active, bool animated = false);

  // SearchBarDelegate, as the bar's listener.
  bool searchBarShouldBeginEditing(SearchBar& bar) override;
  void searchBarTextDidEndEditing(SearchBar& bar) override;
  void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
  void searchBarCancelButtonClicked(SearchBar& bar) override;

 private:
  void showResultsTable();

  std::shared_ptr<SearchBar> searchBar_;
  std::weak_ptr<ViewController> contents_;
  std::weak_ptr<SearchDisplayDelegate> delegate_;
  std::weak_ptr<TableViewDataSource> resultsSource_;
  std::weak_ptr<TableViewDelegate> resultsDelegate_;
  std::shared_ptr<TableView> resultsTable_;
  bool active_ = false;
  bool ending_ = false;
};

}  // namespace ui
