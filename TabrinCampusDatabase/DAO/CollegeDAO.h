// The table object of "_college": schools of a level ("_college_type") by province or city.
// Each search answers nil for an empty id. The column, not the operation's name, decides what
// is matched: the middle- and high-school searches named after a province match the city
// column, and those named after an id match the province column.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class CollegeDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_college";
  CollegeDAO() : BaseDAO(kTableName) {}

  base::Value searchCollegeByProvinceId(const std::string& id, int type, bool wait);
  base::Value searchCollegeByCityId(const std::string& id, int type, bool wait);
  base::Value searchMidCollegeByProvinceId(const std::string& id, int type, bool wait);
  base::Value searchMidCollegeByTheId(const std::string& id, int type, bool wait);
  base::Value searchHighSchoolByProvinceId(const std::string& id, int type, bool wait);
  base::Value searchHighSchoolByTheId(const std::string& id, int type, bool wait);

 private:
  base::Value searchSchools(const char* column, const std::string& id, const char* kind, int type,
                            bool wait);
};
