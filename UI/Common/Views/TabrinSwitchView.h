// A picture that flips between its two looks (image off, highlighted image on) on every tap
// and then runs its action with the switch.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Kit/ImageView.h"

class TabrinSwitchView : public ui::ImageView {
  BASE_DECLARE_CLASS(TabrinSwitchView)

 public:
  using Action = std::function<void(TabrinSwitchView& view)>;

  TabrinSwitchView();
  explicit TabrinSwitchView(const gfx::Rect& frame);
  ~TabrinSwitchView() override;
  // `action` runs after each flip while `target` lives (none: the switch only flips).
  static std::shared_ptr<TabrinSwitchView> createWithTarget(std::weak_ptr<const void> target,
                                                            Action action);

  bool on() const { return on_; }
  // Shows the matching look; the action is not run.
  void setOn(bool on);
  bool canBecomeFirstResponder() const override { return true; }

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

 private:
  bool on_ = false;
  std::weak_ptr<const void> target_;
  Action action_;
};
