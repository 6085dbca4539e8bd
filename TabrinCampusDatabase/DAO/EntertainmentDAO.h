// The table object of "_entertainment" (campus news items). Its reads are synchronous and
// compare the given value with a TEXT column (a number is compared as its text).
#pragma once

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class EntertainmentDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_entertainment";
  static constexpr int kNewsOfShowTypeLimit = 17;

  EntertainmentDAO() : BaseDAO(kTableName) {}

  // The one newest row of the show type that has a picture (at most one row).
  base::Value searchNewsHead(const base::Value& showType);
  // The newest rows of the show type, at most kNewsOfShowTypeLimit, newest first.
  base::Value searchNewsDataWithHead(const base::Value& showType);
  // The rows of a channel (category id) / of a group.
  base::Value searchNewsListData(const base::Value& categoryId);
  base::Value searchNewsListDataByGroupID(const base::Value& groupId);
};
