/*
 * Adds two views around a table's rows: the load-more footer and the padding. Both are plain
 * subviews swapped by their setters, and layoutSubviews places them again from the current content
 * size. setUpAsPageList is the setup in one call: it creates the footer, styles it and then
 * connects data source and delegate.
 */
#include "UI/Common/Views/LoadMoreFooteredView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

BASE_REGISTER_CLASS(LoadMoreFooteredView, ui::TableView)

LoadMoreFooteredView::LoadMoreFooteredView() { setUp(); }
LoadMoreFooteredView::LoadMoreFooteredView(const gfx::Rect& frame, ui::TableViewStyle style)
    : ui::TableView(frame, style) {
  setUp();
}
LoadMoreFooteredView::~LoadMoreFooteredView() = default;

std::shared_ptr<LoadMoreFooteredView> LoadMoreFooteredView::create(const gfx::Rect& frame,
                                                                   ui::TableViewStyle style) {
  return base::make<LoadMoreFooteredView>(frame, style);
}

void LoadMoreFooteredView::setUp() {
  // This empty view fills the table's own footer slot and is separate from loadMoreFooter_, which
  // layoutSubviews places.
  auto footer = ui::View::create();
  footer->setBackgroundColor(gfx::Color::clear());
  setTableFooterView(footer);
  setSeparatorInset(gfx::EdgeInsets());
}

void LoadMoreFooteredView::fixLoadMoreFooter() {
  // Each call makes a fresh footer, so the style and delegate given to an earlier one are gone and
  // styleLoadMoreFooterOnPage has to follow again.
  const gfx::Rect b = bounds();
  setLoadMoreFooter(LoadMoreTableFooterView::create(gfx::Rect(0, b.height(), b.width(), b.height())));
}

void LoadMoreFooteredView::setLoadMoreFooter(std::shared_ptr<LoadMoreTableFooterView> footer) {
  if (footer == loadMoreFooter_) return;
  if (loadMoreFooter_) loadMoreFooter_->removeFromSuperview();
  loadMoreFooter_ = std::move(footer);
  if (loadMoreFooter_) addSubview(loadMoreFooter_);
}

void LoadMoreFooteredView::setupPaddingFooter(std::shared_ptr<ui::View> view) {
  if (view == paddingFooter_) return;
  if (paddingFooter_) paddingFooter_->removeFromSuperview();
  paddingFooter_ = std::move(view);
  if (paddingFooter_) insertSubview(paddingFooter_, 0);
}

void LoadMoreFooteredView::layoutSubviews() {
  // The table lays out first; the content size and the order of subviews are read only after that.
  ui::TableView::layoutSubviews();
  const gfx::Rect b = bounds();
  const gfx::Size c = contentSize();
  if (loadMoreFooter_) {
    // The larger height wins: in a table 400 high, rows of 250 put the footer at 400 and rows of
    // 900 put it at 900.
    loadMoreFooter_->setFrame(
        gfx::Rect(b.minX(), std::max(c.height, b.height()), b.width(), b.height()));
  }
  // A padding view that has since moved to another parent is left alone.
  if (paddingFooter_ && paddingFooter_->superview() == this) {
    // Rows realised since are added at the back: the padding goes behind them again (only the
    // table's background view stays further back).
    const std::size_t want = backgroundView() && backgroundView()->superview() == this ? 1 : 0;
    const auto& subs = subviews();
    if (want < subs.size() && subs[want] != paddingFooter_) insertSubview(paddingFooter_, want);
    gfx::Rect f = paddingFooter_->frame();
    // Only the vertical position is managed; the x, width and height its supplier chose stay.
    f.origin.y = c.height;
    paddingFooter_->setFrame(f);
  }
}

void LoadMoreFooteredView::setUpAsPageList(std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate,
                                           std::weak_ptr<ui::TableViewDataSource> dataSource,
                                           std::weak_ptr<ui::TableViewDelegate> delegate) {
  setBackgroundColor(gfx::Color::clear());
  // The footer must exist before styleLoadMoreFooterOnPage, which returns at once without one and
  // would leave the footer delegate unset.
  fixLoadMoreFooter();
  setClipsToBounds(true);
  setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  styleLoadMoreFooterOnPage(std::move(footerDelegate));
  setDataSource(std::move(dataSource));
  setDelegate(std::move(delegate));
}

void LoadMoreFooteredView::styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate> delegate) {
  if (!loadMoreFooter_) return;
  loadMoreFooter_->loadMoreBg()->setImage(nullptr);
  loadMoreFooter_->setDelegate(std::move(delegate));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color gray = gfx::Color::gray();
  loadMoreFooter_->setBackgroundColor(&clear, &gray, gfx::Image::named("blackArrow"));
}
