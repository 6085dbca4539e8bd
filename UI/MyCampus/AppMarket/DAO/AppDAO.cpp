#include "UI/MyCampus/AppMarket/DAO/AppDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

AppDAO::AppDAO() : BaseDAO(kTableName) {}
AppDAO::~AppDAO() = default;

bool AppDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

void AppDAO::searchAllAppsWihtTye(int type) { searchWithSQL(kAllListedSQL, type, false); }

void AppDAO::searchAllAppsWihtTye(int type, const std::string& marketType) {
  searchWithSQL(kListedOfTypeSQL, base::Value::dictionary({{"type", marketType}}), type, false);
}

void AppDAO::replaceAllApps(const base::Value& apps, int type) {
  // Both go to the one serial database queue, so the save always runs after the removal.
  excute(kDeleteAllSQL, 0, false);
  if (apps.isArray()) {
    save(apps, type, false);
  } else {
    saveNothing(type, false);
  }
}
