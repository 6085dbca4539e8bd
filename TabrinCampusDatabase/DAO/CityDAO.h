// The table object of "_city".
#pragma once

#include "TabrinFoundation/Database/BaseDAO.h"

class CityDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_city";
  CityDAO() : BaseDAO(kTableName) {}

  // The cities of a province; nil for an empty id.
  base::Value searchCityByProvinceId(const std::string& provinceId, int type, bool wait);
  // The province id of a city (from the last matching row); nil without a row or when !wait.
  base::Value searchProvinceIdByCitywithCity(const std::string& cityId, int type, bool wait);
};
