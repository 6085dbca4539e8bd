// A view that hands every touch reaching it to another view (or to nobody without one).
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class TouchRedirectableView : public ui::View {
  BASE_DECLARE_CLASS(TouchRedirectableView)

 public:
  TouchRedirectableView();
  explicit TouchRedirectableView(const gfx::Rect& frame);
  ~TouchRedirectableView() override;
  static std::shared_ptr<TouchRedirectableView> create(const gfx::Rect& frame = gfx::Rect());

  std::shared_ptr<ui::View> touchReceiver() const { return touchReceiver_.lock(); }
  void setTouchReceiver(std::weak_ptr<ui::View> receiver) { touchReceiver_ = std::move(receiver); }

  // The receiver, wherever in this view the touch lands (null without one).
  ui::View* hitTest(const gfx::Point& point) override;

 private:
  std::weak_ptr<ui::View> touchReceiver_;
};
