#include "UI/Theater/Views/DefinaitonButton.h"

#include <numbers>

#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(DefinaitonButton, ui::Button)

DefinaitonButton::DefinaitonButton() = default;
DefinaitonButton::DefinaitonButton(const gfx::Rect& frame) : ui::Button(frame) {}
DefinaitonButton::~DefinaitonButton() = default;

void DefinaitonButton::rotateImageView() {
  ui::ImageView* arrow = imageView();
  if (!arrow) return;
  const bool open = isSelected();
  ui::View::animate(0.2, [arrow, open] {
    arrow->setTransform(open ? gfx::AffineTransform::makeRotation(-std::numbers::pi / 2) : gfx::AffineTransform());
  });
}
