// The table object of "_groups_chat": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupChatDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_groups_chat";
  GroupChatDAO() : BaseDAO(kTableName) {}
};
