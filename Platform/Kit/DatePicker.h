// ui::DatePicker: picks an instant in the device's time zone, in one of two modes.
//
// The date mode (the default) picks a calendar day: three columns show the year, the month and
// the day; the arrow above a column goes one back, the one below one forward (a day past the
// month's end rolls into the next month, as the phone's wheels do). The picker keeps the time
// of day of the date it was given.
//
// The date-and-time mode is a wheel (ui::PickerView) of three columns: the day ("5月20日 周二",
// "今天" for the current day), the hour ("00".."23") and the minute ("00".."59"). Arrows and
// drags move a column as on any wheel; the seconds of the date are kept. The day column covers
// a year either side of the date shown (from the minimum's day when that is later).
//
// A minimum and a maximum date bound what the user can reach, in both modes: a move past a
// bound stops at the bound, and setDate() shows the bound instead of a date beyond it. Every
// change the user makes sends kControlEventValueChanged; setDate() and the bounds send
// nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/Control.h"
#include "Platform/Kit/PickerView.h"

namespace ui {

class Button;
class Label;

class DatePicker : public Control, public PickerViewDataSource, public PickerViewDelegate {
  BASE_DECLARE_CLASS(DatePicker)

 public:
  enum class Mode { Date, DateAndTime };
  // Year, Month and Day are the date mode's columns; Day, Hour and Minute the date-and-time
  // mode's (Year and Month step the date there too, without a column of their own).
  enum class Field { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4 };
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 216;
  // Days the date-and-time wheel offers before and after the day it was set to.
  static constexpr int kDaysAround = 365;
  static constexpr double kDayColumnWidth = 150;

  DatePicker();
  explicit DatePicker(const gfx::Rect& frame);
  ~DatePicker() override;
  static std::shared_ptr<DatePicker> create(const gfx::Rect& frame = gfx::Rect(0, 0, kWidth, kHeight));

  void didInit() override;
  void layoutSubviews() override;
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

  Mode datePickerMode() const { return mode_; }
  void setDatePickerMode(Mode mode);

  // Seconds since 1970.
  double date() const { return date_; }
  void setDate(double secondsSince1970);
  const std::optional<double>& minimumDate() const { return minimumDate_; }
  void setMinimumDate(std::optional<double> secondsSince1970);
  const std::optional<double>& maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<double> secondsSince1970);

  // What the arrows do: moves the field by `steps` (within the bounds) and, when the date
  // changed, sends kControlEventValueChanged.
  void step(Field field, int steps);
  // The column's text ("2014", "5月", "20日"; "5月20日 周二" or "今天", "08", "05").
  std::string textOf(Field field) const;
  // The date mode's arrows (the wheel's in the date-and-time mode).
  Button& arrow(Field field, bool forward);
  // The date-and-time mode's wheel (null in the date mode).
  PickerView* wheel() const { return wheel_.get(); }

  // ui::PickerViewDataSource / ui::PickerViewDelegate (the date-and-time wheel)
  int numberOfComponentsInPickerView(PickerView& picker) override;
  int numberOfRowsInComponent(PickerView& picker, int component) override;
  double widthForComponent(PickerView& picker, int component) override;
  std::string titleForRow(PickerView& picker, int row, int component) override;
  void didSelectRow(PickerView& picker, int row, int component) override;

 private:
  double bounded(double date) const;
  // A user's move to `date`: bounded, shown, and told when it changed.
  void moveTo(double date);
  void refresh();
  // The wheel's first day (local midnight) and the rows that show date_.
  void anchorWheel();
  void selectWheelRows();
  std::string dayTitle(double midnight) const;
  int wheelColumnOf(Field field) const;

  Mode mode_ = Mode::Date;
  double date_ = 0;
  std::optional<double> minimumDate_;
  std::optional<double> maximumDate_;
  std::vector<std::shared_ptr<Label>> labels_;
  std::vector<std::shared_ptr<Button>> backArrows_;
  std::vector<std::shared_ptr<Button>> forwardArrows_;
  std::shared_ptr<PickerView> wheel_;
  double firstDay_ = 0;  // local midnight of the wheel's row 0
  int dayRows_ = 0;
};

}  // namespace ui
