// The table object of "_invite_record": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class InviteRecoredDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_invite_record";
  InviteRecoredDAO() : BaseDAO(kTableName) {}
};
