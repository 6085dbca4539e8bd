// The table object of the personal messages "_personal_messages" (and, through PMSMSDAO, of
// the SMS personal messages). The tables belong to the personal-message plug-in, which creates
// them at start-up with createTables().
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class PersonalMessageDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_personal_messages";
  PersonalMessageDAO() : BaseDAO(kTableName) {}

  // Creates "_personal_messages" with its index on the other user, and
  // "_personal_messages_sms", when missing; then enters both into the column map so that the
  // table objects can use them at once. Statement results are ignored (logged), as at start-up.
  static void createTables(TFDatabase& db);

 protected:
  explicit PersonalMessageDAO(std::string tableName) : BaseDAO(std::move(tableName)) {}
};
