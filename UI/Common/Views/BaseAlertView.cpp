#include "UI/Common/Views/BaseAlertView.h"

#include <cmath>
#include <functional>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(BaseAlertView, ui::View)

namespace {

// The pop-up on screen now: the showing flag belongs to it alone, so that a pop-up that never
// showed cannot clear it by going away.
std::weak_ptr<const BaseAlertView>& showing() {
  static std::weak_ptr<const BaseAlertView> current;
  return current;
}
bool gShowFlag = false;

void clearShowFlag(const BaseAlertView* view) {
  auto current = showing().lock();
  if (!current || current.get() == view) {
    gShowFlag = false;
    showing().reset();
  }
}

}  // namespace

BaseAlertView::BaseAlertView() = default;
BaseAlertView::BaseAlertView(const gfx::Rect& frame) : ui::View(frame) {}

BaseAlertView::~BaseAlertView() {
  if (gShowFlag && (showing().expired() || showing().lock().get() == this)) {
    gShowFlag = false;
    showing().reset();
  }
}

void BaseAlertView::didInit() {
  ui::View::didInit();
  std::weak_ptr<BaseAlertView> weak = self();
  removeObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, kRemoveAlertViewNotification, nullptr, [weak](const base::Notification&) {
        if (auto view = weak.lock()) view->removeAlertViewAndStartHanldEvets();
      });
}

std::shared_ptr<BaseAlertView> BaseAlertView::self() {
  return std::static_pointer_cast<BaseAlertView>(shared_from_this());
}

bool BaseAlertView::isShow() { return gShowFlag; }

bool BaseAlertView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  ui::View* touched = touch.view();
  if (!touched) return true;
  if (touched->superview() && dynamic_cast<ui::TableViewCell*>(touched->superview())) return false;
  if (dynamic_cast<ui::Button*>(touched)) return false;
  return true;
}

void BaseAlertView::show() {
  if (gShowFlag) return;
  gShowFlag = true;
  showing() = self();
  setNeedsLayout();
  auto windows = ui::Application::sharedApplication().windows();
  if (windows.empty()) return;
  auto window = windows.back();
  const gfx::Rect bounds = window->bounds();
  background_ = ui::ImageView::create(bounds);
  background_->setImage(backgroundGradientImageWithSize(bounds.size));
  background_->setUserInteractionEnabled(true);
  window->addSubview(background_);
  background_->addSubview(self());
  std::weak_ptr<BaseAlertView> weak = self();
  tap_ = base::make<ui::TapGestureRecognizer>();
  tap_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto view = weak.lock()) view->cancelView(recognizer);
  });
  tap_->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(self(), this));
  background_->addGestureRecognizer(tap_);
  performPresentationAnimation();
}

void BaseAlertView::performPresentationAnimation() {
  auto pop = base::make<ui::KeyframeAnimation>("transform.scale");
  pop->setValues({0.01, 1.1, 0.9, 1.0});
  pop->setDuration(kPresentationDuration);
  pop->setTimingFunction(ui::AnimationCurve::Linear);
  layer().addAnimation(pop, "popIn");
  if (background_) {
    auto fade = base::make<ui::BasicAnimation>("opacity");
    fade->setFromValue(0);
    fade->setToValue(1);
    fade->setDuration(kPresentationDuration);
    background_->layer().addAnimation(fade, "fadeIn");
  }
}

std::shared_ptr<gfx::Image> BaseAlertView::backgroundGradientImageWithSize(const gfx::Size& size) {
  if (size.width <= 0 || size.height <= 0) return nullptr;
  gfx::ImageContext context(size, false, gfx::Screen::scale());
  const gfx::Point centre(size.width / 2, size.height / 2);
  const double radius = std::sqrt(size.width * size.width + size.height * size.height) / 2;
  context.drawRadialGradient({{0, gfx::Color::fromWhite(0, 0.1)}, {1, gfx::Color::fromWhite(0, 0.7)}},
                             centre, 0, centre, radius);
  return context.image();
}

void BaseAlertView::ignorInteractionEvents() {
  ui::Application::sharedApplication().beginIgnoringInteractionEvents();
}

void BaseAlertView::removeAlertViewAndStartHanldEvets() {
  dismissView();
  auto& app = ui::Application::sharedApplication();
  if (app.isIgnoringInteractionEvents()) app.endIgnoringInteractionEvents();
}

void BaseAlertView::performDismissalAnimation(int kind) {
  clearShowFlag(this);
  auto me = self();
  auto background = background_;
  auto finish = [me, background](bool) {
    if (background) background->removeFromSuperview();
    if (me->superview() == background.get()) me->removeFromSuperview();
  };
  const gfx::AffineTransform current = transform();
  const double height = background ? background->bounds().height() : 0;
  double duration = 0;
  ui::AnimationOptions options;
  std::function<void()> change;  // what happens to the pop-up itself
  switch (kind) {
    case kDismissShrink:
      duration = 0.3;
      options.curve = ui::AnimationCurve::EaseIn;
      change = [this, current] { setTransform(current.scale(0.01, 0.01)); };
      break;
    case kDismissBlowUp:
      duration = 0.2;
      options.curve = ui::AnimationCurve::Linear;
      change = [this, current] { setTransform(current.scale(10, 10)); };
      break;
    case kDismissFade:
      duration = 0.25;
      options.curve = ui::AnimationCurve::EaseInOut;
      change = [] {};
      break;
    case kDismissFall:
      duration = 0.5;
      options.curve = ui::AnimationCurve::EaseIn;
      change = [this, current, height] {
        const gfx::Point offset = current.apply(gfx::Point(0, 1.5 * height));
        setTransform(current.rotate(-M_PI / 4));
        setCenter(gfx::Point(center().x + offset.x, center().y + offset.y));
      };
      break;
    default:
      return;
  }
  ui::View::animate(duration, 0, options, [&] {
    change();
    if (background) background->setAlpha(0);
  }, finish);
}

void BaseAlertView::cancelView(ui::GestureRecognizer& recognizer) {
  if (shouldObserveKeyboard() && CampusSingleton::sysKeyboardIsVisible()) {
    CampusSingleton::hidenSysKeyBoard();
    return;
  }
  if (alert_) {
    const gfx::Point p = recognizer.locationInView(alert_.get());
    const gfx::Size box = alert_->frame().size;
    if (p.x > 0 && p.x < box.width && p.y > 0 && p.y < box.height) return;
  }
  performDismissalAnimation(kDismissShrink);
}

void BaseAlertView::dismissView() { performDismissalAnimation(kDismissShrink); }

void BaseAlertView::dismissViewAfterDelay() {
  std::weak_ptr<BaseAlertView> weak = self();
  base::MainLoop::current().postDelayed(0.5, [weak] {
    if (auto view = weak.lock()) view->dismissView();
  });
}
