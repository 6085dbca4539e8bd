// ui::ProgressHUD: the progress overlay screens put over their content while they wait for
// the server - a dark rounded square with a spinner, centred in the view it is added to. It
// covers that view whole while shown, so the content under it takes no touches.
//
//   auto hud = ui::ProgressHUD::create(view);   // added to `view`, hidden
//   hud->show(true);                             // fades in over 0.3 s
//   hud->hide(true);                             // fades out, then hidden
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {

class ActivityIndicatorView;

class ProgressHUD : public View {
  BASE_DECLARE_CLASS(ProgressHUD)

 public:
  // Only the spinner mode exists so far.
  enum class Mode { Indeterminate };
  static constexpr double kFadeDuration = 0.3;
  static constexpr double kSquareSize = 100;

  ProgressHUD();
  explicit ProgressHUD(const gfx::Rect& frame);
  ~ProgressHUD() override;
  // A hidden overlay over `view`'s bounds, added to it (on top of its subviews).
  static std::shared_ptr<ProgressHUD> create(const std::shared_ptr<View>& view);

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }

  void show(bool animated);
  void hide(bool animated);
  // True from show() until hide() (whatever the fade is doing).
  bool isShowing() const { return showing_; }

  void layoutSubviews() override;

 private:
  void setUp();

  Mode mode_ = Mode::Indeterminate;
  bool showing_ = false;
  unsigned generation_ = 0;  // a hide's completion applies only if no show came after it
  std::shared_ptr<View> square_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace ui
