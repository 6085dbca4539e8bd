// The table object of "_video": the generic operations only.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class VideoDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_video";
  VideoDao() : BaseDAO(kTableName) {}
};
