// The SMS personal messages: the personal-message table object on "_personal_messages_sms".
#pragma once

#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"

class PMSMSDAO : public PersonalMessageDAO {
 public:
  static constexpr const char* kTableName = "_personal_messages_sms";
  PMSMSDAO() : PersonalMessageDAO(kTableName) {}
};
