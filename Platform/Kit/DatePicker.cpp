/*
 * Keeps one instant, `date_`, shows it through labels with arrows or through a wheel, and turns
 * input from either back into a new instant. User moves end in moveTo(), which bounds the date,
 * refreshes the display and only then reports a change; the setters bound and refresh without
 * reporting. Wheel rows count days from `firstDay_`, so anchorWheel() has to set that origin
 * before refresh() selects rows. In the wheel mode, step() on a wheel field moves the wheel, and
 * the date follows through didSelectRow().
 */
#include "Platform/Kit/DatePicker.h"

#include <algorithm>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_CLASS(DatePicker, Control)

namespace {

constexpr int kDateFields = 3;
constexpr double kDateArrowHeight = 44;
// The date-and-time wheel's columns.
constexpr int kDayColumn = 0;
constexpr int kHourColumn = 1;
constexpr int kMinuteColumn = 2;
constexpr int kWheelColumns = 3;
// Indexed by weekday minus one, so Sunday comes first.
constexpr const char* kWeekdayNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

// Local midnight `days` calendar days after the midnight `from` (a day may not be 86 400 s).
double addDays(const base::Calendar& calendar, double from, int days) {
  base::DateComponents c = calendar.components(from);
  // The day may leave its month here (20 + 365 = 385); dateFromComponents() turns it into a real
  // date. The 86 400 s step is only the fallback for when the calendar gives no date.
  c.day += days;
  c.hour = c.minute = c.second = c.millisecond = 0;
  return calendar.dateFromComponents(c).value_or(from + days * 86400.0);
}

}  // namespace

DatePicker::DatePicker() = default;
DatePicker::DatePicker(const gfx::Rect& frame) : Control(frame) {}
DatePicker::~DatePicker() = default;

std::shared_ptr<DatePicker> DatePicker::create(const gfx::Rect& frame) { return base::make<DatePicker>(frame); }

// The subviews are built here and not in the constructors because weak_from_this() yields a usable
// reference only once a shared_ptr owns the picker.
void DatePicker::didInit() {
  Control::didInit();
  setBackgroundColor(gfx::Color::white());
  date_ = base::Clock::now();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < kDateFields; ++i) {
    auto label = Label::create();
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::boldSystemFont(20));
    addSubview(label);
    labels_.push_back(label);
    for (bool forward : {false, true}) {
      auto arrow = Button::create(ButtonType::Custom);
      arrow->setTitle(forward ? "▼" : "▲", kControlStateNormal);
      arrow->setTitleColor(gfx::Color::fromWhite(0.45), kControlStateNormal);
      // The closure holds the picker weakly: the picker owns the arrow, so a strong reference kept
      // by the arrow would be a cycle and neither would be freed.
      arrow->addTarget(weakSelf, [weakSelf, i, forward](Control&) {
        if (auto self = std::static_pointer_cast<DatePicker>(weakSelf.lock())) self->step(static_cast<Field>(i), forward ? 1 : -1);
      }, kControlEventTouchUpInside);
      addSubview(arrow);
      (forward ? forwardArrows_ : backArrows_).push_back(arrow);
    }
  }
  refresh();
}

void DatePicker::layoutSubviews() {
  Control::layoutSubviews();
  const gfx::Rect b = bounds();
  if (wheel_) wheel_->setFrame(b);
  // At the default 320 x 216 each column is about 106.7 wide, and its label gets 216 - 2 * 44 =
  // 128 of height between the two arrows.
  const double column = b.width() / kDateFields;
  for (int i = 0; i < kDateFields; ++i) {
    const double x = column * i;
    backArrows_[i]->setFrame(gfx::Rect(x, 0, column, kDateArrowHeight));
    labels_[i]->setFrame(gfx::Rect(x, kDateArrowHeight, column, b.height() - 2 * kDateArrowHeight));
    forwardArrows_[i]->setFrame(gfx::Rect(x, b.height() - kDateArrowHeight, column, kDateArrowHeight));
  }
}

gfx::Size DatePicker::sizeThatFits(const gfx::Size&) const { return gfx::Size(kWidth, kHeight); }

// `mode_` is set first because anchorWheel() and refresh() both read it. The wheel is built on the
// first switch to the wheel mode, then only hidden and shown again.
void DatePicker::setDatePickerMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  const bool dateMode = mode == Mode::Date;
  for (const auto& label : labels_) label->setHidden(!dateMode);
  for (const auto& arrow : backArrows_) arrow->setHidden(!dateMode);
  for (const auto& arrow : forwardArrows_) arrow->setHidden(!dateMode);
  if (!dateMode && !wheel_) {
    wheel_ = PickerView::create(bounds());
    wheel_->setShowsSelectionIndicator(true);
    auto self = std::static_pointer_cast<DatePicker>(shared_from_this());
    // The wheel is owned by the picker, so it gets the picker back as weak pointers.
    wheel_->setDataSource(std::weak_ptr<PickerViewDataSource>(self));
    wheel_->setDelegate(std::weak_ptr<PickerViewDelegate>(self));
    addSubview(wheel_);
  }
  if (wheel_) wheel_->setHidden(dateMode);
  // Until this runs for a new wheel, `firstDay_` and `dayRows_` are still 0, and refresh() would
  // have no valid origin to select from.
  anchorWheel();
  refresh();
  setNeedsLayout();
}

void DatePicker::setDate(double secondsSince1970) {
  date_ = bounded(secondsSince1970);
  // Centres the day rows on the new date, so the range follows setDate(), whereas a user's move
  // leaves it in place while the date stays inside it.
  anchorWheel();
  refresh();
}

void DatePicker::setMinimumDate(std::optional<double> secondsSince1970) {
  minimumDate_ = secondsSince1970;
  date_ = bounded(date_);
  // Needed even if the date did not change: the bound also cuts the day rows that the wheel
  // offers.
  anchorWheel();
  refresh();
}

void DatePicker::setMaximumDate(std::optional<double> secondsSince1970) {
  maximumDate_ = secondsSince1970;
  date_ = bounded(date_);
  anchorWheel();
  refresh();
}

// The minimum is applied last, so it wins if the bounds cross: with minimum 100 and maximum 50, a
// date of 70 becomes 50 and then 100.
double DatePicker::bounded(double date) const {
  if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
  if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
  return date;
}

void DatePicker::moveTo(double date) {
  const double previous = date_;
  date_ = bounded(date);
  refresh();  // a move past a bound springs back to it on the wheel
  // Sent after the refresh, so a handler finds the date and the display already in agreement. The
  // comparison is with the bounded date: pushing further at a bound sends nothing.
  if (date_ != previous) sendActionsForControlEvents(kControlEventValueChanged);
}

int DatePicker::wheelColumnOf(Field field) const {
  switch (field) {
    case Field::Hour:
      return kHourColumn;
    case Field::Minute:
      return kMinuteColumn;
    // Year and Month have no column, so arrow() returns the day column's arrows for them. step()
    // never gets here with those two; it changes the date directly.
    default:
      return kDayColumn;
  }
}

void DatePicker::step(Field field, int steps) {
  const bool wheelField = field == Field::Day || field == Field::Hour || field == Field::Minute;
  if (mode_ == Mode::DateAndTime && wheelField && wheel_) {
    wheel_->step(wheelColumnOf(field), steps);  // comes back through didSelectRow
    return;
  }
  base::Calendar calendar;
  // Only the stepped component changes and the rest carry over, seconds included. One day after 31
  // January is asked for as day 32, which the calendar rolls to 1 February.
  base::DateComponents c = calendar.components(date_);
  if (field == Field::Year) c.year += steps;
  if (field == Field::Month) c.month += steps;
  if (field == Field::Day) c.day += steps;
  if (field == Field::Hour) c.hour += steps;
  if (field == Field::Minute) c.minute += steps;
  auto moved = calendar.dateFromComponents(c);
  if (!moved) return;
  moveTo(*moved);
}

std::string DatePicker::dayTitle(double midnight) const {
  base::Calendar calendar;
  if (calendar.isToday(midnight, base::Clock::now())) return "今天";
  const base::DateComponents c = calendar.components(midnight);
  // Weekdays run from 1 to 7; the clamp keeps the index inside the seven names whatever the
  // calendar returns.
  const int weekday = std::clamp(c.weekday, 1, 7);
  return base::format("%d月%d日 %s", c.month, c.day, kWeekdayNames[weekday - 1]);
}

std::string DatePicker::textOf(Field field) const {
  base::Calendar calendar;
  const base::DateComponents c = calendar.components(date_);
  switch (field) {
    case Field::Year:
      return base::format("%d", c.year);
    case Field::Month:
      return base::format("%d月", c.month);
    case Field::Day:
      return mode_ == Mode::DateAndTime ? dayTitle(calendar.startOfDay(date_)) : base::format("%d日", c.day);
    case Field::Hour:
      return base::format("%02d", c.hour);
    case Field::Minute:
      return base::format("%02d", c.minute);
  }
  return {};
}

Button& DatePicker::arrow(Field field, bool forward) {
  if (mode_ == Mode::DateAndTime && wheel_) return wheel_->arrow(wheelColumnOf(field), forward);
  // The date mode has three columns, so Hour (3) and Minute (4) are clamped to 2 and give the
  // day's arrows.
  const int column = std::clamp(static_cast<int>(field), 0, kDateFields - 1);
  return *(forward ? forwardArrows_ : backArrows_)[static_cast<std::size_t>(column)];
}

// Sets the range of the day column around the day of `date_`, which the local `today` holds,
// whatever the current day is. Without bounds that is 365 + 1 + 365 = 731 rows; with a minimum 10
// days earlier it is 10 + 1 + 365 = 376. At least one row remains even if the bounds cross.
void DatePicker::anchorWheel() {
  if (mode_ != Mode::DateAndTime) return;
  base::Calendar calendar;
  const double today = calendar.startOfDay(date_);
  double first = addDays(calendar, today, -kDaysAround);
  double last = addDays(calendar, today, kDaysAround);
  if (minimumDate_) first = std::max(first, calendar.startOfDay(*minimumDate_));
  if (maximumDate_) last = std::min(last, calendar.startOfDay(*maximumDate_));
  firstDay_ = first;
  dayRows_ = std::max(1, calendar.daysBetween(first, last) + 1);
  if (wheel_) wheel_->reloadAllComponents();
}

// Call only in the date-and-time mode: anchorWheel() does nothing in the other, and the retry
// below depends on it moving the range.
void DatePicker::selectWheelRows() {
  if (!wheel_) return;
  base::Calendar calendar;
  const int dayRow = calendar.daysBetween(firstDay_, date_);
  // A Year or Month step can leave the range. Two years ahead of the centre row 365 is about row
  // 1095 of 731; after anchoring again, the second pass finds the date inside.
  if (dayRow < 0 || dayRow >= dayRows_) {
    anchorWheel();
    selectWheelRows();
    return;
  }
  const base::DateComponents c = calendar.components(date_);
  wheel_->selectRow(dayRow, kDayColumn, false);
  wheel_->selectRow(c.hour, kHourColumn, false);
  wheel_->selectRow(c.minute, kMinuteColumn, false);
}

void DatePicker::refresh() {
  for (int i = 0; i < kDateFields; ++i) {
    // The size check lets this run before didInit() has filled the labels.
    if (i < static_cast<int>(labels_.size())) labels_[i]->setText(textOf(static_cast<Field>(i)));
  }
  if (mode_ == Mode::DateAndTime) selectWheelRows();
}

// ---- the date-and-time wheel ----

int DatePicker::numberOfComponentsInPickerView(PickerView&) { return kWheelColumns; }

// Hour and minute rows start at 0, so a row number is the value itself; selectWheelRows() and
// didSelectRow() rely on that.
int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
  switch (component) {
    case kDayColumn:
      return dayRows_;
    case kHourColumn:
      return 24;
    case kMinuteColumn:
      return 60;
  }
  return 0;
}

double DatePicker::widthForComponent(PickerView&, int component) {
  return component == kDayColumn ? kDayColumnWidth : 0;
}

std::string DatePicker::titleForRow(PickerView&, int row, int component) {
  if (component == kDayColumn) return dayTitle(addDays(base::Calendar(), firstDay_, row));
  return base::format("%02d", row);
}

// The row and column passed in are ignored: the date is rebuilt from all three columns as they
// stand. The lower limits turn a negative row into 0, and the inner max keeps the clamp's range
// valid while there are no day rows.
void DatePicker::didSelectRow(PickerView& picker, int, int) {
  base::Calendar calendar;
  const int dayRow = std::clamp(picker.selectedRowInComponent(kDayColumn), 0, std::max(0, dayRows_ - 1));
  base::DateComponents c = calendar.components(addDays(calendar, firstDay_, dayRow));
  const base::DateComponents now = calendar.components(date_);
  c.hour = std::max(0, picker.selectedRowInComponent(kHourColumn));
  c.minute = std::max(0, picker.selectedRowInComponent(kMinuteColumn));
  // The wheel has no column for these, so they come from the current date: 08:05:42 moved one hour
  // on becomes 09:05:42.
  c.second = now.second;
  c.millisecond = now.millisecond;
  auto moved = calendar.dateFromComponents(c);
  if (!moved) return;
  moveTo(*moved);
}

}  // namespace ui
