// PrivScrollView: the photo page's zooming scroll view. It keeps the zoomed view centred
// while it is smaller than the bounds, and hands every ended touch to its touch receiver (the
// page), whose tap counting then sees taps on the picture.
#pragma once

#include <memory>

#include "Platform/Kit/ScrollView.h"

class PrivScrollView : public ui::ScrollView {
  BASE_DECLARE_CLASS(PrivScrollView)

 public:
  PrivScrollView();
  explicit PrivScrollView(const gfx::Rect& frame);
  ~PrivScrollView() override;

  ui::View* touchReceiver() const { return touchReceiver_.lock().get(); }
  void setTouchReceiver(const std::shared_ptr<ui::View>& receiver) { touchReceiver_ = receiver; }

  void touchesEnded(const ui::TouchSet& touches) override;
  void layoutSubviews() override;

 private:
  std::weak_ptr<ui::View> touchReceiver_;
};
