// The common-phone-numbers plug-in (id 13, task types 1300001-1300005). It creates
// "_phone_info", marks the newest and older pages (1300001, 1300002) as plain GETs, sends a
// page with result 0 on from the root to be stored (1300003, 1300004), stores them through
// PhoneInfoHandler and answers the screen's synchronous read of a category (1300005). No state.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class PublicPhoneNumberExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 13;

  std::string extensionName() const override { return "PublicPhoneNumberExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;
};
