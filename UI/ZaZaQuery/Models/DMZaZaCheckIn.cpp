#include "UI/ZaZaQuery/Models/DMZaZaCheckIn.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMZaZaCheckIn, base::Object)

std::shared_ptr<DMZaZaCheckIn> DMZaZaCheckIn::convertFromDBDic(const base::Value& row) {
  using record_fields::textOf;
  auto record = base::make<DMZaZaCheckIn>();
  record->studentCode = textOf(row["_zaza_checkin_studentCode"]);
  record->studentName = textOf(row["_zaza_checkin_studentName"]);
  record->punchAddress = textOf(row["_zaza_checkin_punchAddress"]);
  record->punchTime = textOf(row["_zaza_checkin_punchTime"]);
  return record;
}

std::vector<std::shared_ptr<DMZaZaCheckIn>> DMZaZaCheckIn::convertFromDBArr(const base::Value& rows) {
  std::vector<std::shared_ptr<DMZaZaCheckIn>> records;
  rows.forEachItem([&](const base::Value& row) {
    if (row.isDictionary()) records.push_back(convertFromDBDic(row));
  });
  return records;
}
