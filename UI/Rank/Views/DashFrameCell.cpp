#include "UI/Rank/Views/DashFrameCell.h"

#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/PhasedDashView.h"

BASE_REGISTER_CLASS(DashFrameCell, ui::TableViewCell)

DashFrameCell::DashFrameCell() = default;
DashFrameCell::DashFrameCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
DashFrameCell::~DashFrameCell() = default;

void DashFrameCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  dashView_ = PhasedDashView::create();
  dashView_->setUserInteractionEnabled(false);
  contentView().addSubview(dashView_);
  dashContentView_ = ui::View::create();
  dashContentView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(dashContentView_);
  separatorView_ = ui::View::create();
  separatorView_->setBackgroundColor(gfx::Color::fromRGB255(200, 200, 200));
  separatorView_->setUserInteractionEnabled(false);
  contentView().addSubview(separatorView_);
}

void DashFrameCell::setShowSeperator(bool show) {
  showSeperator_ = show;
  if (separatorView_) separatorView_->setHidden(!show);
}

void DashFrameCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Rect b = contentView().bounds();
  // The dashes take their phase from the row's place in the table, so stacked rows continue
  // one another's dashes.
  dashView_->setFrame(b);
  dashView_->setOffsetView(std::static_pointer_cast<ui::View>(shared_from_this()));
  const double contentHeight = showSeperator_ ? b.height() - kSeparatorHeight : b.height();
  dashContentView_->setFrame(gfx::Rect(kContentInset, 0, b.width() - 2 * kContentInset, contentHeight));
  separatorView_->setFrame(gfx::Rect(PhasedDashView::kInset, b.height() - kSeparatorHeight,
                                     b.width() - 2 * PhasedDashView::kInset, kSeparatorHeight));
}
