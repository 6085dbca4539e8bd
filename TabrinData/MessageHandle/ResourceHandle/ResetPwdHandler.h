// A password reset ("code", "mobile", "password") as one outbox write: a POST of the argument's
// JSON text to "/resetpwd" under the API base, without a user id (nobody is logged in).
// The new password never reaches the outbox rows (the base keeps it in memory for the send);
// once the outcome arrives, success or failure, the body of the task's jobs is cleared too.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ResetPwdHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ResetPwdHandler)

 public:
  static constexpr const char* kPath = "/resetpwd";

  ResetPwdHandler();

  base::Value generateJson(const base::Value& resource) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  void sentTaskFailedwithData(const base::Value& result, int type) override;

 private:
  void clearJobBodies(const base::Value& result);
};
