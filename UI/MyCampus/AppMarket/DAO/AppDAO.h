// The table object of "_appMarkert", the campus apps the market lists, replaced as a whole by
// each list reply. The app-market plug-in creates the table when the database opens. The reads
// run on the database queue and announce their rows under the caller's message type; the
// market type a read selects is bound.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class AppDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_appMarkert";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _appMarkert(_appMarkert_id TEXT PRIMARY KEY,_appMarkert_track_id TEXT,"
      "_appMarkert_name TEXT,_appMarkert_type TEXT,_appMarkert_desc TEXT,_appMarkert_icon TEXT,"
      "_appMarkert_link TEXT,_appMarkert_version TEXT,_appMarkert_package_name TEXT,_appMarkert_app_flag TEXT,"
      "_appMarkert_disabled TEXT,_appMarkert_time TEXT,_appMarkert_update_time TEXT,_extend1 TEXT,"
      "_extend2 TEXT,_extend3 TEXT)";
  static constexpr const char* kAllListedSQL = "SELECT * FROM _appMarkert WHERE _appMarkert_disabled = 'false'";
  static constexpr const char* kListedOfTypeSQL =
      "SELECT * FROM _appMarkert WHERE _appMarkert_disabled = 'false' and _appMarkert_type = :type";
  static constexpr const char* kDeleteAllSQL = "DELETE FROM _appMarkert ";

  AppDAO();
  ~AppDAO() override;

  static bool createTable(TFDatabase& db);

  // Every listed app (the "disabled" column "false"), announced as `type`.
  void searchAllAppsWihtTye(int type);
  // The listed apps of one market type, announced as `type`.
  void searchAllAppsWihtTye(int type, const std::string& marketType);
  // Queues the removal of every row, then the save of `apps` (an array of app objects; nil
  // saves nothing), announcing `type` once both have run.
  void replaceAllApps(const base::Value& apps, int type);
};
