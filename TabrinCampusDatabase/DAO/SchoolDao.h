// The table object of "_school": the generic operations, and the insert of the bundled list.
#pragma once

#include <cstddef>
#include <vector>

#include "TabrinFoundation/Database/BaseDAO.h"

class SchoolDao : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_school";
  // A school's values in insertSchools(): id, name, search key.
  static constexpr std::size_t kFieldsPerSchool = 3;
  SchoolDao() : BaseDAO(kTableName) {}

  // Inserts schools, each one enabled ("_school_disabled" 'false'), in one transaction run at
  // once (refused on the main thread). `fields` holds each school's id, name and search key in
  // turn, bound by position. 0, or -1 when it was refused or a school could not be written
  // (then none of them is).
  int insertSchools(const std::vector<base::Value>& fields);
};
