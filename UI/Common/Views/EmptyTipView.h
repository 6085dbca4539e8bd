// The tip an empty list shows in place of its rows: a few lines of text over a button that the
// owner titles and targets, with an optional thin line along its top.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class EmptyTipView : public ui::View {
  BASE_DECLARE_CLASS(EmptyTipView)

 public:
  static constexpr double kViewHeight = 150;

  EmptyTipView();
  explicit EmptyTipView(const gfx::Rect& frame);
  ~EmptyTipView() override;
  void didInit() override;
  static std::shared_ptr<EmptyTipView> create(const gfx::Rect& frame);

  static double viewHeight() { return kViewHeight; }
  ui::Label& label() const { return *label_; }
  ui::Button& btn() const { return *btn_; }
  void showTopLine(bool show);
  bool topLineShown() const;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::Button> btn_;
  std::shared_ptr<ui::View> topLine_;
};
