// One group of the side menu: tag 0 "社交圈子", 1 "娱乐休闲", 2 "学习生活", 3 "用户服务", with its
// colours and the zero-terminated list of its component types (filled by the side menu).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Color.h"

class RearMenuItem : public base::Object {
  BASE_DECLARE_CLASS(RearMenuItem)

 public:
  int rearMenuTag = 0;
  std::string title;
  gfx::Color skinColor;
  gfx::Color highlightedSkinColor;
  bool isNew = false;
  // Zero-terminated: eleven types at most, then 0.
  std::array<std::uint16_t, 12> componentTypes{};

  // Writes the types followed by 0 (at most eleven types are kept).
  void setComponentTypes(const std::vector<std::uint16_t>& types);

  // The group record, or null for a tag other than 0 to 3.
  static std::shared_ptr<RearMenuItem> makeRearMenuItemWithTag(int tag);
  // The records of the tags in order, unknown tags skipped.
  static std::vector<std::shared_ptr<RearMenuItem>> makeRearMenuItemWithTags(const int* tags,
                                                                             int count);
};
