// Stores the server's list of SMS personal messages in "_personal_messages_sms" and keeps the
// list's paging mark ("<user id>PMSMSAfter" in the user defaults).
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PersonalMessageSMSHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PersonalMessageSMSHandler)

 public:
  // The refresh flag is ignored: nothing is deleted first.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
};
