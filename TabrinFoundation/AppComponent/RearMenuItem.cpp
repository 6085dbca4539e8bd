#include "TabrinFoundation/AppComponent/RearMenuItem.h"

BASE_REGISTER_CLASS(RearMenuItem, base::Object)

namespace {

struct Group {
  const char* title;
  int skin[3];
  int highlighted[3];
};

constexpr Group kGroups[] = {
    {"社交圈子", {49, 159, 203}, {30, 121, 156}},
    {"娱乐休闲", {171, 204, 35}, {149, 185, 9}},
    {"学习生活", {188, 86, 103}, {176, 80, 96}},
    {"用户服务", {95, 137, 156}, {32, 129, 150}},
};

}  // namespace

void RearMenuItem::setComponentTypes(const std::vector<std::uint16_t>& types) {
  componentTypes.fill(0);
  const std::size_t n = std::min(types.size(), componentTypes.size() - 1);
  for (std::size_t i = 0; i < n; ++i) componentTypes[i] = types[i];
}

std::shared_ptr<RearMenuItem> RearMenuItem::makeRearMenuItemWithTag(int tag) {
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
