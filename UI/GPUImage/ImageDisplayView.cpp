/*
 * Builds the bars and buttons in didInit and not in the constructor, because the button handlers
 * need weak_from_this, which yields nothing until a shared_ptr owns the object. A tap goes from
 * the button through a weak pointer to the virtual actionCancel or actionFinish, so a subclass
 * receives it by overriding them. A subclass with its own didInit calls this one first, since the
 * bars and buttons are null until it has run.
 */
#include "UI/GPUImage/ImageDisplayView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"

BASE_REGISTER_CLASS(ImageDisplayView, ui::View)

ImageDisplayView::ImageDisplayView() = default;
ImageDisplayView::ImageDisplayView(const gfx::Rect& frame) : ui::View(frame) {}
ImageDisplayView::~ImageDisplayView() = default;

std::shared_ptr<ImageDisplayView> ImageDisplayView::create(const gfx::Rect& frame) {
  return base::make<ImageDisplayView>(frame);
}

void ImageDisplayView::didInit() {
  ui::View::didInit();
  const double W = bounds().width(), H = bounds().height();
  setBackgroundColor(gfx::Color::black());

  topBar_ = ui::View::create(gfx::Rect(0, 0, W, kTopBarHeight));
  topBar_->setBackgroundColor(gfx::Color::darkGray());
  topBar_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleBottomMargin);
  addSubview(topBar_);

  // Takes the height left between the bars, and the change when the view is resized: a view 480
  // points tall gives 480 − 44 − 40 = 396.
  middleView_ = ui::View::create(gfx::Rect(0, kTopBarHeight, W, H - kTopBarHeight - kBottomBarHeight));
  middleView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  middleView_->setBackgroundColor(gfx::Color::clear());
  addSubview(middleView_);

  bottomBar_ = ui::View::create(gfx::Rect(0, H - kBottomBarHeight, W, kBottomBarHeight));
  bottomBar_->setBackgroundColor(gfx::Color::darkGray());
  bottomBar_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  addSubview(bottomBar_);

  // The view owns its buttons and the buttons hold these handlers, so a strong pointer captured
  // here would form a cycle and keep the view alive.
  std::weak_ptr<base::Object> weak = weak_from_this();
  auto self = [weak]() -> ImageDisplayView* {
    auto strong = weak.lock();
    return strong ? static_cast<ImageDisplayView*>(strong.get()) : nullptr;
  };

  backButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 40, kTopBarHeight));
  backButton_->setImage(gfx::Image::named("imagepicker_back"), ui::kControlStateNormal);
  backButton_->addTarget(weak, [self](ui::Control&) {
    if (auto* view = self()) view->actionCancel();
  }, ui::kControlEventTouchUpInside);
  topBar_->addSubview(backButton_);

  // Added last, so that it lies over the bottom bar and rises above it.
  finishButton_ = ui::Button::create(
      ui::ButtonType::Custom,
      gfx::Rect((W - kFinishButtonSize) / 2, H - kFinishButtonSize, kFinishButtonSize, kFinishButtonSize));
  finishButton_->setImage(gfx::Image::named("imagepicker_finish"), ui::kControlStateNormal);
  finishButton_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin);
  finishButton_->addTarget(weak, [self](ui::Control&) {
    if (auto* view = self()) view->actionFinish();
  }, ui::kControlEventTouchUpInside);
  addSubview(finishButton_);
}
