// The table object of "_group_notice": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupNoticeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_group_notice";
  GroupNoticeDAO() : BaseDAO(kTableName) {}
};
