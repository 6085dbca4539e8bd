// UICreditsNumberView: the small badge of the credits a post has gained: the credits icon
// followed by the number.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class UICreditsNumberView : public ui::View {
  BASE_DECLARE_CLASS(UICreditsNumberView)

 public:
  UICreditsNumberView();
  UICreditsNumberView(const gfx::Rect& frame, int number);
  ~UICreditsNumberView() override;

  // The frame's origin is not kept: the badge sits at (0, 0), as wide as icon and number.
  static std::shared_ptr<UICreditsNumberView> create(const gfx::Rect& frame, int number);
  void didInit() override;

  void setCredits(int credits);
  ui::Label& label() const { return *label_; }

 private:
  int number_ = 0;
  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Label> label_;
};
