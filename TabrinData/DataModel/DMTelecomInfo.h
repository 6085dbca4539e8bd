// The carrier's mobile-data offer for the current user, and the test whether the logged-in
// number belongs to China Telecom (free SMS invitations are limited to its numbers).
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMTelecomInfo : public base::Object {
  BASE_DECLARE_CLASS(DMTelecomInfo)

 public:
  std::string theId;  // "id"
  std::string random_code;
  std::string mobile;
  std::string time;
  std::string update_time;

  // Sets the known fields the reply's "telecomInfo" holds; other keys are ignored.
  void parseTelecomFromServerDic(const base::Value& reply);
  // The current account's login number starts with a China Telecom prefix.
  static bool isChinaTelecomNumber();
  static bool isChinaTelecomNumber(const std::string& mobile);
};
