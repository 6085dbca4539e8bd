/*
 * Runs the SQL that reads or clears one category of phone numbers through BaseDAO, with the
 * category bound as :type.
 */
#include "UI/MyCampus/PhoneNumber/DAO/PhoneInfoDao.h"

#include "TabrinFoundation/Database/TFDatabase.h"

namespace {
constexpr const char* kRowsOfTypeSQL =
    "SELECT * FROM _phone_info WHERE _phone_info_type = :type ORDER BY _phone_info_name ASC";
constexpr const char* kDeleteOfTypeSQL = "DELETE FROM _phone_info WHERE _phone_info_type = :type";
}  // namespace

PhoneInfoDao::PhoneInfoDao() : BaseDAO(kTableName) {}
PhoneInfoDao::~PhoneInfoDao() = default;

// A table that already exists keeps its rows, because the statement says IF NOT EXISTS, so a
// repeated call changes nothing.
bool PhoneInfoDao::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value PhoneInfoDao::rowsOfType(int type) {
  return searchWithSQL(kRowsOfTypeSQL, base::Value::dictionary({{"type", base::Value(type)}}), 0, true);
}

void PhoneInfoDao::deleteRowsOfType(int type) {
  update(kDeleteOfTypeSQL, base::Value::dictionary({{"type", base::Value(type)}}), 0, false);
}
