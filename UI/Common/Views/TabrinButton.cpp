#include "UI/Common/Views/TabrinButton.h"

BASE_REGISTER_CLASS(TabrinButton, ui::Button)

TabrinButton::TabrinButton() = default;
TabrinButton::TabrinButton(const gfx::Rect& frame) : ui::Button(frame) {}
TabrinButton::~TabrinButton() = default;

std::shared_ptr<TabrinButton> TabrinButton::create(const gfx::Rect& frame) { return base::make<TabrinButton>(frame); }

void TabrinButton::setBackgroundColor(const gfx::Color& color, unsigned state) {
  colors_[state] = color;
  applyStateColor();
}

std::optional<gfx::Color> TabrinButton::backgroundColorForState(unsigned state) const {
  if (auto it = colors_.find(state); it != colors_.end()) return it->second;
  // A pressed selected button looks pressed; a selected or disabled one without its own
  // colour keeps the normal one.
  if (state & ui::kControlStateHighlighted) {
    if (auto it = colors_.find(ui::kControlStateHighlighted); it != colors_.end()) return it->second;
  }
  if (auto it = colors_.find(ui::kControlStateNormal); it != colors_.end()) return it->second;
  return std::nullopt;
}

void TabrinButton::setHighlighted(bool highlighted) {
  ui::Button::setHighlighted(highlighted);
  applyStateColor();
}

void TabrinButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  applyStateColor();
}

void TabrinButton::setEnabled(bool enabled) {
  ui::Button::setEnabled(enabled);
  applyStateColor();
}

void TabrinButton::applyStateColor() {
  if (auto color = backgroundColorForState(state())) ui::Button::setBackgroundColor(*color);
}
