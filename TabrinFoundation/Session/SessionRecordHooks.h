// What the session asks of the records that live in the layer above it: the credits summary,
// the carrier rule of the current account and the push registration sent after a login. The
// core plug-in installs them from its own file; until then the session keeps no credits
// summary, treats the account as no carrier customer and registers no push token.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

struct SessionRecordHooks {
  // An empty credits summary.
  std::function<std::shared_ptr<base::Object>()> makeCreditInfo;
  std::function<int(const base::Object& info)> currentCredits;
  std::function<void(base::Object& info, int credits)> setCurrentCredits;
  // The current account's mobile number is one of the carrier's.
  std::function<bool()> isChinaTelecomNumber;
  // The registration record of a push token for a user (the argument of the push message).
  std::function<std::shared_ptr<base::Object>(const std::string& userID, const std::string& token)>
      applePushAfterLogin;

  static void install(SessionRecordHooks hooks);
  static const SessionRecordHooks& installed();
};
