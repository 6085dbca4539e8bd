/*
 * Records the MD5 of files by file id and finds the cloud files whose content matches a given one.
 * Lookups run through searchWithSQL and answer at once, while the delete is queued. The user id
 * read at construction is bound into the lookups and the delete and stamped on saved rows.
 */
#include "UI/Storage/DAO/MD5DAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Storage/Models/DMMD5.h"

namespace {

// The inner query finds the MD5 recorded for the id. Without a record it yields NULL, which equals
// nothing, so no row matches.
constexpr const char* kCloudTwins =
    "SELECT * FROM _file_md5 WHERE _file_md5_loacate = 'cloud' AND _file_md5_user_id = :user AND _file_md5_md5 = "
    "(SELECT _file_md5_md5 FROM _file_md5 WHERE _file_md5_file_id = :id AND _file_md5_user_id = :user LIMIT 1)"
    " ORDER BY rowid";
constexpr const char* kRowOfId = "SELECT * FROM _file_md5 WHERE _file_md5_file_id = :id AND _file_md5_user_id = :user";
constexpr const char* kDeleteRow = "DELETE FROM _file_md5 WHERE _file_md5_file_id = :id AND _file_md5_user_id = :user";

}  // namespace

MD5DAO::MD5DAO() : BaseDAO(DMMD5::kTableName), userId_(CampusSingleton::sharedInstance()->currentUserID()) {}

bool MD5DAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value MD5DAO::searchCloudFileFromLocalId(const std::string& fileId) {
  const base::Value rows = searchWithSQL(kCloudTwins, base::Value::dictionary({{"id", fileId}, {"user", userId_}}), 0, true);
  return rows.isArray() ? rows : base::Value::array();
}

base::Value MD5DAO::rowOfFileId(const std::string& fileId) {
  const base::Value rows = searchWithSQL(kRowOfId, base::Value::dictionary({{"id", fileId}, {"user", userId_}}), 0, true);
  return rows.count() > 0 ? rows[0] : base::Value();
}

int MD5DAO::saveRows(const base::Value& rows, int type, bool wait) {
  base::Value stamped = base::Value::array();
  auto stamp = [&](const base::Value& row) {
    if (!row.isDictionary()) return;
    // The owner is set on a copy, so the caller's row stays as it was; an owner already in the row
    // is replaced.
    base::Value copy = row.copy();
    copy.set(DMMD5::kUserId, userId_);
    stamped.append(copy);
  };
  if (rows.isArray()) {
    rows.forEachItem(stamp);
  } else {
    stamp(rows);
  }
  return save(stamped, type, wait);
}

void MD5DAO::deleteRowOfFileId(const std::string& fileId) {
  update(kDeleteRow, base::Value::dictionary({{"id", fileId}, {"user", userId_}}), 0, false);
}
