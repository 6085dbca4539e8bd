// The table object of "_group_setting": whether a user has shielded (muted) a group's messages,
// one row per group and user, so several accounts on one device keep their own settings. A
// missing row means not shielded. The table belongs to the group plug-in; until that plug-in is
// loaded the core creates it when the database opens (createTable()).
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class GroupSettingDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_group_setting";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _group_setting(_group_setting_group_id TEXT,"
      "_group_setting_shield INTEGER,_group_setting_user_id TEXT,"
      "PRIMARY KEY (_group_setting_group_id, _group_setting_user_id))";

  GroupSettingDao() : BaseDAO(kTableName) {}

  // Creates the table when missing; for a plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // Queued writes of the current user's row (shield 1, or 0); when written, `type` is broadcast
  // with result 0 and updateResult() as argument.
  void shieldOffWithGroupID(const std::string& groupId, int type);
  void undoShieldWithGroupID(const std::string& groupId, int type);
  // Synchronous: the current user has shielded the group (stored shield above 0). No group id
  // counts as shielded, so a message naming no group raises nothing.
  bool isShieldedOffWithGroupID(const std::string& groupId);

 private:
  void saveShield(const std::string& groupId, int shield, int type);
};
