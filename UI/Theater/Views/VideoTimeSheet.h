// The sheet in which a video's start time in the user's channel is chosen, shared by the upload
// form and the my-videos list: the Cancel / Done bar across its top, a date-and-time wheel that
// starts one minute ahead, and under the wheel the day bar with the channel's programmes of the
// wheel's day as taken spans and the video's period as the marker. The screens decide what
// Cancel and Done mean; the sheet keeps the bar in step with the wheel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ActionSheet.h"

namespace ui {
class DatePicker;
}  // namespace ui
class DMSchedule;
class TimeScatterBar;

class VideoTimeSheet : public ui::ActionSheet {
  BASE_DECLARE_CLASS(VideoTimeSheet)

 public:
  // Sixteen line breaks: room for the bar, the wheel and the day bar.
  static constexpr const char* kTitle = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
  static constexpr double kEarliestAhead = 60;  // seconds
  static constexpr double kDayBarGap = 16;
  static constexpr double kDayBarInset = 15;
  static constexpr double kDayBarHeight = 20;
  // The button index the sheet closes with.
  static constexpr int kCloseIndex = 0;

  struct Actions {
    std::function<void()> cancel;
    std::function<void()> done;
    // After the bar followed a user's move of the wheel; the wheel's date.
    std::function<void(double date)> changed;
  };

  VideoTimeSheet();
  ~VideoTimeSheet() override;
  // A sheet whose wheel shows `now` (earliest now + 60 s, no latest) over a bar of `now`'s day.
  // `programmes` are the channel's, `lengthSeconds` the video's length.
  static std::shared_ptr<VideoTimeSheet> create(std::weak_ptr<ui::ActionSheetDelegate> delegate, double now,
                                                std::vector<std::shared_ptr<DMSchedule>> programmes,
                                                double lengthSeconds, Actions actions);

  ui::DatePicker& datePicker() const { return *datePicker_; }
  TimeScatterBar& bar() const { return *bar_; }
  // The day of the month the bar shows, and its taken spans.
  int day() const { return day_; }
  const base::Value& timeBarDic() const { return timeBarDic_; }

  // The bar for a moment: the programmes of its day when that is another day than the one
  // shown, and the marker of the video starting then.
  void showPeriodAt(double date);
  // Closes the sheet held in `sheet` and lets it go (nothing when there is none).
  static void close(std::shared_ptr<VideoTimeSheet>& sheet);

  static constexpr const char* kClashText = "亲,选择的时间段冲突,请重新选择!";
  // The programme a video of `lengthSeconds` starting at `date` would be; null, after the clash
  // toast, when its period overlaps one of `programmes` (touching ends do not overlap).
  static std::shared_ptr<DMSchedule> freePeriod(double date, double lengthSeconds,
                                                const std::vector<std::shared_ptr<DMSchedule>>& programmes);

  // The marker of a video of `lengthSeconds` starting at `date`: {start minute after local
  // midnight: length in minutes}, both "%.0f".
  static base::Value markerData(double date, double lengthSeconds);

 private:
  void build(double now);

  std::vector<std::shared_ptr<DMSchedule>> programmes_;
  double lengthSeconds_ = 0;
  Actions actions_;
  std::shared_ptr<ui::DatePicker> datePicker_;
  std::shared_ptr<TimeScatterBar> bar_;
  int day_ = 0;
  base::Value timeBarDic_;
};
