// Password resets and changes through the outbox: a reset by mobile number (POST
// "/user/resetpwd/mobile" on the API base, no user in the path) or a change sent to a given
// URL (PUT). The body is the screen's fields as they stand; its password fields never reach the
// outbox rows or the log (the outbox keeps them in memory for the send).
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ModifyPwdHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ModifyPwdHandler)

 public:
  ModifyPwdHandler();
  // A change sent with PUT to `url`.
  void initWithResetData(const std::string& url);

  base::Value generateJson(const base::Value& resource) override;
};
