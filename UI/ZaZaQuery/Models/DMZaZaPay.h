// A stored spending record of the campus card as the lists show it: the kind comes from the
// consume type ("0" recharge), the time without its seconds, the amount with two decimals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMZaZaPay : public base::Object {
  BASE_DECLARE_CLASS(DMZaZaPay)

 public:
  std::string studentCode;
  std::string studentName;
  std::string time;
  std::string amount;
  std::string type;
  std::string address;
  std::string telephone;
  std::string winNo;

  // One record from a "_zaza_pay" row.
  static std::shared_ptr<DMZaZaPay> convertFromDBDic(const base::Value& row);
  // One record per dictionary row, in the same order.
  static std::vector<std::shared_ptr<DMZaZaPay>> convertFromDBArr(const base::Value& rows);

  // "yyyy-MM-dd HH:mm:ss" without its last three characters; a shorter text stays as it is.
  static std::string shortTime(const std::string& consumeTime);
  // The amount read as a number, with two decimals ("12.5" -> "12.50"; no number, or no finite
  // one, -> "0.00").
  static std::string twoDecimals(const std::string& amount);
};
