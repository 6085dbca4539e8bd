// The session's outside-account manager: created on first use by its registered class name
// ("WeiboManager", which sits in a higher layer) and dropped by the session's reset() at every
// log-out (and with the session itself), so the next use builds a new manager that reads the
// accounts of the user who is current then. The manager is made on the main thread.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"

class WeiboManagerSlot {
 public:
  WeiboManagerSlot() = delete;

  static std::shared_ptr<base::Object> weiboManager();
  static void drop();
};
