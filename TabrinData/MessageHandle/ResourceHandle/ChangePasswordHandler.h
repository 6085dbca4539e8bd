// A change of the user's password, sent through the outbox as a PUT of the user. Nothing
// local changes before the server accepts it. The new password is kept in this process's
// memory only, with the user it was set for, under the task's key (the rows carry a
// placeholder); on success a fresh handler applies it to the running app only when that
// record exists and belongs to the current user. Otherwise (the app restarted, another user
// logged in) the credentials are left alone and the app asks for a fresh login.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class ChangePasswordHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ChangePasswordHandler)

 public:
  ChangePasswordHandler();
  // `resource` is the new password (text); anything else, or an empty text, is refused.
  void handleCommonResource(base::Value resource, int type) override;
  // The new password becomes the account's, the secure store's and the engine's.
  void sentTaskSuccessed(const base::Value& result, int type) override;

  // The change still waiting for the server's answer under a task key (tests).
  static bool hasPendingChange(const std::string& taskId);
};
