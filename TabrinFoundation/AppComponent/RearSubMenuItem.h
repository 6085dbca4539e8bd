// One app component as the menus show it: its type, title, side-menu icon and quick-launch
// icon. Every feature screen of the app is a component with a number (an unsigned 16-bit type;
// 0 ends zero-terminated lists, 65535 is the logout entry). The factories hold the one table
// of components that have a record; types without one (20, 34, 38 to 40, unknown numbers) give
// no record, and the list factories skip them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace gfx {
class Image;
}

class RearSubMenuItem : public base::Object {
  BASE_DECLARE_CLASS(RearSubMenuItem)

 public:
  std::uint16_t appComponentType = 0;
  std::string title;
  std::string subtitle;  // the factory never sets it
  // Resource names of the two icons ("" when the component has none in that place).
  std::string normalImageName;
  std::string quickLaunchImageName;
  bool isNew = false;

  // The icons, loaded by resource name (null when there is none).
  std::shared_ptr<gfx::Image> normalImage() const;
  std::shared_ptr<gfx::Image> quickLaunchImage() const;

  // The record of the table, or null for a type without one.
  static std::shared_ptr<RearSubMenuItem> makeRearSubMenuItemWithComponentType(std::uint16_t type);
  // The records of `count` types in order, types without a record skipped.
  static std::vector<std::shared_ptr<RearSubMenuItem>> makeRearSubMenuItemWithComponentTypes(
      const std::uint16_t* types, int count);
  // The records of a zero-terminated list.
  static std::vector<std::shared_ptr<RearSubMenuItem>> makeRearSubMenuItemWithComponentTypes(
      const std::uint16_t* zeroTerminatedTypes);
  static bool hasRecordForComponentType(std::uint16_t type);

  static constexpr std::uint16_t kLogoutComponent = 65535;
};
