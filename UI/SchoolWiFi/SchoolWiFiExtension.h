// The broadband plug-in (id 21): no tables and no task messages (21000xx stays unused); it
// registers itself so the launch order finds it.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class SchoolWiFiExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 21;

  std::string extensionName() const override { return "SchoolWiFiExtension"; }
  int extensionID() const override { return kExtensionID; }
};
