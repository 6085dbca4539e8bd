#include "UI/ZaZaQuery/DAO/ZaZaCheckInDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

ZaZaCheckInDAO::ZaZaCheckInDAO() : ZaZaRecordDAO(kTableName, "_zaza_checkin_searchType") {}

bool ZaZaCheckInDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value ZaZaCheckInDAO::searchFastCheckInWihtType(int type, bool wait) {
  return rowsOfSearchType(kQuickSearch, type, wait);
}

base::Value ZaZaCheckInDAO::searchTimingCheckInWihtType(int type, bool wait) {
  return rowsOfSearchType(kRangeSearch, type, wait);
}
