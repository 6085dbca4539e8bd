// The player's definition button: a button whose arrow picture turns a quarter turn
// counter-clockwise while its menu is open (selected) and back when it closes.
#pragma once

#include "Platform/Kit/Button.h"

class DefinaitonButton : public ui::Button {
  BASE_DECLARE_CLASS(DefinaitonButton)

 public:
  DefinaitonButton();
  explicit DefinaitonButton(const gfx::Rect& frame);
  ~DefinaitonButton() override;

  // Turns the arrow to match the selected state, in a 0.2-second animation.
  void rotateImageView();

  // The arrow and the title each centred in the content inset by its own edge insets, so the
  // arrow sits in its own place right of the title.
  gfx::Rect imageRectForContentRect(const gfx::Rect& contentRect) const override;
  gfx::Rect titleRectForContentRect(const gfx::Rect& contentRect) const override;
};
