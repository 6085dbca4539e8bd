/*
 * Keeps the signed-in user's shield flag for each group. Shielding and undoing both save a row
 * through saveShield, so undoing stores 0 instead of deleting, and the read treats that 0 and a
 * missing row alike.
 */
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

bool GroupSettingDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

void GroupSettingDao::shieldOffWithGroupID(const std::string& groupId, int type) {
  saveShield(groupId, 1, type);
}

void GroupSettingDao::undoShieldWithGroupID(const std::string& groupId, int type) {
  saveShield(groupId, 0, type);
}

// The user id is read before the write is queued, so the row belongs to whoever was signed in at
// the time of the call, even if the account changes before it is written.
void GroupSettingDao::saveShield(const std::string& groupId, int shield, int type) {
  save(base::Value::dictionary({{"_group_setting_group_id", base::Value(groupId)},
                                {"_group_setting_user_id", base::Value(CampusSingleton::signedInUserID())},
                                {"_group_setting_shield", base::Value(shield)}}),
       type, false);
}

bool GroupSettingDao::isShieldedOffWithGroupID(const std::string& groupId) {
  if (groupId.empty()) return true;
  const base::Value rows =
      search(base::Value::dictionary({{"_group_setting_group_id", base::Value(groupId)},
                                      {"_group_setting_user_id", base::Value(CampusSingleton::signedInUserID())}}),
             0, true);
  if (!rows.isArray() || rows.count() == 0) return false;
  return rows[std::size_t{0}]["_group_setting_shield"].intValue() > 0;
}
