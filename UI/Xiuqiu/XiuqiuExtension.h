// The ball-toss plug-in (id 16, task types 1600001-1600009). It marks the ball and hand-holding
// list pages and the hand-holding detail as plain GETs, reads the stored hand-holding posts for
// the list and the detail screen, and stores at the root the hand-holding pages and details that
// no screen claimed. It keeps no state; the table "_break_area" comes with the core schema.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class XiuqiuExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 16;

  std::string extensionName() const override { return "XiuqiuExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
