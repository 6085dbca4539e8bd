#include "Platform/Kit/DatePicker.h"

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

constexpr int kFields = 3;
constexpr double kArrowHeight = 44;

}  // namespace

DatePicker::DatePicker() = default;
DatePicker::DatePicker(const gfx::Rect& frame) : Control(frame) {}
DatePicker::~DatePicker() = default;

std::shared_ptr<DatePicker> DatePicker::create(const gfx::Rect& frame) { return base::make<DatePicker>(frame); }

void DatePicker::didInit() {
  Control::didInit();
  setBackgroundColor(gfx::Color::white());
  date_ = base::Clock::now();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < kFields; ++i) {
    auto label = Label::create();
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::boldSystemFont(20));
    addSubview(label);
    labels_.push_back(label);
    for (bool forward : {false, true}) {
      auto arrow = Button::create(ButtonType::Custom);
      arrow->setTitle(forward ? "▼" : "▲", kControlStateNormal);
      arrow->setTitleColor(gfx::Color::fromWhite(0.45), kControlStateNormal);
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
  const double column = b.width() / kFields;
  for (int i = 0; i < kFields; ++i) {
    const double x = column * i;
    backArrows_[i]->setFrame(gfx::Rect(x, 0, column, kArrowHeight));
    labels_[i]->setFrame(gfx::Rect(x, kArrowHeight, column, b.height() - 2 * kArrowHeight));
    forwardArrows_[i]->setFrame(gfx::Rect(x, b.height() - kArrowHeight, column, kArrowHeight));
  }
}

gfx::Size DatePicker::sizeThatFits(const gfx::Size&) const { return gfx::Size(kWidth, kHeight); }

void DatePicker::setDate(double secondsSince1970) {
  date_ = secondsSince1970;
  refresh();
}

void DatePicker::step(Field field, int steps) {
  base::Calendar calendar;
  base::DateComponents c = calendar.components(date_);
  if (field == Field::Year) c.year += steps;
  if (field == Field::Month) c.month += steps;
  if (field == Field::Day) c.day += steps;
  auto moved = calendar.dateFromComponents(c);
  if (!moved) return;
  date_ = *moved;
  refresh();
  sendActionsForControlEvents(kControlEventValueChanged);
}

std::string DatePicker::textOf(Field field) const {
  const base::DateComponents c = base::Calendar().components(date_);
  switch (field) {
    case Field::Year:
      return base::format("%d", c.year);
    case Field::Month:
      return base::format("%d月", c.month);
    case Field::Day:
      return base::format("%d日", c.day);
  }
  return {};
}

Button& DatePicker::arrow(Field field, bool forward) {
  return *(forward ? forwardArrows_ : backArrows_)[static_cast<int>(field)];
}

void DatePicker::refresh() {
  for (int i = 0; i < kFields; ++i) {
    if (i < static_cast<int>(labels_.size())) labels_[i]->setText(textOf(static_cast<Field>(i)));
  }
}

}  // namespace ui
