/*
 * Reads a province from a server dictionary or a "_province" row through one shared field table.
 */
#include "TabrinData/DataModel/DMProvince.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMProvince, BaseDM)

namespace {

using ProvinceField = RecordField<DMProvince>;
// The two readers differ only in which name of an entry they pass on, so a field added here is
// read from both sources.
const ProvinceField kProvinceFields[] = {
    {&DMProvince::provinceId, "id", "_province_id"},
    {&DMProvince::name, "name", "_province_name"},
    {&DMProvince::provinCity, "provinCity", "_province_provinCity"},
};

}  // namespace

void DMProvince::convertFromDic(const base::Value& row) {
  record_fields::read<DMProvince>(*this, kProvinceFields, &ProvinceField::column, row);
}

void DMProvince::convertFromServerDictionary(const base::Value& dic) {
  record_fields::read<DMProvince>(*this, kProvinceFields, &ProvinceField::serverKey, dic);
}
