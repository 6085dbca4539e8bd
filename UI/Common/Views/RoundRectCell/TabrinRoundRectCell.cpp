/*
 * Keeps two card pieces, a normal and a touched one, and swaps them as the cell's background view
 * when the highlight changes. configureWithTableView tells both pieces which corners to round, and
 * layoutSubviews gives both the same frame, so either can be shown at any moment. The cell
 * remembers neither row nor table, so it has to be configured again whenever it is used for
 * another row.
 */
#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"

#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/RoundRectCell/RoundRectCellBgView.h"

BASE_REGISTER_CLASS(TabrinRoundRectCell, ui::TableViewCell)

TabrinRoundRectCell::TabrinRoundRectCell() { setUp(); }
TabrinRoundRectCell::TabrinRoundRectCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setUp();
}
TabrinRoundRectCell::~TabrinRoundRectCell() = default;

void TabrinRoundRectCell::setUp() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  roundBackgroundView_ = RoundRectCellBgView::create();
  roundBackgroundView_->setBackgroundColor(gfx::Color::white());
  selectedRoundBackgroundView_ = RoundRectCellBgView::create();
  selectedRoundBackgroundView_->setBackgroundColor(gfx::Color::fromRGB255(234, 243, 246));
  // The normal piece from the first display on.
  setBackgroundView(roundBackgroundView_);
  // setBorderColor ignores a colour equal to the stored one, so the field starts clear to let the
  // grey through to both pieces.
  borderColor_ = gfx::Color::clear();
  setBorderColor(gfx::Color::fromRGB255(230, 230, 230));
}

void TabrinRoundRectCell::setBorderColor(const gfx::Color& color) {
  if (color == borderColor_) return;
  borderColor_ = color;
  roundBackgroundView_->configureLineColor(color, 0.5);
  selectedRoundBackgroundView_->configureLineColor(color, 0.5);
}

void TabrinRoundRectCell::configureWithTableView(ui::TableView& tableView,
                                                 const ui::IndexPath& indexPath) {
  const std::size_t rows = tableView.numberOfRowsInSection(indexPath.section);
  for (auto* piece : {roundBackgroundView_.get(), selectedRoundBackgroundView_.get()}) {
    piece->setCloseTop(indexPath.row == 0);
    // In a section of three rows, row 0 closes the top, row 1 neither end and row 2 the bottom; a
    // single row closes both. Adding 1 to the row avoids rows - 1, which would wrap round for an
    // empty section because the count is unsigned.
    piece->setCloseBottom(indexPath.row + 1 == rows);
    // The pieces read their flags only during layout, so a reused cell would otherwise keep its
    // old corners.
    piece->setNeedsLayout();
  }
}

void TabrinRoundRectCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  auto piece = highlighted ? selectedRoundBackgroundView_ : roundBackgroundView_;
  // Highlight calls can repeat the current state; then there is nothing to swap or animate.
  if (backgroundView() == piece.get()) return;
  if (animated) {
    auto self = std::static_pointer_cast<TabrinRoundRectCell>(shared_from_this());
    ui::View::animate(kHighlightDuration, [self, piece] { self->setBackgroundView(piece); });
  } else {
    setBackgroundView(piece);
  }
}

void TabrinRoundRectCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect r = bounds().insetBy(contentInsets_);
  contentView().setFrame(r);
  // The piece not on show is framed too, so that it already has the right size when it is swapped
  // in.
  roundBackgroundView_->setFrame(r);
  selectedRoundBackgroundView_->setFrame(r);
}
