#include "UI/ZaZaQuery/Models/DMZaZaPay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMZaZaPay, base::Object)

std::shared_ptr<DMZaZaPay> DMZaZaPay::convertFromDBDic(const base::Value& row) {
  using record_fields::textOf;
  auto record = base::make<DMZaZaPay>();
  record->studentCode = textOf(row["_zaza_pay_studentCode"]);
  record->studentName = textOf(row["_zaza_pay_studentName"]);
  record->address = textOf(row["_zaza_pay_address"]);
  record->winNo = textOf(row["_zaza_pay_winNo"]);
  record->type = textOf(row["_zaza_pay_consumeType"]);
  record->time = shortTime(textOf(row["_zaza_pay_consumeTime"]));
  record->amount = twoDecimals(textOf(row["_zaza_pay_amount"]));
  return record;
}

std::vector<std::shared_ptr<DMZaZaPay>> DMZaZaPay::convertFromDBArr(const base::Value& rows) {
  std::vector<std::shared_ptr<DMZaZaPay>> records;
  rows.forEachItem([&](const base::Value& row) {
    if (row.isDictionary()) records.push_back(convertFromDBDic(row));
  });
  return records;
}

std::string DMZaZaPay::shortTime(const std::string& consumeTime) {
  return consumeTime.size() > 3 ? consumeTime.substr(0, consumeTime.size() - 3) : consumeTime;
}

std::string DMZaZaPay::twoDecimals(const std::string& amount) {
  // Read as a single-precision number, as the service's amounts are meant to be shown.
  float value = std::strtof(amount.c_str(), nullptr);
  if (!std::isfinite(value)) value = 0;  // "nan", "inf" and overflows are no amount
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}
