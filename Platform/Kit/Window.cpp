/*
 * Roots a view tree on the screen and hands key and visibility requests to the shared Application,
 * passing itself as a shared pointer. The key flag changes only in setKeyWindow, so makeKeyWindow
 * does not set it directly.
 */
#include "Platform/Kit/Window.h"

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ViewController.h"

namespace ui {

BASE_REGISTER_CLASS(Window, View)

Window::Window() : Window(gfx::Screen::bounds()) {}

Window::Window(const gfx::Rect& frame) : View(frame) {}

Window::~Window() = default;

std::shared_ptr<Window> Window::create() { return base::make<Window>(); }

std::shared_ptr<Window> Window::create(const gfx::Rect& frame) {
  return base::make<Window>(frame);
}

void Window::setKeyWindow(bool key) {
  if (keyWindow_ == key) return;
  // Stored before the hook runs, so an override that reads isKeyWindow() sees the new state.
  keyWindow_ = key;
  if (key) {
    becomeKeyWindow();
  } else {
    resignKeyWindow();
  }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == rootViewController_) return;
  auto old = std::move(rootViewController_);
  rootViewController_ = std::move(controller);
  // A view not yet loaded, or since moved to another parent, is left alone; `old` holds the
  // outgoing controller until this call ends.
  if (old && old->isViewLoaded() && old->view()->superview() == this) old->view()->removeFromSuperview();
  if (rootViewController_) {
    auto v = rootViewController_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    addSubview(v);
  }
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  // Needs a shared_ptr to own the window already, as create() arranges, so this cannot run from a
  // constructor.
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  Application::sharedApplication().setWindowVisible(self, true);
  Application::sharedApplication().makeKeyWindow(self);
}

void Window::makeKeyWindow() {
  Application::sharedApplication().makeKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

gfx::Point Window::convertPointToScreen(const gfx::Point& point) const {
  // The frame is in screen points, so the superview's space is the screen's.
  return convertPointToSuperview(point);
}

gfx::Point Window::convertPointFromScreen(const gfx::Point& point) const {
  return convertPointFromSuperview(point);
}

}  // namespace ui
