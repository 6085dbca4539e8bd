/*
 * Looks up "_city" rows by one exact column, either from a province to its cities or from a city
 * back to its province.
 */
#include "TabrinCampusDatabase/DAO/CityDAO.h"

base::Value CityDAO::searchCityByProvinceId(const std::string& provinceId, int type, bool wait) {
  if (provinceId.empty()) return base::Value();
  return search(base::Value::dictionary({{"_city_city_provinceId", base::Value(provinceId)}}), type,
                wait);
}

base::Value CityDAO::searchProvinceIdByCitywithCity(const std::string& cityId, int type,
                                                    bool wait) {
  base::Value rows = search(base::Value::dictionary({{"_city_id", base::Value(cityId)}}), type, wait);
  // This must precede the index below, which would be 0 - 1 = -1 for an empty result.
  if (!rows.isArray() || rows.count() == 0) return base::Value();
  return rows[rows.count() - 1]["_city_city_provinceId"];
}
