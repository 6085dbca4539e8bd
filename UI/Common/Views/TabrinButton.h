// TabrinButton: a button whose background colour follows its control state. The owner keeps
// one colour per state number (0 normal, 1 highlighted, 2 disabled, 4 selected, or any exact
// combination); the button then repaints itself on its own events:
//   - touch-down shows the highlighted colour (none stored: no background colour);
//   - touch-up inside or outside and a cancelled touch show the normal colour (none stored: no
//     background colour), whatever the enabled or selected state is;
//   - becoming enabled / disabled shows the colour kept for 0 / 2, becoming selected /
//     deselected the one kept for 4 / 0; without such a colour the background stays;
//   - a colour set for the state the button is in shows at once.
// A button given no colour never touches its background, so the standard picture button made
// here looks as every other one.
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
  void didInit() override;

  // The standard picture button (white title on the named picture, "<name>_touch" while
  // pressed, both stretched from the middle) as a TabrinButton.
  static std::shared_ptr<TabrinButton> tabrinStdButtonWithFrame(const gfx::Rect& frame,
                                                                const std::string& title,
                                                                const std::string& backgroundImageName);

  static std::shared_ptr<TabrinButton> create(const gfx::Rect& frame = gfx::Rect());

  using ui::Button::setBackgroundColor;
  void setBackgroundColor(const gfx::Color& color, unsigned state);
  // The colour kept for exactly that state number, if any.
  std::optional<gfx::Color> backgroundColorForState(unsigned state) const;

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;

  void changeToHightlied();
  void changeToNormal();

 private:
  // Shows the colour kept under `key`; leaves the background alone when there is none.
  void showColorForKey(unsigned key);
  // Shows the colour kept under `key`, or no background colour when there is none.
  void showColorOrNone(unsigned key);

  std::map<unsigned, gfx::Color> bgColorMap;
};
