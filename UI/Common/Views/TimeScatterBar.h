// A thin bar standing for one day of 1440 minutes: the minutes already taken show as spans in
// one colour, the span under consideration as a marker in another. It shows; it does not test
// for clashes. Time data: start minute as decimal text -> length in minutes.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
}

class TimeScatterBar : public ui::View {
  BASE_DECLARE_CLASS(TimeScatterBar)

 public:
  TimeScatterBar();
  explicit TimeScatterBar(const gfx::Rect& frame);
  ~TimeScatterBar() override;
  static std::shared_ptr<TimeScatterBar> create(const gfx::Rect& frame, const base::Value& inUseData);

  // Removes all spans, then shows the given ones (a newly chosen day).
  void refreshOneDate(const base::Value& data);
  // Adds spans over those shown.
  void setinUseData(const base::Value& data);
  // Moves the marker to the span given (the last key visited wins).
  void setCurrentData(const base::Value& data);
  // Removes every subview but the band and the marker.
  void clearView();

  int maxSpan() const { return maxSpan_; }
  double scale() const { return scale_; }
  ui::View* bgView() const { return bgView_.get(); }
  ui::ImageView* currentView() const { return currentView_.get(); }

 private:
  // The bar's rectangle for a span: x and w truncated to whole points, w at least 1.
  gfx::Rect spanRect(const std::string& start, const base::Value& length) const;

  int maxSpan_ = 1440;
  double scale_ = 0;
  std::shared_ptr<ui::View> bgView_;
  std::shared_ptr<ui::ImageView> currentView_;
};
