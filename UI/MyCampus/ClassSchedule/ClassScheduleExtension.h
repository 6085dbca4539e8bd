// The class-schedule plug-in (id 9): loaded in its place among the plug-ins, it creates no table
// and answers no hook.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class ClassScheduleExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 9;

  std::string extensionName() const override { return "ClassScheduleExtension"; }
  int extensionID() const override { return kExtensionID; }
};
