#include "UI/Common/Views/TabrinButton.h"

#include "Toolkit/ControlAdditions.h"

BASE_REGISTER_CLASS(TabrinButton, ui::Button)

TabrinButton::TabrinButton() = default;
TabrinButton::TabrinButton(const gfx::Rect& frame, ui::ButtonType type) : ui::Button(frame, type) {}
TabrinButton::~TabrinButton() = default;

std::shared_ptr<TabrinButton> TabrinButton::tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                     const std::string& title,
                                                                     const std::string& backgroundImageName) {
  auto button = base::make<TabrinButton>(frame, ui::ButtonType::RoundedRect);
  ControlAdditions::applyStdButtonStyle(*button, title, backgroundImageName);
  return button;
}

std::shared_ptr<TabrinButton> TabrinButton::create(const gfx::Rect& frame) { return base::make<TabrinButton>(frame); }

void TabrinButton::setBackgroundColor(const gfx::Color& color, unsigned state) {
  colors_[state] = color;
  repaint();
}

std::optional<gfx::Color> TabrinButton::backgroundColorForState(unsigned state) const {
  auto it = colors_.find(state);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

void TabrinButton::stateDidChange() {
  ui::Button::stateDidChange();
  repaint();
}

void TabrinButton::repaint() {
  if (colors_.empty()) return;
  const unsigned now = state();
  const unsigned order[] = {now, now & ui::kControlStateHighlighted, now & ui::kControlStateSelected,
                            now & ui::kControlStateDisabled};
  for (unsigned candidate : order) {
    if (candidate == 0) continue;  // the normal look comes last
    if (auto color = backgroundColorForState(candidate)) {
      setBackgroundColor(*color);
      return;
    }
  }
  if (auto color = backgroundColorForState(ui::kControlStateNormal)) setBackgroundColor(*color);
}
