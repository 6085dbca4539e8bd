// The table object of "_sms_status": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class SMSStatusDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_sms_status";
  SMSStatusDAO() : BaseDAO(kTableName) {}
};
