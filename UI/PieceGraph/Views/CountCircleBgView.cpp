/*
 * Paints a translucent ellipse as the view's own drawing and lays a centred white label over it.
 * The view never sets the number itself; its owner writes the text through countLB().
 */
#include "UI/PieceGraph/Views/CountCircleBgView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(CountCircleBgView, ui::View)

CountCircleBgView::CountCircleBgView() = default;
CountCircleBgView::CountCircleBgView(const gfx::Rect& frame) : ui::View(frame) {}
CountCircleBgView::~CountCircleBgView() = default;

std::shared_ptr<CountCircleBgView> CountCircleBgView::create(const gfx::Rect& frame) {
  return base::make<CountCircleBgView>(frame);
}

void CountCircleBgView::didInit() {
  ui::View::didInit();
  // An opaque background would show as a rectangle around the ellipse.
  setBackgroundColor(gfx::Color::clear());
  countLB_ = ui::Label::create(bounds());
  countLB_->setTextColor(gfx::Color::white());
  countLB_->setTextAlignment(gfx::TextAlignment::Center);
  countLB_->setBackgroundColor(gfx::Color::clear());
  countLB_->setFont(gfx::Font::systemFont(12));
  countLB_->setAdjustsFontSizeToFitWidth(true);
  countLB_->setMinimumFontSize(6);
  addSubview(countLB_);
}

void CountCircleBgView::layoutSubviews() {
  ui::View::layoutSubviews();
  // setCountLB accepts a null label, hence the check.
  if (countLB_) countLB_->setFrame(bounds());
}

void CountCircleBgView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  context.setFillColor(gfx::Color::black().withAlpha(0.5));
  // Uses the whole bounds, not the dirty rect, so a partial redraw still yields the same ellipse.
  context.fillEllipseInRect(bounds());
}
