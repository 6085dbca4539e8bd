// A school of any level ("_college"): school_type "5" universities and colleges, "4" middle
// schools, "3" high schools.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMCollege : public BaseDM {
  BASE_DECLARE_CLASS(DMCollege)

 public:
  std::string group_id;
  std::string collegeId;
  std::string name;
  std::string provinceId;
  std::string city_id;
  std::string school_type;
  std::string short_name;

  void convertFromDic(const base::Value& row);
};
