// The table object of "_friend_news": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class FriendNewsDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_friend_news";
  FriendNewsDAO() : BaseDAO(kTableName) {}
};
