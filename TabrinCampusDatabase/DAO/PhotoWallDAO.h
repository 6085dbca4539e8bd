// The table object of "_photo_wall".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class PhotoWallDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_photo_wall";
  PhotoWallDAO() : BaseDAO(kTableName) {}

  // Sync: a publisher's photos, newest first; nil for a blank id.
  base::Value getPhotoWallByPublisherId(const std::string& publisherId, int type);
};
