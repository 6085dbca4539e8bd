#include "UI/Common/Views/TabrinButton.h"

#include <cmath>

#include "Platform/Graphics/Image.h"

BASE_REGISTER_CLASS(TabrinButton, ui::Button)

namespace {

std::shared_ptr<gfx::Image> tabrinButtonStretched(const std::string& name) {
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  return image->stretchable(std::floor(image->size().width / 2), std::floor(image->size().height / 2));
}

}  // namespace

TabrinButton::TabrinButton() = default;
TabrinButton::TabrinButton(const gfx::Rect& frame, ui::ButtonType type) : ui::Button(frame, type) {}
TabrinButton::~TabrinButton() = default;

std::shared_ptr<TabrinButton> TabrinButton::tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                     const std::string& title,
                                                                     const std::string& backgroundImageName) {
  auto button = base::make<TabrinButton>(frame, ui::ButtonType::RoundedRect);
  button->setBackgroundColor(gfx::Color::clear());
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->setBackgroundImage(tabrinButtonStretched(backgroundImageName), ui::kControlStateNormal);
  button->setBackgroundImage(tabrinButtonStretched(backgroundImageName + "_touch"), ui::kControlStateHighlighted);
  return button;
}

void TabrinButton::setBackgroundColorForState(const gfx::Color& color, unsigned state) {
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
