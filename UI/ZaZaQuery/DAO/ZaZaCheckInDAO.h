// The table object of "_zaza_checkin", the campus card's attendance records (card punches)
// of the last quick and the last date-range query.
#pragma once

#include "UI/ZaZaQuery/DAO/ZaZaRecordDAO.h"

class TFDatabase;

class ZaZaCheckInDAO : public ZaZaRecordDAO {
 public:
  static constexpr const char* kTableName = "_zaza_checkin";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _zaza_checkin(_zaza_checkin_studentCode TEXT,_zaza_checkin_className TEXT,"
      "_zaza_checkin_punchAddress TEXT,_zaza_checkin_punchTime TEXT,_zaza_checkin_studentName TEXT,"
      "_zaza_checkin_uploadTime TEXT,_zaza_checkin_searchType TEXT)";

  ZaZaCheckInDAO();

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // The rows of the last quick (search type 1) and date-range (2) query.
  base::Value searchFastCheckInWihtType(int type, bool wait);
  base::Value searchTimingCheckInWihtType(int type, bool wait);
};
