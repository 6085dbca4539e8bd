#include "TabrinData/DataModel/DMGTypes.h"


#include "TabrinData/DataModel/RecordFields.h"

namespace {

const RecordField<DMGTypes> kGTypesKeys[] = {
    {&DMGTypes::gTypeId, "id", nullptr},
    {&DMGTypes::gTypeName, "name", nullptr},
    {&DMGTypes::gTypeTime, "time", nullptr},
};

}  // namespace

void DMGTypes::convertFromDic(const base::Value& dic) {
  record_fields::read<DMGTypes>(*this, kGTypesKeys, &RecordField<DMGTypes>::serverKey, dic);
}
