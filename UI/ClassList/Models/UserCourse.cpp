/*
 * Builds the server's course object from either of two sources, a UserCourse record or a stored
 * row, by adding one key after another and skipping those without a value.
 */
#include "UI/ClassList/Models/UserCourse.h"

#include <utility>

namespace {

// An unset property adds no key, while one set to an empty text is still sent.
void putText(base::Value& dic, const char* key, const std::optional<std::string>& value) {
  if (value) dic.set(key, base::Value(*value));
}

// The value is passed on with the type it has in the row, so a weekday held as the integer 3 is
// written as 3 and not as "3".
void putColumn(base::Value& dic, const char* key, const base::Value& row, const char* column) {
  base::Value value = row[column];
  if (value.isPresent()) dic.set(key, std::move(value));
}

}  // namespace

base::Value UserCourse::generateCourseInfoDictionary(const UserCourse& course) {
  base::Value dic = base::Value::dictionary();
  putText(dic, "course_name", course.course_name);
  putText(dic, "weekday", course.weekDay);
  putText(dic, "start_classes", course.start_classes);
  putText(dic, "end_classes", course.end_classes);
  putText(dic, "week_count", course.week_count);
  putText(dic, "user_id", course.user_id);
  putText(dic, "teacher", course.teacher);
  putText(dic, "addr", course.addr);
  putText(dic, "start_time", course.start_time);
  putText(dic, "continue_time", course.continue_time);
  putText(dic, "id", course.course_id);
  return dic;
}

base::Value UserCourse::generateDicCourseInfoDictionary(const base::Value& row) {
  base::Value dic = base::Value::dictionary();
  // Anything but a dictionary yields an empty dictionary, not nil.
  if (!row.isDictionary()) return dic;
  putColumn(dic, "course_name", row, "_course_course_name");
  putColumn(dic, "weekday", row, "_course_weekday");
  putColumn(dic, "start_classes", row, "_course_start_classes");
  putColumn(dic, "end_classes", row, "_course_end_classes");
  putColumn(dic, "week_count", row, "_course_week_count");
  putColumn(dic, "user_id", row, "_course_user_id");
  putColumn(dic, "teacher", row, "_course_teacher");
  putColumn(dic, "addr", row, "_course_addr");
  putColumn(dic, "start_time", row, "_course_start_time");
  putColumn(dic, "continue_time", row, "_course_continue_time");
  putColumn(dic, "id", row, "_course_id");
  return dic;
}
