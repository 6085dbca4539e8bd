// ImageDisplayView: the common frame of the picker's photo screens: a 44-point top bar with a
// back button, the middle area, a 40-point bottom bar and a round 50-point finish button
// centred on the bottom edge, lying over the bottom bar and rising 10 points above it.
// The two button actions do nothing here; the screens built on the frame override them.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
}

class ImageDisplayView : public ui::View {
  BASE_DECLARE_CLASS(ImageDisplayView)

 public:
  static constexpr double kTopBarHeight = 44;
  static constexpr double kBottomBarHeight = 40;
  static constexpr double kFinishButtonSize = 50;

  ImageDisplayView();
  explicit ImageDisplayView(const gfx::Rect& frame);
  ~ImageDisplayView() override;

  static std::shared_ptr<ImageDisplayView> create(const gfx::Rect& frame);

  // Builds the bars and buttons (run by base::make after the constructor).
  void didInit() override;

  // The back button's action.
  virtual void actionCancel() {}
  // The finish button's action.
  virtual void actionFinish() {}

  const std::shared_ptr<ui::View>& topBar() const { return topBar_; }
  const std::shared_ptr<ui::View>& bottomBar() const { return bottomBar_; }
  const std::shared_ptr<ui::View>& middleView() const { return middleView_; }
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::Button>& finishButton() const { return finishButton_; }

 private:
  std::shared_ptr<ui::View> topBar_;
  std::shared_ptr<ui::View> bottomBar_;
  std::shared_ptr<ui::View> middleView_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Button> finishButton_;
};
