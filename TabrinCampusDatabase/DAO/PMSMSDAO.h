// The SMS personal messages: the generic operations on "_personal_messages_sms".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class PMSMSDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_personal_messages_sms";
  PMSMSDAO() : BaseDAO(kTableName) {}
};
