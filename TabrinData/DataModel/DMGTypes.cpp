#include "TabrinData/DataModel/DMGTypes.h"


#include "TabrinData/DataModel/RecordValues.h"

namespace {

const RecordText<DMGTypes> kKeys[] = {
    {&DMGTypes::gTypeId, "id", nullptr},
    {&DMGTypes::gTypeName, "name", nullptr},
    {&DMGTypes::gTypeTime, "time", nullptr},
};

}  // namespace

void DMGTypes::convertFromDic(const base::Value& dic) {
  record_values::read(*this, kKeys, &RecordText<DMGTypes>::serverKey, dic);
}
