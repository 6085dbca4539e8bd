#include "TabrinFoundation/TabrinAppDelegate.h"

#include <string>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "TabrinFoundation/TabrinExtension.h"

namespace {

std::vector<std::shared_ptr<TabrinExtension>>& extensions() {
  static auto* list = new std::vector<std::shared_ptr<TabrinExtension>>();
  return *list;
}

}  // namespace

bool TabrinAppDelegate::addExtension(std::string_view className) {
  auto extension = TabrinExtension::named(className);
  if (!extension) {
    TLOG_ERROR("Loading extension error : %@", std::string(className));
    return false;
  }
  extensions().push_back(std::move(extension));
  return true;
}

bool TabrinAppDelegate::addExtension(const base::Class* cls) {
  if (!cls) {
    TLOG_ERROR("Loading extension error : %@", base::Value());
    return false;
  }
  return addExtension(std::string_view(cls->name()));
}

bool TabrinAppDelegate::addExtension(const std::shared_ptr<TabrinExtension>& extension) {
  if (!extension) {
    TLOG_ERROR("Loading extension error : %@", base::Value());
    return false;
  }
  TabrinExtension::registerExtension(extension);
  extensions().push_back(extension);
  return true;
}

const std::vector<std::shared_ptr<TabrinExtension>>& TabrinAppDelegate::extensionArray() {
  return extensions();
}

void TabrinAppDelegate::removeAllExtensionsForTesting() { extensions().clear(); }
