// One course of a timetable as the course editor builds it, and the two turns of a course into
// the server's course object: from this record (all values texts) and from a stored "_course"
// row (values keep the row's types). Both write the keys in one fixed order, which is the order
// of the request body.
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

// An object, so that it can travel as the argument of the create message.
class UserCourse : public base::Object {
 public:
  // A property never set is absent, not empty.
  std::optional<std::string> course_id;
  std::optional<std::string> user_id;
  std::optional<std::string> course_name;
  std::optional<std::string> teacher;
  std::optional<std::string> addr;
  std::optional<std::string> weekDay;
  std::optional<std::string> start_classes;
  std::optional<std::string> end_classes;
  std::optional<std::string> start_time;
  std::optional<std::string> continue_time;
  std::optional<std::string> week_count;

  // "course_name", "weekday", "start_classes", "end_classes", "week_count", "user_id", then
  // "teacher", "addr", "start_time", "continue_time" and "id" when set.
  static base::Value generateCourseInfoDictionary(const UserCourse& course);
  // The same keys in the same order from the row's "_course_*" columns; a missing column leaves
  // its key out.
  static base::Value generateDicCourseInfoDictionary(const base::Value& row);
};
