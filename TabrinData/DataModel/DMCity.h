// A city of a province ("_city"). The row form does not read the city's time back.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMCity : public BaseDM {
  BASE_DECLARE_CLASS(DMCity)

 public:
  std::string cityId;
  std::string name;
  std::string time;
  std::string provinceId;

  void convertFromDBDic(const base::Value& row);
  void convertFromServerDictionary(const base::Value& dic);
};
