/*
 * Puts a toolbar, a date wheel and a day bar together in an action sheet and redraws the bar as
 * the wheel moves. create stores the programmes, the length and the callbacks, and only then calls
 * build, which reads them. Each move of the wheel passes through showPeriodAt before the screen's
 * own callback hears of it. The static helpers hold the arithmetic: markerData turns a start and a
 * length into minutes of the day, and freePeriod tests a chosen period against the programmes.
 */
#include "UI/Theater/Views/VideoTimeSheet.h"

#include <cmath>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/DatePicker.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TimeScatterBar.h"

BASE_REGISTER_CLASS(VideoTimeSheet, ui::ActionSheet)

VideoTimeSheet::VideoTimeSheet() { setTitle(kTitle); }
VideoTimeSheet::~VideoTimeSheet() = default;

std::shared_ptr<VideoTimeSheet> VideoTimeSheet::create(std::weak_ptr<ui::ActionSheetDelegate> delegate, double now,
                                                       std::vector<std::shared_ptr<DMSchedule>> programmes,
                                                       double lengthSeconds, Actions actions) {
  // The sheet has to be owned by a shared_ptr before build runs, because build calls
  // shared_from_this; the constructor could not do this work.
  auto sheet = base::make<VideoTimeSheet>();
  sheet->setDelegate(std::move(delegate));
  sheet->programmes_ = std::move(programmes);
  sheet->lengthSeconds_ = lengthSeconds;
  sheet->actions_ = std::move(actions);
  sheet->build(now);
  return sheet;
}

void VideoTimeSheet::build(double now) {
  // The sheet keeps these handlers, directly or through its wheel, so they hold it weakly to avoid
  // a cycle.
  std::weak_ptr<VideoTimeSheet> weakSelf = std::static_pointer_cast<VideoTimeSheet>(shared_from_this());
  setCancelDoneToolbar(
      [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->actions_.cancel) self->actions_.cancel();
      },
      [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->actions_.done) self->actions_.done();
      });

  datePicker_ = ui::DatePicker::create(gfx::Rect());
  datePicker_->setDatePickerMode(ui::DatePicker::Mode::DateAndTime);
  datePicker_->setDate(now);
  datePicker_->setMaximumDate(std::nullopt);
  datePicker_->setMinimumDate(now + kEarliestAhead);
  // The wheel decides its own size, and the day bar is then placed from the wheel's frame, so the
  // wheel must be laid out first.
  const gfx::Size fits = datePicker_->sizeThatFits(gfx::Size());
  datePicker_->setFrame(gfx::Rect(0, kToolbarHeight, fits.width, fits.height));
  datePicker_->addTarget(weakSelf, [weakSelf](ui::Control& control) {
    auto self = weakSelf.lock();
    if (!self) return;
    const double date = static_cast<ui::DatePicker&>(control).date();
    self->showPeriodAt(date);
    if (self->actions_.changed) self->actions_.changed(date);
  }, ui::kControlEventValueChanged);
  addAccessoryView(datePicker_);

  // The bar opens on the day of `now` with that day's programmes; it is redrawn only for a move
  // to another day.
  day_ = DateExtends::getDay(now);
  timeBarDic_ = DMSchedule::convertToTimeBarData(programmes_, base::Value::date(now));
  const gfx::Rect wheel = datePicker_->frame();
  // Under a wheel 320 wide the bar is 320 - 2 * 15 = 290 wide and starts 16 points below it.
  bar_ = TimeScatterBar::create(gfx::Rect(kDayBarInset, wheel.maxY() + kDayBarGap, wheel.width() - 2 * kDayBarInset,
                                          kDayBarHeight),
                                timeBarDic_);
  bar_->setBackgroundColor(gfx::Color::clear());
  bar_->setCurrentData(markerData(now, lengthSeconds_));
  addAccessoryView(bar_);
}

void VideoTimeSheet::showPeriodAt(double date) {
  const int day = DateExtends::getDay(date);
  if (day != day_) {
    day_ = day;
    timeBarDic_ = DMSchedule::convertToTimeBarData(programmes_, base::Value::date(date));
    bar_->refreshOneDate(timeBarDic_);
  }
  // Set on every call, as the start also moves within a day, and after the refresh, so that the
  // marker goes onto the new day's spans.
  bar_->setCurrentData(markerData(date, lengthSeconds_));
}

// Takes the caller's own pointer by reference so that it is null afterwards, and a second call
// does nothing.
void VideoTimeSheet::close(std::shared_ptr<VideoTimeSheet>& sheet) {
  if (!sheet) return;
  sheet->dismissWithClickedButtonIndex(kCloseIndex, true);
  sheet.reset();
}

std::shared_ptr<DMSchedule> VideoTimeSheet::freePeriod(double date, double lengthSeconds,
                                                       const std::vector<std::shared_ptr<DMSchedule>>& programmes) {
  auto candidate = base::make<DMSchedule>();
  const double startMs = date * 1000;
  // "%.0f" writes whole milliseconds without an exponent. A date of 1000 with a length of 90 gives
  // "1000000" and "1090000".
  candidate->start_time = base::format("%.0f", startMs);
  candidate->end_time = base::format("%.0f", startMs + lengthSeconds * 1000);
  // The candidate is only compared with the programmes and not added to them; storing it is up to
  // the caller.
  if (candidate->isAvalidScheduleTime(programmes)) return candidate;
  ResourceHandler::showToast(kClashText);
  return nullptr;
}

base::Value VideoTimeSheet::markerData(double date, double lengthSeconds) {
  // The date's parts are whole seconds, so midnight is worked out from the floored date, while
  // start below keeps the fraction. For 14:30:30 start is 52230 seconds, or 870.5 minutes, and a
  // length of 5400 gives "90".
  const double whole = std::floor(date);
  const base::DateComponents c = DateExtends::dateComponents(whole);
  const double midnight = whole - c.hour * 3600.0 - c.minute * 60.0 - c.second;
  double start = date - midnight;
  // A start exactly at midnight also takes the other branch: it is logged, stays 0 and gives the
  // key "0".
  if (start > 0) {
    start /= 60;
  } else {
    TLOG_TRACE("worry!!");
  }
  return base::Value::dictionary(
      {{base::format("%.0f", start), base::Value(base::format("%.0f", lengthSeconds / 60))}});
}
