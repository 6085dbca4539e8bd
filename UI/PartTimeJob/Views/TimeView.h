// The date block over a job offer's timeline, loaded by its layout name "TimeView": a small
// white card holding the month (tag 1), the day (tag 2) and the time of day (tag 3). The card
// sits over the timeline's line, so the line seems to start from it. Its texts and colours are
// the detail page's to set.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class TimeView : public ui::View {
  BASE_DECLARE_CLASS(TimeView)

 public:
  static constexpr const char* kInterfaceName = "TimeView";
  static constexpr int kMonthTag = 1;
  static constexpr int kDayTag = 2;
  static constexpr int kTimeTag = 3;
  static constexpr double kWidth = 80;
  static constexpr double kHeight = 56;

  TimeView();
  ~TimeView() override;

  // A fresh block from the layout registry (null when the layout is missing).
  static std::shared_ptr<TimeView> load();
};
