/*
 * Shows a section's title row on a folded or an unfolded card. Both constructors run setUp, which
 * puts a clear holder into the content view. setBgView keeps at most one card in that holder,
 * layoutSubviews fits the card to it, and setHighlighted passes the touch look to the card in use.
 */
#include "UI/Common/Views/FoldCell/FoldTitleCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/FoldCell/FoldCellPieces.h"

BASE_REGISTER_CLASS(FoldTitleCell, ui::TableViewCell)

FoldTitleCell::FoldTitleCell() { setUp(); }
FoldTitleCell::FoldTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
  setUp();
}
FoldTitleCell::~FoldTitleCell() = default;

void FoldTitleCell::setUp() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // Added before any other content, the holder stays at the back, so swapping cards inside it
  // can't cover views added later.
  bgPaddingView_ = ui::View::create(contentView().bounds());
  bgPaddingView_->setBackgroundColor(gfx::Color::clear());
  bgPaddingView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  contentView().addSubview(bgPaddingView_);
}

const std::shared_ptr<ui::ImageView>& FoldTitleCell::foldBgView() {
  if (!foldBgView_) foldBgView_ = FoldCellPieces::piece("foldcell_title_folded", {8, 20, 8, 20});
  return foldBgView_;
}

const std::shared_ptr<ui::ImageView>& FoldTitleCell::unfoldBgView() {
  if (!unfoldBgView_) unfoldBgView_ = FoldCellPieces::piece("foldcell_title_unfolded", {15, 50, 10, 8});
  return unfoldBgView_;
}

void FoldTitleCell::configureWithTableView(ui::TableView& tableView, std::size_t section) {
  // The table's row count decides, not a stored flag: 0 or 1 rows give the folded card, 2 or more
  // the unfolded one.
  if (tableView.numberOfRowsInSection(section) < 2) {
    setBgView(foldBgView());
  } else {
    setBgView(unfoldBgView());
  }
}

void FoldTitleCell::setBgView(std::shared_ptr<ui::View> view) {
  // Configuring a reused cell for the same state ends here, with the card left in place.
  if (view == bgView_) return;
  if (bgView_) bgView_->removeFromSuperview();
  bgView_ = std::move(view);
  if (!bgView_) return;
  bgPaddingView_->addSubview(bgView_);
  bgView_->setFrame(bgPaddingView_->bounds());
}

void FoldTitleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  if (bgView_) bgView_->setFrame(bgPaddingView_->bounds());
}

void FoldTitleCell::setHighlighted(bool highlighted, bool animated) {
  ui::TableViewCell::setHighlighted(highlighted, animated);
  FoldCellPieces::highlight(bgView_.get(), highlighted, animated);
}
