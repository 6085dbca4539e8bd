#include "UI/Rank/Views/DashFrameCell.h"

#include "Platform/Graphics/Color.h"
#include "UI/Common/Views/PhasedDashView.h"

BASE_REGISTER_CLASS(DashFrameCell, ui::TableViewCell)

namespace {

gfx::Color dashFrameHighlightColor() { return gfx::Color::fromRGB255(234, 243, 246); }

}  // namespace

DashFrameCell::DashFrameCell() = default;
DashFrameCell::DashFrameCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
DashFrameCell::~DashFrameCell() = default;

void DashFrameCell::didInit() {
  ui::TableViewCell::didInit();
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  auto self = std::static_pointer_cast<DashFrameCell>(shared_from_this());
  dashView_ = PhasedDashView::create();
  // The row's own place in the table gives the phase, so stacked rows continue one another.
  dashView_->setOffsetView(self);
  dashView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  dashView_->setUserInteractionEnabled(false);
  contentView().addSubview(dashView_);
  dashContentView_ = TabrinDrawView::create();
  dashContentView_->setBackgroundColor(gfx::Color::clear());
  dashContentView_->setDrawDelegate(std::weak_ptr<TabrinDrawViewDelegate>(self));
  contentView().addSubview(dashContentView_);
  setupBackground();
  setShowSeperator(true);
}

bool DashFrameCell::showSeperator() const { return dashView_->showSeperator(); }

void DashFrameCell::setShowSeperator(bool show) { dashView_->setShowSeperator(show); }

void DashFrameCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const gfx::Size size = contentView().bounds().size;
  dashView_->setFrame(gfx::Rect(kBandInset, 0, size.width - 2 * kBandInset, size.height));
  dashContentView_->setFrame(
      gfx::Rect(kContentInset, 0, size.width - 2 * kContentInset, size.height - bottomMargin()));
  dashContentView_->setNeedsDisplay();
}

void DashFrameCell::setHighlighted(bool highlighted, bool animated) {
  // The base keeps the state; with the selection style off it changes nothing on screen.
  ui::TableViewCell::setHighlighted(highlighted, false);
  const gfx::Color color = highlighted ? dashFrameHighlightColor() : gfx::Color::clear();
  auto content = dashContentView_;
  if (!animated) {
    content->setBackgroundColor(color);
    return;
  }
  ui::View::animate(kHighlightDuration, [content, color] { content->setBackgroundColor(color); });
}

void DashFrameCell::drawView(TabrinDrawView&, gfx::GraphicsContext&) {}
