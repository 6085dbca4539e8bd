/*
 * Creates the space summary table and reads one user's row from it as a record.
 */
#include "TabrinCampusDatabase/DAO/SpaceInfoDao.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "UI/Space/Models/DMSpaceInfo.h"

bool SpaceInfoDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

std::shared_ptr<DMSpaceInfo> SpaceInfoDao::getSpaceInfoWithUserID(const std::string& userId) {
  const base::Value rows = search(base::Value::dictionary({{"_spaceinfo_user_id", userId}}), 0, true);
  // The user id is the table's primary key, so at most one row can match.
  if (rows.count() == 0) return nullptr;
  auto info = base::make<DMSpaceInfo>();
  info->convertFromDBDictionary(rows[0]);
  return info;
}
