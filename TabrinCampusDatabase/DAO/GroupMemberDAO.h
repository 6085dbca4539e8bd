// The table object of "_group_members": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupMemberDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_group_members";
  GroupMemberDAO() : BaseDAO(kTableName) {}
};
