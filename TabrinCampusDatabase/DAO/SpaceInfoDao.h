// The table object of "_spaceinfo": one space summary per user (key: the user id). The
// personal-space plug-in creates the table when the database opens.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class DMSpaceInfo;
class TFDatabase;

class SpaceInfoDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_spaceinfo";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _spaceinfo(_spaceinfo_user_id TEXT PRIMARY KEY, "
      "_spaceinfo_last_praise_name TEXT, _spaceinfo_praise_count INTEGER, "
      "_spaceinfo_group_count INTEGER, _spaceinfo_self_message_count INTEGER, "
      "_spaceinfo_gift_count INTEGER, _spaceinfo_leave_message_count INTEGER)";

  SpaceInfoDao() : BaseDAO(kTableName) {}

  static bool createTable(TFDatabase& db);

  // The stored summary of the user, read at once; null when there is none.
  std::shared_ptr<DMSpaceInfo> getSpaceInfoWithUserID(const std::string& userId);
};
