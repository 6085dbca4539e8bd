#include "Platform/Kit/ProgressHUD.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ActivityIndicatorView.h"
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
  setHidden(true);
  setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::create(const std::shared_ptr<View>& view) {
  auto hud = base::make<ProgressHUD>(view ? view->bounds() : gfx::Rect());
  if (view) view->addSubview(hud);
  return hud;
}

void ProgressHUD::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  square_->setCenter(gfx::Point(b.x() + b.width() / 2, b.y() + b.height() / 2));
  spinner_->setCenter(gfx::Point(kSquareSize / 2, kSquareSize / 2));
}

void ProgressHUD::show(bool animated) {
  showing_ = true;
  ++generation_;
  if (auto parent = superview()) parent->bringSubviewToFront(this);
  setNeedsLayout();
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
