// TabrinToast: the passing message of every screen: a dark box of white text that fades in
// over the lower part of the window (above the soft keyboard while it is up), stays long enough
// to be read (displaySeconds: 2 s, and 1 s more for every 10 UTF-16 units) and fades out. Messages show one at a time: show() queues behind the ones waiting;
// show(text, true) replaces what is visible at once, without touching the queue. The box takes
// no touches: a tap on it reaches the view beneath.
//
//   TabrinToast::show("已复制到粘贴板");
//
// Callable from any thread: the work moves to the main thread. Each class has its own shared
// toast and queue (TabrinCreditsToast is the other one).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Kit/ViewAnimation.h"

namespace ui {
class View;
class Window;
}  // namespace ui

class TabrinLabel;
class VXQueue;

class TabrinToast : public base::Object, public ui::ViewAnimationDelegate {
  BASE_DECLARE_CLASS(TabrinToast)

 public:
  static constexpr const char* kAnimationID = "tabrin.tabrintoast.animation";
  static constexpr double kShowDelay = 0.1;
  static constexpr double kFadeDuration = 0.5;
  // The display time: the least any text stays, and how many UTF-16 units add a second.
  static constexpr int kShortestSeconds = 2;
  static constexpr int kUnitsPerSecond = 10;

  TabrinToast();
  ~TabrinToast() override;
  void didInit() override;

  // The shared toast, made on first use.
  static std::shared_ptr<TabrinToast> instance();
  static void show(const std::string& text, bool immediately = false);

  // Seconds a text stays between the fade-in and the fade-out.
  static int displaySeconds(const std::string& text);

  TabrinLabel& msgLabel() const { return *msgLabel_; }
  ui::View& frameView() const { return *frameView_; }
  VXQueue& msgQueue() const { return *msgQueue_; }
  // True while the box is in a window.
  bool isShowing() const;

  void queueMsg(const std::string& text);
  void showMsg(const std::string& text);

  void animationDidStop(const std::string& animationID, bool finished,
                        const base::Value& context) override;

 protected:
  // Runs `work` with the shared toast `get()` returns, on the main thread.
  static void deliver(std::function<std::shared_ptr<TabrinToast>()> get, const std::string& text,
                      bool immediately);
  // Sets the text and lays the box out in `window`.
  virtual void updateLabel(const std::string& text, ui::Window& window);
  // Centres the box across `window` at `centreY`, raised above the keyboard while it is up.
  void placeBox(ui::Window& window, double centreY);
  void hideToast();
  // What the fade-out changes: the box's alpha to 0.
  virtual void fadeOut();
  void showToast();
  static std::shared_ptr<ui::Window> parentWindow();

  std::shared_ptr<TabrinLabel> msgLabel_;
  std::shared_ptr<ui::View> frameView_;
  std::shared_ptr<VXQueue> msgQueue_;

 private:
  void markReady();
  // One fade, told to animationDidStop with `context`.
  void animate(int context, ui::AnimationCurve curve, const std::function<void()>& changes);
};
