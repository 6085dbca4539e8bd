/*
 * Switches a search on and off in response to a search bar's events and keeps a results table over
 * the contents view meanwhile. Both the bar's events and direct callers go through setActive(),
 * which shows or removes the table and the Cancel button. The table is built on first use and kept
 * for later searches, so the data source and delegate are stored here as well as set on it.
 */
#include "Platform/Kit/SearchDisplayController.h"

#include <algorithm>

#include "Platform/Kit/TableView.h"
#include "Platform/Kit/ViewController.h"

namespace ui {

SearchDisplayController::SearchDisplayController(std::shared_ptr<SearchBar> searchBar,
                                                 std::weak_ptr<ViewController> contentsController)
    : searchBar_(std::move(searchBar)), contents_(std::move(contentsController)) {}

SearchDisplayController::~SearchDisplayController() {
  // The contents view can outlive this controller, and the table would otherwise stay on it.
  if (resultsTable_) resultsTable_->removeFromSuperview();
}

std::shared_ptr<SearchDisplayController> SearchDisplayController::create(
    std::shared_ptr<SearchBar> searchBar, std::weak_ptr<ViewController> contentsController) {
  auto controller = base::make<SearchDisplayController>(searchBar, std::move(contentsController));
  // Done here because the constructor has no shared pointer to itself to give. The bar holds its
  // listener weakly, so the caller must keep the returned pointer for the search to work.
  if (searchBar) searchBar->setDisplayListener(controller);
  return controller;
}

void SearchDisplayController::setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> source) {
  resultsSource_ = std::move(source);
  if (resultsTable_) resultsTable_->setDataSource(resultsSource_);
}

void SearchDisplayController::setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  resultsDelegate_ = std::move(delegate);
  if (resultsTable_) resultsTable_->setDelegate(resultsDelegate_);
}

void SearchDisplayController::setActive(bool active, bool animated) {
  (void)animated;  // the table appears and leaves at once
  if (active == active_ || ending_) return;
  auto keep = shared_from_this();
  if (active) {
    active_ = true;
    if (searchBar_) searchBar_->setShowsCancelButton(true);
    showResultsTable();
    return;
  }
  // Clearing the text and giving up focus can lead back here through searchBarTextDidEndEditing()
  // while active_ is still true. This flag stops that inner call, so the delegate hears one
  // will-end and one did-end.
  ending_ = true;
  if (auto d = delegate()) d->searchDisplayControllerWillEndSearch(*this);
  if (searchBar_) {
    searchBar_->setText("");
    searchBar_->resignFirstResponder();
    searchBar_->setShowsCancelButton(false);
  }
  if (resultsTable_) resultsTable_->removeFromSuperview();
  // Both flags are reset before the did-end call, so the delegate sees an inactive controller and
  // may start a new search from there.
  active_ = false;
  ending_ = false;
  if (auto d = delegate()) d->searchDisplayControllerDidEndSearch(*this);
}

void SearchDisplayController::showResultsTable() {
  auto contents = contents_.lock();
  if (!contents) return;
  const bool made = !resultsTable_;
  if (made) {
    resultsTable_ = TableView::create(gfx::Rect(), TableViewStyle::Plain);
    resultsTable_->setDataSource(resultsSource_);
    resultsTable_->setDelegate(resultsDelegate_);
  }
  // Over the contents, below the bar's height, whatever view the bar sits on.
  const gfx::Rect area = contents->view()->bounds();
  // With contents 480 high and a bar of 44, the table starts at 44 and is 436 high. The min()
  // keeps the height from going negative when the bar is taller than the contents.
  const double top = searchBar_ ? std::min(area.height(), searchBar_->frame().height()) : 0;
  resultsTable_->setFrame(gfx::Rect(0, top, area.width(), area.height() - top));
  contents->view()->addSubview(resultsTable_);
  // The delegate hears of a new table before the first reload, so its setup is in place when rows
  // are loaded.
  if (made) {
    if (auto d = delegate()) d->didLoadSearchResultsTableView(*this, *resultsTable_);
  }
  resultsTable_->reloadData();
  // The bar stays above the results when it lies on the same view.
  if (searchBar_ && searchBar_->superview() == contents->view().get()) {
    contents->view()->bringSubviewToFront(searchBar_.get());
  }
}

bool SearchDisplayController::searchBarShouldBeginEditing(SearchBar& bar) {
  (void)bar;
  setActive(true);
  return true;
}

void SearchDisplayController::searchBarTextDidEndEditing(SearchBar& bar) {
  if (active_ && bar.text().empty()) setActive(false);
}

void SearchDisplayController::searchBarTextDidChange(SearchBar& bar, const std::string& text) {
  (void)bar;
  if (!active_) return;
  auto keep = shared_from_this();
  bool reload = true;
  if (auto d = delegate()) reload = d->shouldReloadTableForSearchString(*this, text);
  if (reload && resultsTable_) resultsTable_->reloadData();
}

void SearchDisplayController::searchBarCancelButtonClicked(SearchBar& bar) {
  (void)bar;
  setActive(false);
}

}  // namespace ui
