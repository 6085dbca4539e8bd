// One activity category of one school with the number of its activities, as the activity
// main page lists them; read from "_activity_type" rows.
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMActivityType : public BaseDM {
 public:
  std::string typeId;
  std::string name;
  std::string count;
  std::string currentUserId;
  std::string schoolGroupId;
  std::string groupId;

  void convertFromDBDic(const base::Value& row);
};
