// A stored attendance record of the campus card (a punch of the card at a place) as the
// lists show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMZaZaCheckIn : public base::Object {
  BASE_DECLARE_CLASS(DMZaZaCheckIn)

 public:
  std::string studentCode;
  std::string studentName;
  std::string punchTime;
  std::string punchAddress;
  std::string className;

  // One record from a "_zaza_checkin" row.
  static std::shared_ptr<DMZaZaCheckIn> convertFromDBDic(const base::Value& row);
  // One record per dictionary row, in the same order.
  static std::vector<std::shared_ptr<DMZaZaCheckIn>> convertFromDBArr(const base::Value& rows);
};
