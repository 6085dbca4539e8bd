// A background view that reports every touch that begins on it: screens put it behind their
// content to learn of taps on empty space.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Kit/View.h"

class TouchBackgroudView : public ui::View {
  BASE_DECLARE_CLASS(TouchBackgroudView)

 public:
  TouchBackgroudView();
  explicit TouchBackgroudView(const gfx::Rect& frame);
  ~TouchBackgroudView() override;
  static std::shared_ptr<TouchBackgroudView> create(const gfx::Rect& frame = gfx::Rect());

  const std::function<void()>& touchBolck() const { return touchBolck_; }
  void setTouchBolck(std::function<void()> block) { touchBolck_ = std::move(block); }

  void touchesBegan(const ui::TouchSet& touches) override;

 private:
  std::function<void()> touchBolck_;
};
