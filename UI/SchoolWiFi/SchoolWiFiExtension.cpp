#include "UI/SchoolWiFi/SchoolWiFiExtension.h"

#include <memory>

#include "Platform/Base/Object.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<SchoolWiFiExtension>());
  return true;
}());

}  // namespace
