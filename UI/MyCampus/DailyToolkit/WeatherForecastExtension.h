// The weather plug-in (id 10). It has no table and no state: it only marks the weather request
// (1000001) as a plain GET, whose answer the bus broadcasts to the screens (the life-helper
// board takes it). It answers no resource message and no root hook.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class WeatherForecastExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 10;

  std::string extensionName() const override { return "WeatherForecastExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
