// Binding a new mobile number to the account. The argument is [mobile, password, code]; the
// password never reaches the outbox rows (the outbox keeps it in memory for the send).
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ReBindHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ReBindHandler)

 public:
  ReBindHandler();
  base::Value generateJson(const base::Value& resource) override;
};
