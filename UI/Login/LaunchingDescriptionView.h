// A full-screen overlay that types a short multi-line text on the start screen, one character
// every 0.2 s, each sliding up into place, with a skip button in the bottom-right corner. The
// start screen puts it up before its automatic login and starts the login when the overlay
// reports that the text is complete or that the user skipped it; taking it down is the
// delegate's call (dismiss).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"

namespace ui {
class Button;
class Label;
}
class LaunchingDescriptionView;

class LaunchingDescriptionViewDelegate {
 public:
  virtual ~LaunchingDescriptionViewDelegate() = default;
  virtual void skipDescriptionView() {}
  virtual void didFullyAppearDescriptionView(LaunchingDescriptionView& view) { (void)view; }
};

class LaunchingDescriptionView : public ui::View, public TimerDelegate {
  BASE_DECLARE_CLASS(LaunchingDescriptionView)

 public:
  static constexpr double kInterval = 0.2;
  static constexpr double kPitch = 25;
  static constexpr double kGlyph = 20;
  static constexpr double kFirstLineTop = 240;
  static constexpr double kSkipSize = 60;
  static constexpr double kSlideDuration = 0.25;

  LaunchingDescriptionView() : LaunchingDescriptionView(gfx::Rect()) {}
  explicit LaunchingDescriptionView(const gfx::Rect& frame);
  ~LaunchingDescriptionView() override;
  void didInit() override;

  // Lays the text out, one character per square; a second call replaces the first text.
  void setDescriptionString(const std::string& text);
  // Covers `view` and starts typing.
  void showInView(const std::shared_ptr<ui::View>& view);
  // Forgets the delegate and leaves the screen.
  void dismiss();
  void actionSkip();
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;

  int index() const { return index_; }
  // One label per character, in reading order (only the first index() are on screen).
  const std::vector<std::shared_ptr<ui::Label>>& layerArray() const { return layerArray_; }
  const std::shared_ptr<ui::Button>& skipBtn() const { return skipBtn_; }
  void setDelegate(std::weak_ptr<LaunchingDescriptionViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void addTextLayerWithFrame(const gfx::Rect& frame, const std::string& text);

  int index_ = 0;
  std::vector<std::shared_ptr<ui::Label>> layerArray_;
  std::shared_ptr<TabrinTimerWrapper> timerWrapper_;
  std::shared_ptr<ui::Button> skipBtn_;
  std::weak_ptr<LaunchingDescriptionViewDelegate> delegate_;
};
