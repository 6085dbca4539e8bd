// A province of the place picker ("_province"); provinCity is "true" when the province is
// itself a city, so the picker skips the city level.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMProvince : public BaseDM {
  BASE_DECLARE_CLASS(DMProvince)

 public:
  std::string provinceId;
  std::string name;
  std::string provinCity;

  void convertFromDic(const base::Value& row);
  void convertFromServerDictionary(const base::Value& dic);
};
