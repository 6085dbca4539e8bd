// Stand-ins: classes registered by name for screens of features that are not built yet, so a
// caller that asks the registry for one gets a screen that names itself instead of nothing.
// A real class of the same name, once registered first, always wins.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace base {

class Class;
class Object;

struct StandIn {
  const char* name;     // the class name callers ask for
  const char* caption;  // what the stand-in shows
};

using StandInFactory =
    std::function<std::shared_ptr<Object>(const std::string& name, const std::string& caption)>;

// Registers, under `super`, every entry whose name no class has taken yet; its instances come
// from `make`.
void registerStandIns(std::span<const StandIn> entries, const Class* super, const StandInFactory& make);

}  // namespace base
