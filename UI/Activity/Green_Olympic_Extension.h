// The plug-in of the youth-games posting campaign (id 5): the topic walls' page requests
// (500001 newest, 500002 older) are plain GETs whose replies come back under the same types,
// and 500003 is taken without any work. The campaign keeps no tables and leaves the root
// screen's results alone.
#pragma once

#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class Green_Olympic_Extension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 5;

  std::string extensionName() const override { return "Green_Olympic_Extension"; }
  int extensionID() const override { return kExtensionID; }
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
};
