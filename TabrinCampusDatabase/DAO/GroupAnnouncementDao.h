// The table object of "_groups_announcement". Its own queries and list saves come with the records
// they convert to; for now it offers the generic operations.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupAnnouncementDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_groups_announcement";
  GroupAnnouncementDao() : BaseDAO(kTableName) {}
};
