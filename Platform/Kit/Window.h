// ui::Window: the root of a view tree, placed on the screen (its frame is in screen points,
// the whole screen by default). The ordered window list, key window and root controllers
// belong to the application layer; a window here only roots views and converts to and from
// screen coordinates.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {

class ViewController;

class Window : public View {
  BASE_DECLARE_CLASS(Window)

 public:
  // Covers the screen (gfx::Screen::bounds()).
  Window();
  explicit Window(const gfx::Rect& frame);
  ~Window() override;

  static std::shared_ptr<Window> create();
  static std::shared_ptr<Window> create(const gfx::Rect& frame);

  // Levels: normal 0, alert 2000 (higher shows above).
  double windowLevel() const { return windowLevel_; }
  void setWindowLevel(double level) { windowLevel_ = level; }

  bool isKeyWindow() const { return keyWindow_; }
  // Set by the application layer; the hooks let subclasses react.
  void setKeyWindow(bool key);
  virtual void becomeKeyWindow() {}
  virtual void resignKeyWindow() {}

  // The screen whose view fills the window (held by the window). Setting one removes the old
  // root's view and puts the new one in, sized to the window's bounds.
  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);
  // Shows the window (joins the application's window list) and makes it the key window.
  void makeKeyAndVisible();
  void makeKeyWindow();

  // Screen points <-> this window's coordinates.
  gfx::Point convertPointToScreen(const gfx::Point& point) const;
  gfx::Point convertPointFromScreen(const gfx::Point& point) const;

 private:
  double windowLevel_ = 0;
  bool keyWindow_ = false;
  std::shared_ptr<ViewController> rootViewController_;
};

}  // namespace ui
