// ui::ProgressHUD: the progress overlay screens put over their content while they wait for
// the server - a dark rounded square with a spinner, centred in the view it is added to, with
// an optional main label and detail text under the spinner (the text-only mode drops the
// spinner). It covers that view whole while shown, so the content under it takes no touches.
//
//   auto hud = ui::ProgressHUD::create(view);   // added to `view`, hidden
//   hud->setDetailsLabelText("登录中...");
//   hud->show(true);                             // fades in over 0.3 s
//   hud->hide(true, 1.0);                        // fades out one second later, then hidden
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {

class ActivityIndicatorView;
class Label;

class ProgressHUD : public View {
  BASE_DECLARE_CLASS(ProgressHUD)

 public:
  enum class Mode { Indeterminate, Text };
  static constexpr double kFadeDuration = 0.3;
  static constexpr double kSquareSize = 100;

  ProgressHUD();
  explicit ProgressHUD(const gfx::Rect& frame);
  ~ProgressHUD() override;
  // A hidden overlay over `view`'s bounds, added to it (on top of its subviews).
  static std::shared_ptr<ProgressHUD> create(const std::shared_ptr<View>& view);

  Mode mode() const { return mode_; }

  void setMode(Mode mode) { mode_ = mode; setNeedsLayout(); }
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  const std::string& detailsLabelText() const { return detailsLabelText_; }
  void setDetailsLabelText(std::string text);

  void show(bool animated);
  void hide(bool animated);
  // Hides after `delay` seconds unless shown again before then.
  void hide(bool animated, double delay);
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
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> detailsLabel_;
  std::string labelText_;
  std::string detailsLabelText_;
};

}  // namespace ui
