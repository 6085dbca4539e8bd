/*
 * Reads a city from a row or from server JSON through one shared table; the key member passed to
 * the reader selects the form.
 */
#include "TabrinData/DataModel/DMCity.h"

#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(DMCity, BaseDM)

namespace {

using CityField = RecordField<DMCity>;
// The province column really holds "city" twice, and its name has to stay as spelled to find the
// value.
const CityField kCityFields[] = {
    {&DMCity::cityId, "id", "_city_id"},
    {&DMCity::name, "name", "_city_name"},
    {&DMCity::time, "time", nullptr},
    {&DMCity::provinceId, "province_id", "_city_city_provinceId"},
};

}  // namespace

void DMCity::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMCity>(*this, kCityFields, &CityField::column, row);
}

void DMCity::convertFromServerDictionary(const base::Value& dic) {
  record_fields::read<DMCity>(*this, kCityFields, &CityField::serverKey, dic);
}
