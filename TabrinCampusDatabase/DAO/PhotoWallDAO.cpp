#include "TabrinCampusDatabase/DAO/PhotoWallDAO.h"

base::Value PhotoWallDAO::getPhotoWallByPublisherId(const std::string& publisherId, int type) {
  if (publisherId.find_first_not_of(" \t\r\n") == std::string::npos) return base::Value();
  return search(base::Value::dictionary({{"_photo_wall_publisher", base::Value(publisherId)}}),
                "_photo_wall_time", "DESC", type, true);
}
