#include "UI/Common/Views/TSAlertOverlayWindow.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Application.h"

BASE_REGISTER_CLASS(TSAlertOverlayWindow, ui::Window)

TSAlertOverlayWindow::TSAlertOverlayWindow() = default;
TSAlertOverlayWindow::TSAlertOverlayWindow(const gfx::Rect& frame) : ui::Window(frame) {}

TSAlertOverlayWindow::~TSAlertOverlayWindow() {
  TLOG_INFO("TSAlertView: TSAlertOverlayWindow dealloc");
  oldKeyWindow_.reset();
}

std::shared_ptr<TSAlertOverlayWindow> TSAlertOverlayWindow::create(const gfx::Rect& frame) {
  return base::make<TSAlertOverlayWindow>(frame);
}

void TSAlertOverlayWindow::makeKeyAndVisible() {
  auto& app = ui::Application::sharedApplication();
  oldKeyWindow_ = app.keyWindow();
  selfHold_ = std::static_pointer_cast<TSAlertOverlayWindow>(shared_from_this());
  setWindowLevel(ui::kWindowLevelAlert);
  ui::Window::makeKeyAndVisible();
}

void TSAlertOverlayWindow::resignKey() {
  auto& app = ui::Application::sharedApplication();
  if (app.keyWindow().get() != this) return;
  if (oldKeyWindow_ && !oldKeyWindow_->isHidden()) {
    app.makeKeyWindow(oldKeyWindow_);
  } else {
    setKeyWindow(false);
  }
}

void TSAlertOverlayWindow::release() {
  auto hold = std::move(selfHold_);  // keeps this window alive until the call returns
  ui::Application::sharedApplication().setWindowVisible(
      std::static_pointer_cast<ui::Window>(shared_from_this()), false);
  if (auto controller = rootViewController()) setRootViewController(nullptr);
}

void TSAlertOverlayWindow::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const gfx::Rect b = bounds();
  const gfx::Point middle = b.center();
  context.drawRadialGradient({{0.0, gfx::Color::fromWhite(1, 0.5)},
                              {0.5, gfx::Color::fromWhite(0, 0.5)},
                              {1.0, gfx::Color::fromWhite(0, 0.7)}},
                             middle, 0, middle, b.width());
}
