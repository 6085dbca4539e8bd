/*
 * Turns a tag into a side-menu group record by using it as the row index of a fixed table, and
 * keeps a group's component types zero-terminated inside a fixed-size array.
 */
#include "TabrinFoundation/AppComponent/RearMenuItem.h"

BASE_REGISTER_CLASS(RearMenuItem, base::Object)

namespace {

struct Group {
  const char* title;
  int skin[3];
  int highlighted[3];
};

// Each group's blue, green, rose and slate, deep enough for the white title (4.5:1), the
// pressed or chosen shade deeper again.
constexpr Group kGroups[] = {
    {"社交圈子", {38, 124, 158}, {26, 96, 124}},
    {"娱乐休闲", {104, 124, 21}, {86, 107, 5}},
    {"学习生活", {180, 82, 98}, {160, 72, 87}},
    {"用户服务", {84, 122, 139}, {28, 112, 130}},
};

}  // namespace

void RearMenuItem::setComponentTypes(const std::vector<std::uint16_t>& types) {
  // Zeroing the whole array first removes the tail of a longer earlier list and puts the
  // terminator behind whatever is copied next.
  componentTypes.fill(0);
  // One slot is held back for the terminator: with 12 slots, 14 types give n = 11, so slot 11
  // stays 0.
  const std::size_t n = std::min(types.size(), componentTypes.size() - 1);
  for (std::size_t i = 0; i < n; ++i) componentTypes[i] = types[i];
}

std::shared_ptr<RearMenuItem> RearMenuItem::makeRearMenuItemWithTag(int tag) {
  // Checked before the table is indexed; the upper bound follows the table's size.
  if (tag < 0 || tag >= static_cast<int>(std::size(kGroups))) return nullptr;
  const Group& g = kGroups[tag];
  auto item = base::make<RearMenuItem>();
  item->rearMenuTag = tag;
  item->title = g.title;
  item->skinColor = gfx::Color::fromRGB255(g.skin[0], g.skin[1], g.skin[2]);
  item->highlightedSkinColor =
      gfx::Color::fromRGB255(g.highlighted[0], g.highlighted[1], g.highlighted[2]);
  return item;
}

std::vector<std::shared_ptr<RearMenuItem>> RearMenuItem::makeRearMenuItemWithTags(const int* tags,
                                                                                  int count) {
  std::vector<std::shared_ptr<RearMenuItem>> items;
  if (!tags) return items;
  for (int i = 0; i < count; ++i) {
    if (auto item = makeRearMenuItemWithTag(tags[i])) items.push_back(std::move(item));
  }
  return items;
}
