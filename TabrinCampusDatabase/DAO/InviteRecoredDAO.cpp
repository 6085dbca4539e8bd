/*
 * Sets up the invitation table and records invitations sent from this device. Creation hands the
 * definition, the owner column and the column list to tablekey::ensure. Recording is a single
 * upsert that relies on the (owner, mobile) key which that definition declares.
 */
#include "TabrinCampusDatabase/DAO/InviteRecoredDAO.h"

#include "TabrinCampusDatabase/DAO/TableKey.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"

namespace {

constexpr const char* kCreateInviteTable =
    "CREATE TABLE IF NOT EXISTS _invite_record(_invite_record_mobile TEXT, _invite_record_count TEXT, "
    "_invite_record_money TEXT, _invite_record_receive TEXT, _invite_record_avatar TEXT, _invite_record_id TEXT, "
    "_invite_record_name TEXT, _invite_record_status TEXT, _invite_record_current_userId TEXT, _extend1 TEXT, "
    "_extend2 TEXT, _extend3 TEXT, PRIMARY KEY (_invite_record_current_userId, _invite_record_mobile))";

// The same twelve columns as in the CREATE TABLE above; the two have to change together.
constexpr const char* kInviteColumns =
    "_invite_record_mobile, _invite_record_count, _invite_record_money, _invite_record_receive, "
    "_invite_record_avatar, _invite_record_id, _invite_record_name, _invite_record_status, "
    "_invite_record_current_userId, _extend1, _extend2, _extend3";

}  // namespace

const char* InviteRecoredDAO::createTableSQL() { return kCreateInviteTable; }

bool InviteRecoredDAO::createTable(TFDatabase& db) {
  return tablekey::ensure(db, kTableName, kCreateInviteTable, "_invite_record_current_userId", kInviteColumns);
}

void InviteRecoredDAO::saveSentInvitation(const std::string& user, const std::string& mobile, const std::string& name,
                                         int type) {
  const base::Value params = base::Value::dictionary(
      {{"user", base::Value(user)}, {"mobile", base::Value(mobile)}, {"name", base::Value(name)}});
  // Captures the parameters by value, because the update is not waited for and the unit may run
  // after this method has returned.
  auto unit = [params](TFDatabase& db, bool&) {
    // The conflict target has to match the table's key, or SQLite rejects the statement. Bare
    // names in the DO UPDATE mean the stored row, "excluded" the one just offered: a stored name
    // "Li" stays, an empty one takes the new name, and no other column changes.
    db.executeUpdate(
        "INSERT INTO _invite_record(_invite_record_mobile, _invite_record_current_userId, _invite_record_id, "
        "_invite_record_name) VALUES(:mobile, :user, '0', :name) "
        "ON CONFLICT(_invite_record_current_userId, _invite_record_mobile) DO UPDATE SET "
        "_invite_record_name = excluded._invite_record_name "
        "WHERE _invite_record_name IS NULL OR _invite_record_name = ''",
        params);
  };
  databaseManager()->update(unit, type, false, updateResult());
}
