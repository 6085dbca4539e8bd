// The dark circle on a held piece that shows how many copies of it the user holds.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}

class CountCircleBgView : public ui::View {
  BASE_DECLARE_CLASS(CountCircleBgView)

 public:
  CountCircleBgView();
  explicit CountCircleBgView(const gfx::Rect& frame);
  ~CountCircleBgView() override;
  static std::shared_ptr<CountCircleBgView> create(const gfx::Rect& frame);
  void didInit() override;

  const std::shared_ptr<ui::Label>& countLB() const { return countLB_; }
  void setCountLB(std::shared_ptr<ui::Label> label) { countLB_ = std::move(label); }

  void layoutSubviews() override;
  // The ellipse inscribed in the bounds, black at half opacity.
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::shared_ptr<ui::Label> countLB_;
};
