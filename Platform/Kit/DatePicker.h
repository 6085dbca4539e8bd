// ui::DatePicker: picks a calendar day (the date mode) in the device's time zone. Three
// columns show the year, the month and the day; the arrow above a column goes one back, the
// one below one forward (a day past the month's end rolls into the next month, as the phone's
// wheels do). Every change the user makes sends kControlEventValueChanged; setDate() sends
// nothing. The picker keeps the time of day of the date it was given.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/Control.h"

namespace ui {

class Button;
class Label;

class DatePicker : public Control {
  BASE_DECLARE_CLASS(DatePicker)

 public:
  enum class Field { Year = 0, Month = 1, Day = 2 };
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 216;

  DatePicker();
  explicit DatePicker(const gfx::Rect& frame);
  ~DatePicker() override;
  static std::shared_ptr<DatePicker> create(const gfx::Rect& frame = gfx::Rect(0, 0, kWidth, kHeight));

  void didInit() override;
  void layoutSubviews() override;
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

  // Seconds since 1970.
  double date() const { return date_; }
  void setDate(double secondsSince1970);

  // What the arrows do: moves the field by `steps` and sends kControlEventValueChanged.
  void step(Field field, int steps);
  // The column's text ("2014", "5月", "20日").
  std::string textOf(Field field) const;
  Button& arrow(Field field, bool forward);

 private:
  void refresh();

  double date_ = 0;
  std::vector<std::shared_ptr<Label>> labels_;
  std::vector<std::shared_ptr<Button>> backArrows_;
  std::vector<std::shared_ptr<Button>> forwardArrows_;
};

}  // namespace ui
