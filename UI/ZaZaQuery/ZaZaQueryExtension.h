// The campus-card plug-in (id 18, task types 1800001-1800012). It creates "_zaza_pay" and
// "_zaza_checkin", marks the role request (1800001) as a plain GET, stores a student number
// in the account row (1800002), posts the four card queries to the college's service
// (ZaZaUploadResource) and reads the stored rows back for the screens. At the root it runs
// the role check (bit 0 of "response" flags the account; the home rebuilds its grid on
// 700025) and stores a query's records under its search type, announcing 1800007 or 1800012.
// Only a readable reply with result 0 and a record list replaces stored rows: a failure keeps
// what the lists show. It keeps no state.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/TabrinExtension.h"

class ZaZaQueryExtension : public TabrinExtension {
 public:
  static constexpr int kExtensionID = 18;

  std::string extensionName() const override { return "ZaZaQueryExtension"; }
  int extensionID() const override { return kExtensionID; }
  void updateDBOnLaunching(TFDatabase& db) override;
  bool autoHttpGetTaskMsg(int type) override;
  bool handleResourceMessage(TFMessage& message) override;
  bool handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type, int result,
                              base::Value arg) override;

  // The role reply's flag: bit 0 of "response" (0 when missing).
  static bool isServedStudent(const base::Value& reply);
};
