/*
 * Builds and styles the pieces shared by the two pull views. The add functions create a view, put
 * it into the parent and return it for the caller to keep; colours and the arrow's picture come
 * later from applyColors(), which can be called again to restyle. Nothing is stored here between
 * calls.
 */
#include "UI/Main/View/PullViewParts.h"

#include <utility>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

std::shared_ptr<ui::Label> PullViewParts::addLabel(ui::View& parent, const gfx::Rect& frame,
                                                   const gfx::Font& font) {
  auto label = ui::Label::create(frame);
  label->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  label->setFont(font);
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setBackgroundColor(gfx::Color::clear());
  label->setShadowOffset(gfx::Size(0, 1));
  parent.addSubview(label);
  return label;
}

// The arrow has no picture until applyColors() gives it one; aspect fit keeps that picture's
// proportions in whatever frame is passed.
std::shared_ptr<ui::ImageView> PullViewParts::addArrow(ui::View& parent, const gfx::Rect& frame) {
  auto arrow = ui::ImageView::create(frame);
  arrow->setContentMode(ui::ContentMode::ScaleAspectFit);
  parent.addSubview(arrow);
  return arrow;
}

// Only placed, not started: the caller starts and stops it with its own loading state.
std::shared_ptr<ui::ActivityIndicatorView> PullViewParts::addSpinner(ui::View& parent,
                                                                     const gfx::Rect& frame) {
  auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::Gray);
  spinner->setFrame(frame);
  parent.addSubview(spinner);
  return spinner;
}

// The colours are read during the call only, so pointers to temporaries will do. Every entry in
// labels must be non-null.
void PullViewParts::applyColors(ui::View& view, const gfx::Color* background,
                                const gfx::Color* text, const std::vector<ui::Label*>& labels,
                                ui::ImageView& arrow, std::shared_ptr<gfx::Image> arrowImage) {
  view.setBackgroundColor(background ? *background : gfx::Color::fromRGB255(226, 231, 237));
  const gfx::Color textColor = text ? *text : gfx::Color::fromRGB255(88, 88, 88);
  for (ui::Label* label : labels) {
    label->setTextColor(textColor);
    label->setShadowColor(textColor.withAlpha(0.1));
  }
  arrow.setImage(arrowImage ? std::move(arrowImage) : gfx::Image::named("grayArrow.png"));
}

// The angle is absolute, not added to the last one: pi twice leaves the arrow at pi, and 0 brings
// it back upright. The closure holds the arrow by shared_ptr, so it stays valid for as long as the
// animation keeps the closure.
void PullViewParts::turnArrow(const std::shared_ptr<ui::ImageView>& arrow, double radians,
                              bool animated) {
  auto apply = [arrow, radians] { arrow->setTransform(gfx::AffineTransform::makeRotation(radians)); };
  if (animated) {
    ui::View::animate(kArrowTurnDuration, apply);
  } else {
    apply();
  }
}
