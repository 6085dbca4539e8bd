#include "UI/Common/Views/BaseAlertView.h"

#include <deque>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/PopUpAnimations.h"

BASE_REGISTER_CLASS(BaseAlertView, ui::View)

namespace {

// The pop-up on screen now: the showing flag belongs to it alone, so that a pop-up that never
// showed cannot clear it by going away. It lives for the process: a pop-up still open when the
// app ends goes with the application's window in the process's teardown, after a static made
// at the first show() would have gone, and its destructor still reads this (a destroyed weak
// pointer reset again releases its count twice and frees the pop-up inside its own destructor).
std::weak_ptr<const BaseAlertView>& showing() {
  static auto* current = new std::weak_ptr<const BaseAlertView>();
  return *current;
}
bool gShowFlag = false;

// The pop-ups waiting for the one on screen to leave (whenNoneShows), for the process's life
// like the pointer above.
std::deque<std::function<void()>>& waiting() {
  static auto* list = new std::deque<std::function<void()>>();
  return *list;
}

void showWaiting() {
  while (!gShowFlag && !waiting().empty()) {
    auto next = std::move(waiting().front());
    waiting().pop_front();
    next();
  }
}

void clearShowFlag(const BaseAlertView* view) {
  auto current = showing().lock();
  if (!current || current.get() == view) {
    gShowFlag = false;
    showing().reset();
    if (!waiting().empty()) base::MainLoop::current().post([] { showWaiting(); });
  }
}

}  // namespace

BaseAlertView::BaseAlertView() = default;
BaseAlertView::BaseAlertView(const gfx::Rect& frame) : ui::View(frame) {}

BaseAlertView::~BaseAlertView() {
  endInteractionBlock();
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

void BaseAlertView::whenNoneShows(std::function<void()> show) {
  if (!show) return;
  if (!gShowFlag && waiting().empty()) {
    show();
    return;
  }
  waiting().push_back(std::move(show));
}

std::shared_ptr<ui::View> BaseAlertView::shownBackdrop() {
  auto current = showing().lock();
  return current && gShowFlag ? current->background_.lock() : nullptr;
}

bool BaseAlertView::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  (void)recognizer;
  ui::View* touched = touch.view();
  if (!touched) return true;
  if (touched->superview() && dynamic_cast<ui::TableViewCell*>(touched->superview())) return false;
  // A touch on a control of the pop-up (a button, or a text field to type a number into) stays
  // the control's: taken as a background tap, it would cancel the control's own touch, and a
  // field could never be focused.
  for (ui::View* v = touched; v && v != this; v = v->superview())
    if (dynamic_cast<ui::Control*>(v)) return false;
  return true;
}

void BaseAlertView::show() {
  if (gShowFlag) return;
  gShowFlag = true;
  showing() = self();
  setNeedsLayout();
  auto window = ui::Application::sharedApplication().topmostScreenWindow();
  if (!window) return;
  const gfx::Rect bounds = window->bounds();
  auto background = ui::ImageView::create(bounds);
  background_ = background;
  background->setImage(backgroundGradientImageWithSize(bounds.size));
  background->setUserInteractionEnabled(true);
  window->addSubview(background);
  background->addSubview(self());
  std::weak_ptr<BaseAlertView> weak = self();
  tap_ = base::make<ui::TapGestureRecognizer>();
  tap_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto view = weak.lock()) view->cancelView(recognizer);
  });
  tap_->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(self(), this));
  background->addGestureRecognizer(tap_);
  performPresentationAnimation();
}

void BaseAlertView::performPresentationAnimation() {
  PopUpAnimations::popIn(*this, background_.lock().get());
}

std::shared_ptr<gfx::Image> BaseAlertView::backgroundGradientImageWithSize(const gfx::Size& size) {
  return PopUpAnimations::backgroundGradientImageWithSize(size);
}

void BaseAlertView::ignorInteractionEvents() {
  if (blockingTouches_) return;
  blockingTouches_ = true;
  ui::Application::sharedApplication().beginIgnoringInteractionEvents();
}

void BaseAlertView::endInteractionBlock() {
  // Each pop-up ends only the block it began: the notification reaches every live pop-up, and
  // ending one block per pop-up would end blocks that others (or another screen) still hold.
  if (!blockingTouches_) return;
  blockingTouches_ = false;
  auto& app = ui::Application::sharedApplication();
  if (app.isIgnoringInteractionEvents()) app.endIgnoringInteractionEvents();
}

void BaseAlertView::removeAlertViewAndStartHanldEvets() {
  dismissView();
  endInteractionBlock();
}

void BaseAlertView::performDismissalAnimation(int kind) {
  clearShowFlag(this);
  PopUpAnimations::dismiss(self(), background_.lock(), kind);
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
