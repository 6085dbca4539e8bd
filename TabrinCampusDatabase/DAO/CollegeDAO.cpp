/*
 * Filters "_college" on one place column together with "_college_type". The six public searches
 * differ only in the column and level they hand to searchSchools, which builds the filter and runs
 * it. The id is compared as given, so a caller has to pass the sort of id that the chosen column
 * holds.
 */
#include "TabrinCampusDatabase/DAO/CollegeDAO.h"

namespace {

constexpr const char* kProvinceColumn = "_college_college_provinceId";
constexpr const char* kCityColumn = "_college_city_id";
constexpr const char* kColleges = "5";
constexpr const char* kMiddleSchools = "4";
constexpr const char* kHighSchools = "3";

}  // namespace

base::Value CollegeDAO::searchSchools(const char* column, const std::string& id, const char* kind,
                                      int type, bool wait) {
  // An empty id stops here, before it can become a filter value of its own.
  if (id.empty()) return base::Value();
  return search(base::Value::dictionary({{column, base::Value(id)}, {"_college_type", kind}}), type,
                wait);
}

base::Value CollegeDAO::searchCollegeByProvinceId(const std::string& id, int type, bool wait) {
  return searchSchools(kProvinceColumn, id, kColleges, type, wait);
}
base::Value CollegeDAO::searchCollegeByCityId(const std::string& id, int type, bool wait) {
  return searchSchools(kCityColumn, id, kColleges, type, wait);
}
base::Value CollegeDAO::searchMidCollegeByProvinceId(const std::string& id, int type, bool wait) {
  // For example, id "12" looks for "_college_city_id" 12 with "_college_type" 4.
  return searchSchools(kCityColumn, id, kMiddleSchools, type, wait);
}
base::Value CollegeDAO::searchMidCollegeByTheId(const std::string& id, int type, bool wait) {
  return searchSchools(kProvinceColumn, id, kMiddleSchools, type, wait);
}
base::Value CollegeDAO::searchHighSchoolByProvinceId(const std::string& id, int type, bool wait) {
  return searchSchools(kCityColumn, id, kHighSchools, type, wait);
}
base::Value CollegeDAO::searchHighSchoolByTheId(const std::string& id, int type, bool wait) {
  return searchSchools(kProvinceColumn, id, kHighSchools, type, wait);
}
