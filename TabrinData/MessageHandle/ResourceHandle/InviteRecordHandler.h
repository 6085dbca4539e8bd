// The SMS invitations the user sent to phone contacts, kept in "_invite_record" (keyed by the
// invited number): a new invitation is stored at once (with the contact's name from the phone's
// address book) and reported to the server through the outbox; the server's list replaces the
// user's rows, the names of people without an account taken from the address book off the
// main thread. Every save is reported as 700417.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class InviteRecordHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(InviteRecordHandler)

 public:
  static constexpr const char* kTableName = "_invite_record";

  // The name of the person the device's address book files under a number, "" when there is
  // none. May be called off the main thread.
  static std::string contactName(const std::string& mobile);

  // The resource is the invited mobile number.
  void saveToDataBase(const base::Value& resource, int type) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  base::Value generateJson(const base::Value& resource) override;

  // The server's list of records: with `refresh` and a non-empty list the user's rows go
  // first; an empty list saves nothing and reports nothing. The type plays no part.
  void saveResultFroArr(const base::Value& records, int type, bool refresh);
};
