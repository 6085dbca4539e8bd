// The table object of "_space_real": the live counters and per-post information of a post,
// written when one of its comment pages arrives (key: the post id). The personal-space plug-in
// creates the table when the database opens.
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class SpaceRealDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_space_real";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _space_real(_space_real_id TEXT PRIMARY KEY, "
      "_space_real_messageinfo TEXT, _space_real_realtime TEXT, _extend1 TEXT, _extend2 TEXT, "
      "_extend3 TEXT)";

  SpaceRealDao() : BaseDAO(kTableName) {}

  static bool createTable(TFDatabase& db);
};
