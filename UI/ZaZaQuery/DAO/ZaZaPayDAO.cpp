#include "UI/ZaZaQuery/DAO/ZaZaPayDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

ZaZaPayDAO::ZaZaPayDAO() : ZaZaRecordDAO(kTableName, "_zaza_pay_searchType") {}

bool ZaZaPayDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

base::Value ZaZaPayDAO::searchFastPayWihtType(int type, bool wait) { return rowsOfSearchType(kQuickSearch, type, wait); }

base::Value ZaZaPayDAO::searchTimingPayWihtType(int type, bool wait) { return rowsOfSearchType(kRangeSearch, type, wait); }
