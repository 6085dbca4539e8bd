/*
 * Stacks a header picture, a bottom card and a full-width paged table, then moves the picture as
 * the table scrolls. setUpTabrinContainer builds the page from back to front, asking the subclass
 * hooks for the picture, the header height and the header content on the way. scrollViewDidScroll
 * shifts the picture first and then hands the event to the base class.
 */
#include "UI/Common/Controllers/FreeTopTableViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/PinnedBarBand.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(FreeTopTableViewController, TabrinContainerController)

FreeTopTableViewController::FreeTopTableViewController() = default;
FreeTopTableViewController::~FreeTopTableViewController() = default;

std::size_t FreeTopTableViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return 0;
}

std::shared_ptr<ui::TableViewCell> FreeTopTableViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&) {
  return nullptr;
}

void FreeTopTableViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}

void FreeTopTableViewController::setUpTabrinNavigationBarWithTopMargin(
    double topMargin, TabrinScrollableContainer& container) {
  auto bar = TabrinNavigationBar::create();
  container.addSubView(bar, gfx::EdgeInsets(topMargin, 3, 0, 1.5), kBarHeight);
  setTabrinNavigationBar(std::move(bar));
}

void FreeTopTableViewController::setUpTabrinContainer() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();
  auto self = std::static_pointer_cast<FreeTopTableViewController>(shared_from_this());

  auto image = headerBackgroundImage();
  topBgView_ = ui::ImageView::create(image);
  // The picture is scaled to the full width with its proportions kept: 640 by 320 in a view 320
  // wide becomes 160 high. The width test also prevents a division by zero; with no picture the
  // frame is empty.
  topBgView_->setFrame(image && image->size().width > 0
                           ? gfx::Rect(0, 0, w, w * image->size().height / image->size().width)
                           : gfx::Rect());
  // Added before the table, so the picture lies behind the rows.
  view()->addSubview(topBgView_);

  auto bottomCard = TabrinContentView::create();
  bottomCard->setOpenTop(true);
  mainScrollView()->addContentView(bottomCard, h - 33, 28);

  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, w, h - 19), ui::TableViewStyle::Plain);
  // Registers the table with the base class, whose scroll forwarding and stopLoading() work on
  // this pointer.
  setLoadMoreTableView(table);
  view()->addSubview(table);
  table->setUpAsPageList(self);

  // The header keeps the bar's room at its top; the bar itself is pinned there below.
  auto header = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 800));
  setUpTabrinNavigationBarWithTopMargin(pinned_bar::kBarTop, *header);
  auto panel = TabrinContentView::create();
  header->setUpContentView(panel);
  panel->setShowUpLink(true);
  auto area = ui::View::create(gfx::Rect(0, 0, panel->frame().width(), heightOfContentHeader()));
  area->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  panel->addSubview(area);
  configureContentHeader(*area);
  // The header ends where the subclass's area ends: a panel at y 70 whose content area starts at
  // 6, with a content height of 100, gives 176.
  const double headerHeight = panel->frame().minY() + panel->contentArea().minY() + heightOfContentHeader();
  header->setFrame(gfx::Rect(0, 0, w, headerHeight));
  // Handed over after the final frame is set, so the table receives the header at its real height.
  table->setTableHeaderView(header);

  auto padding = PhasedDashView::create(gfx::Rect(5, 0, w - 10, 600));
  padding->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  padding->setOffsetView(padding);
  table->setupPaddingFooter(padding);

  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // Comes after setUpTabrinNavigationBarWithTopMargin, which creates the bar that is pinned here.
  pinTabrinNavigationBar(image);
  hangLinkersFromPinnedBar(*panel);
}

void FreeTopTableViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double y = scrollView.contentOffset().y;
  if (topBgView_) {
    gfx::Rect f = topBgView_->frame();
    // An offset of 30 puts the picture at -30, in step with the rows; a pull down to -20 leaves it
    // at 0.
    f.origin.y = y > 0 ? -y : 0;
    topBgView_->setFrame(f);
  }
  TabrinContainerController::scrollViewDidScroll(scrollView);
}
