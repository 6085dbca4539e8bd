// The application delegate base, for now only its plug-in list: the plug-ins in the order in
// which launch added them. The list is filled on the main thread before any screen exists and
// is only read afterwards (the bus walks it without a lock).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

class TabrinExtension;
namespace base {
class Class;
}

class TabrinAppDelegate {
 public:
  TabrinAppDelegate() = delete;

  // Appends the plug-in registered under that class name. A class that is no plug-in is
  // refused with "Loading extension error : %@" (ERROR) and skipped. A plug-in added twice is
  // asked twice. Returns whether it was added.
  static bool addExtension(std::string_view className);
  static bool addExtension(const base::Class* cls);
  // Appends a class-side object directly (registering it by name as well).
  static bool addExtension(const std::shared_ptr<TabrinExtension>& extension);

  static const std::vector<std::shared_ptr<TabrinExtension>>& extensionArray();
  static void removeAllExtensionsForTesting();
};
