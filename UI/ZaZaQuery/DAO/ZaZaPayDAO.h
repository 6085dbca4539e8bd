// The table object of "_zaza_pay", the campus card's spending records of the last quick and
// the last date-range query.
#pragma once

#include "UI/ZaZaQuery/DAO/ZaZaRecordDAO.h"

class TFDatabase;

class ZaZaPayDAO : public ZaZaRecordDAO {
 public:
  static constexpr const char* kTableName = "_zaza_pay";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _zaza_pay(_zaza_pay_studentCode TEXT,_zaza_pay_address TEXT,"
      "_zaza_pay_amount TEXT,_zaza_pay_className TEXT,_zaza_pay_consumeTime TEXT,"
      "_zaza_pay_consumeType TEXT,_zaza_pay_studentName TEXT,_zaza_pay_searchType TEXT,"
      "_zaza_pay_winNo TEXT)";

  ZaZaPayDAO();

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // The rows of the last quick (search type 1) and date-range (2) query.
  base::Value searchFastPayWihtType(int type, bool wait);
  base::Value searchTimingPayWihtType(int type, bool wait);
};
