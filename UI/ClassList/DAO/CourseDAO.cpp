#include "UI/ClassList/DAO/CourseDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"

namespace {

constexpr const char* kAllOfOwnerSQL =
    "SELECT * FROM _course WHERE _course_user_id = :owner ORDER BY _course_weekday ASC, _course_start_classes ASC";

}  // namespace

bool CourseDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

std::string CourseDAO::weekPattern(const std::string& week) { return "%," + week + ",%"; }

// A timetable is read whole at every redraw and only read: its rows are gathered into one
// compact block rather than a dictionary each.
base::Value CourseDAO::compactRows(const char* sql, const base::Value& param) {
  TFCompactRows rows;
  readRows(sql, param, [&rows](const TFResultSet& row) { rows.add(row); });
  return rows.take();
}

base::Value CourseDAO::searchCourseByUserId(const std::string& userId, bool) {
  return compactRows(kAllOfOwnerSQL, base::Value::dictionary({{"owner", userId}}));
}

base::Value CourseDAO::searchUserSingleWeekCourse(const base::Value& query) {
  return compactRows(kSingleWeekSQL,
                     base::Value::dictionary({{"owner", query[kUserIdKey].stringValue()},
                                              {"week", weekPattern(query[kCurrentWeekKey].stringValue())}}));
}
