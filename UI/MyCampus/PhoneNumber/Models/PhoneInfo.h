// One common phone number as "_phone_info" keeps it: the server's id, the name shown, the
// number to dial, its category (1 parcel services, 2 daily life, 3 banks, securities and
// insurance) and the server's "disabled", "time" and "update_time" texts, which nothing reads.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class PhoneInfo : public base::Object {
 public:
  std::string number_id;
  std::string name;
  std::string mobile;
  int type = 0;
  std::string disabled;
  std::string time;
  std::string update_time;

  // Fills the record from a row of "_phone_info".
  void convertFromDBDictionary(const base::Value& row);
  // The entries of a reply ("phoneInfos.infos"), as the server sent them; nil without a list.
  static base::Value parseServerDictionary(const base::Value& reply);
};
