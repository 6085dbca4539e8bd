/*
 * Shows a picture and a title at fixed places and paints a pressed look behind them from the
 * control's touch state. The pressed state is read at drawing time, so whoever handles the touch
 * events has to ask for a redraw when it changes.
 */
#include "UI/PK/Views/PKMenuItem.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(PKMenuItem, ui::Control)

PKMenuItem::PKMenuItem() = default;
PKMenuItem::PKMenuItem(const gfx::Rect& frame) : ui::Control(frame) {}
PKMenuItem::~PKMenuItem() = default;

std::shared_ptr<PKMenuItem> PKMenuItem::create(const gfx::Rect& frame) { return base::make<PKMenuItem>(frame); }

void PKMenuItem::didInit() {
  ui::Control::didInit();
  setBackgroundColor(gfx::Color::fromRGB255(243, 243, 243));
  imageView_ = ui::ImageView::create(gfx::Rect(25, 10, 60, 60));
  // Picture and title take no touches, so a finger on them reaches the control itself.
  imageView_->setUserInteractionEnabled(false);
  addSubview(imageView_);
  titleLabel_ = ui::Label::create(gfx::Rect(10, 70, 110, 20));
  titleLabel_->setFont(gfx::Font::systemFont(10));
  titleLabel_->setTextColor(gfx::Color::gray());
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setUserInteractionEnabled(false);
  addSubview(titleLabel_);
}

// Needs the two views that didInit creates.
void PKMenuItem::setImage(std::shared_ptr<gfx::Image> image, const std::string& title) {
  imageView_->setImage(std::move(image));
  titleLabel_->setText(title);
}

void PKMenuItem::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::Control::drawRect(context, rect);
  // When not pressed nothing more is painted and the plain background shows.
  if (!drawsPressed()) return;
  const gfx::Rect all = bounds();
  context.setFillColor(gfx::Color::fromRGB255(235, 235, 235));
  context.fillRect(all);
  context.setFillColor(gfx::Color::fromRGB255(105, 136, 0));
  // Painted after the ground, which would otherwise cover it.
  context.fillRect(gfx::Rect(all.minX(), all.minY(), kStripWidth, all.height()));
}
