// ui::ProgressHUD: the progress overlay screens put over their content while they wait for
// the server - a dark rounded square with a spinner, centred in the view it is added to. It
// covers that view whole while shown, so the content under it takes no touches.
//
//   auto hud = ui::ProgressHUD::create(view);   // added to `view`, hidden
//   hud->show(true);                             // fades in over 0.3 s
//   hud->hide(true);                             // fades out, then hidden
//
// A label under the spinner says what is being waited for; in CustomView mode a view of the
// screen's (a check mark, say) stands in place of the spinner.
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
  enum class Mode { Indeterminate, CustomView };
  static constexpr double kFadeDuration = 0.3;
  static constexpr double kSquareSize = 100;

  ProgressHUD();
  explicit ProgressHUD(const gfx::Rect& frame);
  ~ProgressHUD() override;
  // A hidden overlay over `view`'s bounds, added to it (on top of its subviews).
  static std::shared_ptr<ProgressHUD> create(const std::shared_ptr<View>& view);

  Mode mode() const { return mode_; }
  void setMode(Mode mode);
  // "" shows no label; the square widens for a long one.
  const std::string& labelText() const { return labelText_; }
  void setLabelText(std::string text);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);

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
  std::shared_ptr<Label> label_;
  std::string labelText_;
  std::shared_ptr<View> customView_;
};

}  // namespace ui
