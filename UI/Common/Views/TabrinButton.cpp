/*
 * Wires the button's touch events and its enabled and selected setters to one map of colours by
 * state number. didInit registers the touch handlers, which go through showColorOrNone and so
 * clear the background when nothing is stored. The two setters go through showColorForKey instead,
 * which then leaves the background alone. No record is kept of which colour shows, so the last
 * event to paint wins.
 */
#include "UI/Common/Views/TabrinButton.h"

#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(TabrinButton, ui::Button)

TabrinButton::TabrinButton() = default;
TabrinButton::TabrinButton(const gfx::Rect& frame, ui::ButtonType type) : ui::Button(frame, type) {}
TabrinButton::~TabrinButton() = default;

void TabrinButton::didInit() {
  ui::Button::didInit();
  // This can't move to a constructor: weak_from_this() is empty until a shared_ptr owns the
  // object. Capturing the weak pointer also keeps the handlers from holding the button alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<TabrinButton>(weakSelf.lock())) self->changeToHightlied();
      },
      ui::kControlEventTouchDown);
  addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<TabrinButton>(weakSelf.lock())) self->changeToNormal();
      },
      ui::kControlEventTouchUpInside | ui::kControlEventTouchUpOutside | ui::kControlEventTouchCancel);
}

std::shared_ptr<TabrinButton> TabrinButton::tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                     const std::string& title,
                                                                     const std::string& backgroundImageName) {
  auto button = base::make<TabrinButton>(frame, ui::ButtonType::RoundedRect);
  ControlAdditions::applyStdButtonStyle(*button, title, backgroundImageName);
  return button;
}

std::shared_ptr<TabrinButton> TabrinButton::create(const gfx::Rect& frame) { return base::make<TabrinButton>(frame); }

void TabrinButton::setBackgroundColor(const gfx::Color& color, unsigned state) {
  bgColorMap[state] = color;
  // The match is on the whole number: with the button at 5 (1 + 4), a colour set for 4 is stored
  // but not shown.
  if (state == this->state()) setBackgroundColor(color);
}

std::optional<gfx::Color> TabrinButton::backgroundColorForState(unsigned state) const {
  auto it = bgColorMap.find(state);
  if (it == bgColorMap.end()) return std::nullopt;
  return it->second;
}

// Every assignment repaints, also one that leaves the flag as it was.
void TabrinButton::setEnabled(bool enabled) {
  ui::Button::setEnabled(enabled);
  showColorForKey(enabled ? ui::kControlStateNormal : ui::kControlStateDisabled);
}

void TabrinButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  // The key comes from the argument alone, not from the combined state().
  showColorForKey(selected ? ui::kControlStateSelected : ui::kControlStateNormal);
}

void TabrinButton::changeToHightlied() { showColorOrNone(ui::kControlStateHighlighted); }

void TabrinButton::changeToNormal() { showColorOrNone(ui::kControlStateNormal); }

void TabrinButton::showColorForKey(unsigned key) {
  if (auto color = backgroundColorForState(key)) setBackgroundColor(*color);
}

void TabrinButton::showColorOrNone(unsigned key) {
  setBackgroundColor(backgroundColorForState(key).value_or(gfx::Color::clear()));
}
