/*
 * Lays out and draws a table whose content comes entirely from a data source held weakly.
 * reloadData places the cell views, drawRect paints the band and rules behind them, and
 * sizeThatFits adds up the same widths and heights. Each of the three asks the source afresh and
 * keeps no layout, so the source must give the same answers until the next reload, or the rules
 * and the size no longer match the cells.
 */
#include "UI/MyCampus/ExpressQuery/Views/TabrinGridView.h"

#include <vector>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "UI/MyCampus/ExpressQuery/Views/GridViewDataSource.h"

BASE_REGISTER_CLASS(TabrinGridView, ui::View)

namespace {
constexpr double kHeaderBandWhite = 230.0 / 255.0;
}  // namespace

TabrinGridView::TabrinGridView() = default;
TabrinGridView::TabrinGridView(const gfx::Rect& frame) : ui::View(frame) {}
TabrinGridView::~TabrinGridView() = default;

void TabrinGridView::removeAllSubviews() {
  // A copy of the list, because removeFromSuperview changes the subviews while the loop runs.
  const std::vector<std::shared_ptr<ui::View>> cells = subviews();
  for (const auto& cell : cells) cell->removeFromSuperview();
}

void TabrinGridView::reloadData() {
  // Runs before the source is checked, so a grid without source or columns ends up empty.
  removeAllSubviews();
  auto source = dataSource();
  if (!source || numberOfColumes_ == 0) return;
  double x = 0;
  for (std::size_t c = 0; c < numberOfColumes_; ++c) {
    const double w = source->headerWidthForColume(*this, c);
    // A null view leaves its place empty; x still advances, so the later columns stay in line.
    if (auto cell = source->headerViewForColume(*this, c, gfx::Rect(x, 0, w, headerHeight_))) addSubview(cell);
    x += w;
  }
  double y = headerHeight_;
  const std::size_t rows = source->numberOfRowsInGridView(*this);
  for (std::size_t r = 0; r < rows; ++r) {
    const double h = source->heightForContentViewAtRow(*this, r);
    x = 0;
    for (std::size_t c = 0; c < numberOfColumes_; ++c) {
      const double w = source->headerWidthForColume(*this, c);
      if (auto cell = source->contentViewAtRow(*this, r, c, gfx::Rect(x, y, w, h))) addSubview(cell);
      x += w;
    }
    y += h;
  }
  setNeedsDisplay();
}

void TabrinGridView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  auto source = dataSource();
  if (!source || numberOfColumes_ == 0) return;
  const gfx::Rect b = bounds();
  context.setFillColor(gfx::Color::fromWhite(kHeaderBandWhite));
  context.fillRect(gfx::Rect(0, 0, b.width(), headerHeight_));
  context.setStrokeColor(gfx::Color::fromWhite(0.5));
  context.setLineWidth(1);
  // A rule at the top of every content row: under the header, then after each row but the last.
  double y = headerHeight_;
  const std::size_t rows = source->numberOfRowsInGridView(*this);
  for (std::size_t r = 0; r < rows; ++r) {
    context.strokeLine(gfx::Point(0, y + 0.5), gfx::Point(b.width(), y + 0.5));
    y += source->heightForContentViewAtRow(*this, r);
  }
  double x = 0;
  // Written as c + 1 < n to leave out the last column's right edge. A first column of 75 gets its
  // rule at 74.5, inside the column's last point.
  for (std::size_t c = 0; c + 1 < numberOfColumes_; ++c) {
    x += source->headerWidthForColume(*this, c);
    context.strokeLine(gfx::Point(x - 0.5, 0), gfx::Point(x - 0.5, b.height()));
  }
}

gfx::Size TabrinGridView::sizeThatFits(const gfx::Size&) const {
  auto source = dataSource();
  if (!source) return gfx::Size(0, headerHeight_);
  // The data source takes a non-const grid, while this method is const; the cast bridges the two.
  auto& self = const_cast<TabrinGridView&>(*this);
  double w = 0;
  for (std::size_t c = 0; c < numberOfColumes_; ++c) w += source->headerWidthForColume(self, c);
  double h = headerHeight_;
  const std::size_t rows = source->numberOfRowsInGridView(self);
  for (std::size_t r = 0; r < rows; ++r) h += source->heightForContentViewAtRow(self, r);
  return gfx::Size(w, h);
}
