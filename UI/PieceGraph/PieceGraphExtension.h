// The plug-in of the collected pictures (id 17). It claims nothing: no tables, no plain GETs,
// no results at the root (the plug-in protocol's defaults). It is not among the loaded
// plug-ins, so the collected-pictures screen's requests go to the core dispatcher.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class PieceGraphExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 17;
  std::string extensionName() const override { return "PieceGraphExtension"; }
  int extensionID() const override { return kExtensionID; }
};
