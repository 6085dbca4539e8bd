/*
 * Registers one shared ClassScheduleExtension with TabrinExtension through an initializer run at
 * program start.
 */
#include "UI/MyCampus/ClassSchedule/ClassScheduleExtension.h"

#include <memory>

#include "Platform/Base/Object.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<ClassScheduleExtension>());
  return true;
}());

}  // namespace
