#include "Platform/Kit/ProgressHUD.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Font.h"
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
  for (auto* label : {&label_, &detailsLabel_}) {
    *label = Label::create();
    (*label)->setTextColor(gfx::Color::white());
    (*label)->setBackgroundColor(gfx::Color::clear());
    (*label)->setTextAlignment(gfx::TextAlignment::Center);
    (*label)->setNumberOfLines(0);
    square_->addSubview(*label);
  }
  label_->setFont(gfx::Font::boldSystemFont(16));
  detailsLabel_->setFont(gfx::Font::boldSystemFont(12));
  setHidden(true);
  setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::create(const std::shared_ptr<View>& view) {
  auto hud = base::make<ProgressHUD>(view ? view->bounds() : gfx::Rect());
  if (view) view->addSubview(hud);
  return hud;
}

void ProgressHUD::setLabelText(std::string text) {
  labelText_ = std::move(text);
  label_->setText(labelText_);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(std::string text) {
  detailsLabelText_ = std::move(text);
  detailsLabel_->setText(detailsLabelText_);
  setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  // The square grows to hold its texts (never wider than the view less a margin).
  constexpr double kMargin = 12;
  const double maxText = std::max(0.0, b.width() - 4 * kMargin);
  const bool spinning = mode_ == Mode::Indeterminate;
  spinner_->setHidden(!spinning);
  double width = kSquareSize - 2 * kMargin;
  double height = spinning ? spinner_->bounds().height() : 0;
  gfx::Size sizes[2];
  Label* labels[2] = {label_.get(), detailsLabel_.get()};
  for (int i = 0; i < 2; ++i) {
    labels[i]->setHidden(labels[i]->text().empty());
    if (labels[i]->text().empty()) continue;
    sizes[i] = labels[i]->sizeThatFits(gfx::Size(maxText, 1e6));
    width = std::max(width, std::min(maxText, sizes[i].width));
    height += (height > 0 ? 4 : 0) + sizes[i].height;
  }
  const double squareWidth = width + 2 * kMargin;
  const double squareHeight = std::max(spinning ? kSquareSize : 0.0, height + 2 * kMargin);
  square_->setFrame(gfx::Rect(b.x() + (b.width() - squareWidth) / 2, b.y() + (b.height() - squareHeight) / 2,
                              squareWidth, squareHeight));
  double y = (squareHeight - height) / 2;
  if (spinning) {
    spinner_->setCenter(gfx::Point(squareWidth / 2, y + spinner_->bounds().height() / 2));
    y += spinner_->bounds().height() + 4;
  }
  for (int i = 0; i < 2; ++i) {
    if (labels[i]->isHidden()) continue;
    labels[i]->setFrame(gfx::Rect(kMargin, y, width, sizes[i].height));
    y += sizes[i].height + 4;
  }
}

void ProgressHUD::hide(bool animated, double delay) {
  const unsigned generation = generation_;
  std::weak_ptr<base::Object> weak = weak_from_this();
  base::MainLoop::current().performAfterDelay(weak, delay, [this, weak, animated, generation] {
    if (!weak.lock() || generation != generation_) return;
    hide(animated);
  });
}

void ProgressHUD::show(bool animated) {
  showing_ = true;
  ++generation_;
  if (auto parent = superview()) parent->bringSubviewToFront(this);
  setNeedsLayout();
  layoutIfNeeded();
  if (mode_ == Mode::Indeterminate) spinner_->startAnimating();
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
    if (generation != generation_) return;
    spinner_->stopAnimating();
    setHidden(true);
  };
  if (!animated) {
    setAlpha(0);
    finish();
    return;
  }
  std::weak_ptr<base::Object> weak = weak_from_this();
  View::animate(
      kFadeDuration, [this] { setAlpha(0); },
      [weak, finish](bool) {
        if (weak.lock()) finish();
      });
}

}  // namespace ui
