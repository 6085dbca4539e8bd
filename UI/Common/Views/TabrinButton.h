// A button whose background colour follows its state: one colour per state (normal,
// highlighted, selected, disabled), the normal one standing in for a state given none.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"

class TabrinButton : public ui::Button {
  BASE_DECLARE_CLASS(TabrinButton)

 public:
  TabrinButton();
  explicit TabrinButton(const gfx::Rect& frame);
  ~TabrinButton() override;
  static std::shared_ptr<TabrinButton> create(const gfx::Rect& frame = gfx::Rect());

  using ui::Button::setBackgroundColor;
  void setBackgroundColor(const gfx::Color& color, unsigned state);
  // The colour of that state, or nullopt when neither it nor the normal state has one.
  std::optional<gfx::Color> backgroundColorForState(unsigned state) const;

  void setHighlighted(bool highlighted) override;
  void setSelected(bool selected) override;
  void setEnabled(bool enabled) override;

 private:
  void applyStateColor();

  std::map<unsigned, gfx::Color> colors_;
};
