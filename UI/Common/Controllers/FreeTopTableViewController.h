// A container screen whose whole page is one paged table: a header panel is the table's
// header, under the navigation bar, which stays pinned at the top of the screen while the rows
// scroll under it; a header picture behind the table moves up with the rows but stays put when
// the list is pulled down. Subclasses supply
// the rows, the picture, the header panel's content and the paging.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

namespace ui {
class ImageView;
}
class TabrinScrollableContainer;

class FreeTopTableViewController : public TabrinContainerController,
                                   public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(FreeTopTableViewController)

 public:
  FreeTopTableViewController();
  ~FreeTopTableViewController() override;

  // ---- Override points ----------------------------------------------------------------------
  virtual std::shared_ptr<gfx::Image> headerBackgroundImage() { return nullptr; }
  // Height of the header panel's own area.
  virtual double heightOfContentHeader() { return 0; }
  // Fills the header panel's area (the panel's width, heightOfContentHeader() high).
  virtual void configureContentHeader(ui::View& view) { (void)view; }
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  // A paging subclass asks for the next page here and calls stopLoading() when it is done.
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // Builds the page: header picture, bottom card, table with its header and padding.
  void setUpTabrinContainer() override;
  using TabrinContainerController::setUpTabrinNavigationBarWithTopMargin;
  // Makes the screen's bar and stacks it into `container`.
  void setUpTabrinNavigationBarWithTopMargin(double topMargin, TabrinScrollableContainer& container);
  // The header picture follows the rows up, then the footer hears the scroll.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  ui::ImageView* topBgView() const { return topBgView_.get(); }

 private:
  std::shared_ptr<ui::ImageView> topBgView_;
};
