#include "UI/ClassList/DAO/CourseDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"

bool CourseDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

std::string CourseDAO::weekPattern(const std::string& week) { return "%," + week + ",%"; }

base::Value CourseDAO::searchCourseByUserId(const std::string& userId, bool) {
  return searchWithSQL(
      "SELECT * FROM _course WHERE _course_user_id = :owner "
      "ORDER BY _course_weekday ASC, _course_start_classes ASC",
      base::Value::dictionary({{"owner", userId}}), 0, true);
}

base::Value CourseDAO::searchUserSingleWeekCourse(const base::Value& query) {
  return searchWithSQL(kSingleWeekSQL,
                       base::Value::dictionary({{"owner", query[kUserIdKey].stringValue()},
                                                {"week", weekPattern(query[kCurrentWeekKey].stringValue())}}),
                       0, true);
}
