/*
 * Gives items the action style and loads their picture pair from one base name: "navibar_back"
 * also brings "navibar_back_touch" for the pressed state.
 */
#include "UI/Common/Views/TabrinBarActionItem.h"

#include <string>

#include "Platform/Graphics/Image.h"

BASE_REGISTER_CLASS(TabrinBarActionItem, TabrinBarItem)

TabrinBarActionItem::TabrinBarActionItem() { tabrinBarStyle_ = kStyleAction; }
TabrinBarActionItem::~TabrinBarActionItem() = default;

void TabrinBarActionItem::setPictures(const char* name) {
  setImage(gfx::Image::named(name));
  setHighlightedImage(gfx::Image::named(std::string(name) + "_touch"));
}
