/*
 * Holds what a bar item shows, and settles the switch to a text item and the fallback font.
 */
#include "UI/Common/Views/TabrinBarItem.h"

#include "Platform/Graphics/Image.h"

BASE_REGISTER_CLASS(TabrinBarItem, base::Object)

TabrinBarItem::TabrinBarItem() = default;
TabrinBarItem::~TabrinBarItem() = default;

void TabrinBarItem::setItemTitle(const std::string& title) {
  title_ = title;
  // Drops a picture set earlier, so the item has only its title.
  image_ = nullptr;
  highlightedImage_ = gfx::Image::named("navibar_item_bg_touch");
}

gfx::Font TabrinBarItem::font() const {
  return font_ ? *font_ : gfx::Font::fontWithName("Arial", 15);
}
