// A department of a school ("_department").
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMDepartment : public base::Object {
  BASE_DECLARE_CLASS(DMDepartment)

 public:
  std::string departmentId;
  std::string name;
  std::string school_id;

  void convertFromDic(const base::Value& row);
};
