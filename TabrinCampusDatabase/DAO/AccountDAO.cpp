/*
 * Updates, finds, deletes and saves account rows by handing SQL or row values to the inherited
 * database calls. The two field setters pick their row by the session's current user, while the
 * other methods do not depend on the session.
 */
#include "TabrinCampusDatabase/DAO/AccountDAO.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {
// Read when the setter is called, so a queued update keeps the user who was current then.
base::Value currentUser() { return base::Value(CampusSingleton::sharedInstance()->currentUserID()); }
}  // namespace

void AccountDAO::setUserZazaUser(const std::string& value) {
  update("UPDATE _account SET _account_iswuxi = :value WHERE _account_id = :user",
         base::Value::dictionary({{"value", base::Value(value)}, {"user", currentUser()}}), 0,
         false);
}

void AccountDAO::setUserStuentNO(const std::string& studentNumber) {
  update("UPDATE _account SET _account_zaza_sno = :value WHERE _account_id = :user",
         base::Value::dictionary({{"value", base::Value(studentNumber)}, {"user", currentUser()}}),
         0, false);
}

void AccountDAO::searchLastAccount(int type) {
  searchWithSQL(
      " select *  from _account,_student where _account._account_id = _student._student_user_id "
      "and _account_isAutoLogin='yes'  order by _account_loginTime desc LIMIT 1 ",
      type, false);
}

void AccountDAO::removeAccountWithId(const std::string& accountId) {
  searchWithSQL("DELETE FROM _account WHERE _account_id = :id",
                base::Value::dictionary({{"id", base::Value(accountId)}}), 0, true);
}

int AccountDAO::saveAccount(const base::Value& rows, int type, bool wait) {
  // Works on a copy, so the caller's row keeps its password. The column is set to empty text even
  // if the row brought its own value for it.
  auto withoutPassword = [](const base::Value& row) {
    base::Value copy = row.copy();
    copy.removeKey("password");
    copy.set("_account_password", base::Value(""));
    return copy;
  };
  if (rows.isDictionary()) return save(withoutPassword(rows), type, wait);
  // Entries that are not dictionaries are left out; input that is neither a row nor a list saves
  // an empty list.
  base::Value copies = base::Value::array();
  if (auto list = rows.arrayRef()) {
    for (const base::Value& row : *list) {
      if (row.isDictionary()) copies.append(withoutPassword(row));
    }
  }
  return save(copies, type, wait);
}
