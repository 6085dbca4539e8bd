// The table object of "_course", the courses of every timetable that was opened: the current
// user's own and those of the other users whose timetables were looked at, side by side. The
// course plug-in creates the table when the database opens. Both reads bind their values: the
// owner, and the week as the pattern "%,N,%" so that week 1 never finds the list ",11,".
#pragma once

#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class CourseDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_course";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _course(_course_id TEXT PRIMARY KEY,_course_user_id TEXT,"
      "_course_course_name TEXT,_course_teacher TEXT,_course_addr TEXT,_course_weekday INTEGER,"
      "_course_start_classes INTEGER,_course_end_classes INTEGER,_course_start_time TEXT,"
      "_course_continue_time TEXT,_course_week_count TEXT,_extend1 TEXT,_extend2 TEXT,_extend3 TEXT)";
  // The week read's statement: the owner and the pattern are bound.
  static constexpr const char* kSingleWeekSQL =
      "SELECT * FROM _course WHERE _course_user_id = :owner AND _course_week_count LIKE :week "
      "ORDER BY _course_weekday ASC, _course_start_classes ASC";
  static constexpr const char* kCurrentWeekKey = "search_currentWeek_key";
  static constexpr const char* kUserIdKey = "search_userID_key";

  CourseDAO() : BaseDAO(kTableName) {}

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);
  // The LIKE pattern of a teaching week: "%,<week>,%".
  static std::string weekPattern(const std::string& week);

  // All rows of the owner, by weekday and then first class; always read at once (`wait` is
  // not used).
  base::Value searchCourseByUserId(const std::string& userId, bool wait);
  // {"search_currentWeek_key": week, "search_userID_key": owner} -> the owner's rows of that
  // teaching week, in the same order; read at once.
  base::Value searchUserSingleWeekCourse(const base::Value& query);

 private:
  base::Value compactRows(const char* sql, const base::Value& param);
};
