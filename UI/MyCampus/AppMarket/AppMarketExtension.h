// The app-market plug-in (id 12, task types 1200001-1200003). It creates "_appMarkert", marks
// the list request (1200001) as a plain GET, replaces the stored list with a successful list
// reply at the root (announced as 1200002) and reads the listed apps of a market type (1200003).
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class AppMarketExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 12;
  // The market type that lists every app.
  static constexpr int kAllAppsMarket = 2;

  std::string extensionName() const override { return "AppMarketExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
