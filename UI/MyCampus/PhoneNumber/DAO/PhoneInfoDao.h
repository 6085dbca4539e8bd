// The table object of "_phone_info": the common phone numbers of every category in one table,
// one row per number keyed by the server's id. The phone-number plug-in creates the table when
// the database opens. Every value that reaches a statement is bound.
#pragma once

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class PhoneInfoDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_phone_info";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _phone_info(_phone_info_id TEXT PRIMARY KEY,_phone_info_name TEXT,"
      "_phone_info_mobile TEXT,_phone_info_type INTEGER,_phone_info_disabled TEXT,_phone_info_time TEXT,"
      "_phone_info_update_time TEXT )";

  PhoneInfoDao();
  ~PhoneInfoDao() override;

  static bool createTable(TFDatabase& db);

  // The rows of a category, by name in the database's plain text order; read at once.
  base::Value rowsOfType(int type);
  // Removes the rows of a category; queued, announcing nothing.
  void deleteRowsOfType(int type);
};
