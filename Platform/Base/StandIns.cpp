#include "Platform/Base/StandIns.h"

#include "Platform/Base/Object.h"

namespace base {

void registerStandIns(std::span<const StandIn> entries, const Class* super, const StandInFactory& make) {
  for (const StandIn& entry : entries) {
    if (Class::named(entry.name)) continue;
    std::string name = entry.name;
    std::string caption = entry.caption;
    Class::registerClass(name, super, [name, caption, make] { return make(name, caption); });
  }
}

}  // namespace base
