// The school block a publisher record can carry; texts as the server sent them.
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class School : public base::Object {
  BASE_DECLARE_CLASS(School)

 public:
  std::string depart_name;
  std::string school_name;
  std::string type;
  std::string year;
};
