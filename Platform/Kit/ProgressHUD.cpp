/*
 * Builds a clear full-size overlay holding a dark square, and fades the overlay in and out through
 * its alpha. The setters store their value and ask for layout, where the square is sized and
 * either the spinner or the custom view is chosen. show() and hide() share a generation counter,
 * so the end of an old fade-out can't hide an overlay that has since been shown again.
 */
#include "Platform/Kit/ProgressHUD.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"

namespace ui {

BASE_REGISTER_CLASS(ProgressHUD, View)

ProgressHUD::ProgressHUD() { setUp(); }

ProgressHUD::ProgressHUD(const gfx::Rect& frame) : View(frame) { setUp(); }

ProgressHUD::~ProgressHUD() = default;

void ProgressHUD::setUp() {
  setBackgroundColor(gfx::Color::clear());
  setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  square_ = View::create(gfx::Rect(0, 0, kSquareSize, kSquareSize));
  square_->setBackgroundColor(gfx::Color(0, 0, 0, 0.8));
  square_->layer().setCornerRadius(10);
  addSubview(square_);
  spinner_ = ActivityIndicatorView::create(ActivityIndicatorStyle::WhiteLarge);
  square_->addSubview(spinner_);
  label_ = Label::create(gfx::Rect());
  label_->setBackgroundColor(gfx::Color::clear());
  label_->setTextColor(gfx::Color::white());
  label_->setFont(gfx::Font::boldSystemFont(14));
  label_->setTextAlignment(gfx::TextAlignment::Center);
  label_->setHidden(true);
  square_->addSubview(label_);
  setHidden(true);
  setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::create(const std::shared_ptr<View>& view) {
  // A null view gives an empty, unattached overlay that the caller has to add and size.
  auto hud = base::make<ProgressHUD>(view ? view->bounds() : gfx::Rect());
  if (view) view->addSubview(hud);
  return hud;
}

void ProgressHUD::setMode(Mode mode) {
  mode_ = mode;
  setNeedsLayout();
}

void ProgressHUD::setLabelText(std::string text) {
  labelText_ = std::move(text);
  label_->setText(labelText_);
  label_->setHidden(labelText_.empty());
  setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (customView_) square_->addSubview(customView_);
  setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  constexpr double kLabelHeight = 20;
  constexpr double kLabelMargin = 10;
  const gfx::Rect b = bounds();
  const bool labelled = !labelText_.empty();
  const double labelWidth = labelled ? label_->sizeThatFits(gfx::Size(b.width(), kLabelHeight)).width : 0;
  // A label 150 wide makes the square 170 wide, a short one leaves it at 100, and the overlay's
  // own width is the upper limit.
  const double width = std::min(std::max(kSquareSize, labelWidth + 2 * kLabelMargin), b.width());
  square_->setFrame(gfx::Rect(0, 0, width, kSquareSize));
  square_->setCenter(gfx::Point(b.x() + b.width() / 2, b.y() + b.height() / 2));
  // With a label the indicator moves up to leave it the lower part of the square.
  const gfx::Point middle(width / 2, labelled ? kSquareSize / 2 - 10 : kSquareSize / 2);
  // CustomView mode without a view set falls back to the spinner.
  const bool custom = mode_ == Mode::CustomView && customView_;
  spinner_->setHidden(custom);
  spinner_->setCenter(middle);
  if (customView_) {
    customView_->setHidden(!custom);
    customView_->setCenter(middle);
  }
  label_->setFrame(gfx::Rect(kLabelMargin, kSquareSize - kLabelHeight - 12, width - 2 * kLabelMargin, kLabelHeight));
}

void ProgressHUD::show(bool animated) {
  showing_ = true;
  // Makes the completion of any hide still fading out do nothing.
  ++generation_;
  // Subviews added to the parent since the last show would otherwise lie over the overlay.
  if (auto parent = superview()) parent->bringSubviewToFront(this);
  setNeedsLayout();
  // Layout runs before the overlay is unhidden, so it appears with its parts already in place.
  layoutIfNeeded();
  spinner_->startAnimating();
  setHidden(false);
  if (!animated) {
    setAlpha(1);
    return;
  }
  View::animate(kFadeDuration, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated) {
  showing_ = false;
  const unsigned generation = ++generation_;
  auto finish = [this, generation] {
    // If hide() took generation 2 and a show() made it 3 during the fade, the spinner keeps
    // turning and the overlay stays visible.
    if (generation != generation_) return;
    spinner_->stopAnimating();
    setHidden(true);
  };
  if (!animated) {
    setAlpha(0);
    finish();
    return;
  }
  // The completion doesn't own the overlay, which may be gone when the fade ends, so it checks
  // that before finish uses it.
  std::weak_ptr<base::Object> weak = weak_from_this();
  View::animate(
      kFadeDuration, [this] { setAlpha(0); },
      [weak, finish](bool) {
        if (weak.lock()) finish();
      });
}

}  // namespace ui
