#include "TabrinCampusDatabase/DAO/SchoolDao.h"

#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"

namespace {

constexpr const char* kInsertSchool =
    "insert into _school (_school_id, _school_name, _school_pin_yin, _school_disabled) "
    "values (?, ?, ?, 'false')";

}  // namespace

int SchoolDao::insertSchools(const std::vector<base::Value>& fields) {
  if (fields.size() % kFieldsPerSchool != 0) {
    TLOG_ERROR("school insert refused: %d fields are not whole schools", static_cast<int>(fields.size()));
    return -1;
  }
  // Bound straight from the caller's list: the unit runs before this returns.
  auto unit = [&fields](TFDatabase& db, bool& rollback) {
    std::vector<const base::Value*> values(kFieldsPerSchool);
    for (std::size_t at = 0; at + kFieldsPerSchool <= fields.size(); at += kFieldsPerSchool) {
      for (std::size_t i = 0; i < kFieldsPerSchool; ++i) values[i] = &fields[at + i];
      if (!db.executeUpdateWithValues(kInsertSchool, values)) {
        rollback = true;
        return;
      }
    }
  };
  return databaseManager()->update(unit, 0, true, updateResult());
}
