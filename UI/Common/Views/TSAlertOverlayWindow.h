// TSAlertOverlayWindow: the window a TSAlertView is shown in. It lies above the whole app at
// alert level, darkens it with a radial shade, remembers the window that was key before it
// and hands the key back when it resigns. While shown it keeps itself alive; the alert
// releases it when its dismissal ends.
#pragma once

#include <memory>

#include "Platform/Kit/Window.h"

class TSAlertOverlayWindow : public ui::Window {
  BASE_DECLARE_CLASS(TSAlertOverlayWindow)

 public:
  TSAlertOverlayWindow();
  explicit TSAlertOverlayWindow(const gfx::Rect& frame);
  ~TSAlertOverlayWindow() override;

  static std::shared_ptr<TSAlertOverlayWindow> create(const gfx::Rect& frame);

  std::shared_ptr<ui::Window> oldKeyWindow() const { return oldKeyWindow_; }

  // Records the key window, rises to alert level, becomes key and visible and holds itself.
  void makeKeyAndVisible();
  // Gives the key back to the window that had it (when this window is still key).
  void resignKey();
  // Leaves the screen and lets itself go.
  void release();

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::shared_ptr<ui::Window> oldKeyWindow_;
  std::shared_ptr<TSAlertOverlayWindow> selfHold_;
};
