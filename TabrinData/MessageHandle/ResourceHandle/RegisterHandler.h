// Registration and account-kind requests. The body is the argument's JSON text; its password
// never reaches the outbox rows or the log (the outbox keeps it in memory for the send).
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class RegisterHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(RegisterHandler)

 public:
  static constexpr int kOldUser = 1;  // "/user/mobile"
  static constexpr int kNewUser = 2;  // "/register"

  RegisterHandler();
  // Kind 1 or 2 picks the path; any other kind leaves the URL unset (the write is refused).
  void initWithType(int kind);
  void initWithURL(const std::string& url);

  base::Value generateJson(const base::Value& resource) override;
};
