// The parcel-query plug-in (id 11): its one task type, 1100001, is a plain GET of the query
// address in its argument; the answer goes to the screens as it comes. No table, no state.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class ExpressQueryExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 11;

  std::string extensionName() const override { return "ExpressQueryExtension"; }
  int extensionID() const override { return kExtensionID; }
  bool autoHttpGetTaskMsg(int type) override;
};
