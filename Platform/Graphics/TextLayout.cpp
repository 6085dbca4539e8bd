/*
 * Finds the line at a height, assuming one line height throughout, and leaves drawing to the
 * graphics context.
 */
#include "Platform/Graphics/TextLayout.h"

#include "Platform/Graphics/GraphicsContext.h"

namespace gfx {

int TextLayout::lineIndexAtY(double y) const {
  if (lines_.empty()) return -1;
  if (lineHeight_ <= 0 || y < 0) return 0;
  auto index = static_cast<std::size_t>(y / lineHeight_);
  // Three lines of height 20: y = 75 gives 3, clamped to 2.
  if (index >= lines_.size()) index = lines_.size() - 1;
  return static_cast<int>(index);
}

void TextLayout::draw(GraphicsContext& context, Point origin, const Color& color) const {
  context.drawLayout(*this, origin, color);
}

}  // namespace gfx
