// The plug-in of the collected pictures (id 17). It claims nothing: no tables, no plain GETs,
// no results at the root. It is not among the loaded plug-ins, so the collected-pictures
// screen's requests go to the core dispatcher.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class PieceGraphExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 17;
  std::string extensionName() const override { return "PieceGraphExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
