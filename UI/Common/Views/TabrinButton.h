// TabrinButton: a button whose background colour follows its state. One colour is kept per
// state (normal, highlighted, selected, disabled); whenever the button is selected, enabled or
// touched it repaints with the colour of the state it is in now (the exact state first, then
// highlighted, selected and disabled alone, then normal). Without any colour set it leaves its
// background alone, so the standard picture button made here looks as every other one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"

class TabrinButton : public ui::Button {
  BASE_DECLARE_CLASS(TabrinButton)

 public:
  TabrinButton();
  explicit TabrinButton(const gfx::Rect& frame, ui::ButtonType type = ui::ButtonType::Custom);
  ~TabrinButton() override;

  // The standard picture button (white title on the named picture, "<name>_touch" while
  // pressed, both stretched from the middle) as a TabrinButton.
  static std::shared_ptr<TabrinButton> tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                const std::string& title,
                                                                const std::string& backgroundImageName);

  static std::shared_ptr<TabrinButton> create(const gfx::Rect& frame = gfx::Rect());

  using ui::Button::setBackgroundColor;
  void setBackgroundColor(const gfx::Color& color, unsigned state);
  // The colour kept for exactly that state, if any.
  std::optional<gfx::Color> backgroundColorForState(unsigned state) const;

 protected:
  void stateDidChange() override;

 private:
  void repaint();

  std::map<unsigned, gfx::Color> colors_;
};
