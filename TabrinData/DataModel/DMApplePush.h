// The registration of the device's push token with the server, sent as a POST body.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMApplePush : public base::Object {
  BASE_DECLARE_CLASS(DMApplePush)

 public:
  std::string userId;      // "user_id"
  std::string token;       // "token"
  std::string clientType;  // "client_type"
  std::string pushType;    // "pushType"
  std::string soundPath;   // "sound"
  std::string disabled;    // "disabled"
  std::string badge;       // "badge"

  // The request body: "user_id", "token", "client_type", "pushType", "badge", "sound",
  // "disabled", in this order, each only when its field is set.
  static base::Value convertToDic(const DMApplePush& push);
  // The registration the session sends after a login: client type "1", every push kind
  // (the all-ones 32-bit value as "%u"), badge and sound "true", not disabled.
  static std::shared_ptr<DMApplePush> afterLogin(const std::string& userId,
                                                 const std::string& token);
};
