/*
 * Places the picture and the title independently, each centred in what its own insets leave of the
 * content, and turns the picture to follow the selected state.
 */
#include "UI/Theater/Views/DefinaitonButton.h"

#include <algorithm>
#include <numbers>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(DefinaitonButton, ui::Button)

DefinaitonButton::DefinaitonButton() = default;
DefinaitonButton::DefinaitonButton(const gfx::Rect& frame) : ui::Button(frame) {}
DefinaitonButton::~DefinaitonButton() = default;

// The state is read once, at the call, so the selection has to change first. Calling again in the
// same state aims at the same angle and turns no further.
void DefinaitonButton::rotateImageView() {
  ui::ImageView* arrow = imageView();
  if (!arrow) return;
  const bool open = isSelected();
  ui::View::animate(0.2, [arrow, open] {
    arrow->setTransform(open ? gfx::AffineTransform::makeRotation(-std::numbers::pi / 2) : gfx::AffineTransform());
  });
}

namespace {

// With content 100 x 30 at the origin and a left inset of 60, a 12 x 8 picture lands at (74, 11).
// Insets larger than the content make the area negative, and the size then stops at zero.
gfx::Rect centredIn(const gfx::Rect& content, const gfx::EdgeInsets& insets, gfx::Size size) {
  const gfx::Rect area(content.minX() + insets.left, content.minY() + insets.top,
                       content.width() - insets.left - insets.right, content.height() - insets.top - insets.bottom);
  size.width = std::min(size.width, std::max(0.0, area.width()));
  size.height = std::min(size.height, std::max(0.0, area.height()));
  return gfx::Rect(area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height);
}

}  // namespace

gfx::Rect DefinaitonButton::imageRectForContentRect(const gfx::Rect& contentRect) const {
  const auto image = currentImage();
  return centredIn(contentRect, imageEdgeInsets(), image ? image->size() : gfx::Size());
}

gfx::Rect DefinaitonButton::titleRectForContentRect(const gfx::Rect& contentRect) const {
  gfx::Size size;
  // Measured against the whole content; centredIn then trims the result to the space inside the
  // insets.
  if (auto* label = titleLabel()) size = label->sizeThatFits(contentRect.size);
  return centredIn(contentRect, titleEdgeInsets(), size);
}
