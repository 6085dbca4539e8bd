// One category tab of the gift store ("gtypes"."types" of the store's reply).
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class DMGTypes : public BaseDM {
 public:
  std::string gTypeId;
  std::string gTypeName;
  std::string gTypeTime;

  void convertFromDic(const base::Value& dic);
};
