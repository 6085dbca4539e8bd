// The table object of "_message_rank": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class MessageRankDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_message_rank";
  MessageRankDAO() : BaseDAO(kTableName) {}
};
