// The table object of "_account": the device's accounts.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class AccountDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_account";
  AccountDAO() : BaseDAO(kTableName) {}

  // Async, type 0: carrier-service fields of the current user's account row.
  void setUserZazaUser(const std::string& value);
  void setUserStuentNO(const std::string& studentNumber);
  // Async under `type`: the latest auto-login account joined with its student row.
  void searchLastAccount(int type);
  // Deletes the account row with that id, at once (on the main thread through the
  // main-thread connection).
  void removeAccountWithId(const std::string& accountId);
  // Saves account rows (one row or a list) with their password column emptied: the password
  // lives in the secure store only (DMAccount), never in this table.
  int saveAccount(const base::Value& rows, int type, bool wait);
};
