/*
 * Moves courses between the server's JSON and the "_course" table. Incoming pages pass through
 * coursesOf, which finds the list, and go to the table in one save. An outgoing course becomes a
 * POST body in generateJson, and the answer comes back through sentTaskSuccessed and
 * rowOfServerCourse as a stored row. The owner given to setUser_id is used by a refreshing save
 * and must be set before it.
 */
#include "UI/ClassList/Handlers/CourseHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/ClassList/DAO/CourseDAO.h"
#include "UI/ClassList/Models/UserCourse.h"

BASE_REGISTER_CLASS(CourseHandler, ResourceHandler)

CourseHandler::CourseHandler() : courseDao_(std::make_shared<CourseDAO>()) {
  setCommand("POST");
  setUrl(ApiURL::user("/campus/course"));
}

CourseHandler::~CourseHandler() = default;

base::Value CourseHandler::generateJson(const base::Value& resource) {
  if (resource.isDictionary()) {
    return base::Value(base::Json::write(UserCourse::generateDicCourseInfoDictionary(resource)));
  }
  if (auto course = resource.objectAs<UserCourse>()) {
    return base::Value(base::Json::write(UserCourse::generateCourseInfoDictionary(*course)));
  }
  return base::Value(kCancelTask);
}

base::Value CourseHandler::coursesOf(const base::Value& dic, bool* inReply) {
  if (inReply) *inReply = false;
  const base::Value infos = dic["userCourseInfos"]["infos"];
  if (infos.isArray()) {
    if (inReply) *inReply = true;
    return infos;
  }
  if (dic.isArray()) return dic;
  // A reply without a list (a failed page) is no course either.
  if (dic.isDictionary() && !dic["userCourseInfos"].isPresent()) return base::Value::array({dic});
  return base::Value();
}

// Old rows go only when the list came inside a reply and `refresh` is set; a bare list is added to
// what is stored, even with `refresh`. Without a list the method returns before the delete, so a
// failed page costs no stored course.
void CourseHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  bool inReply = false;
  const base::Value courses = coursesOf(dic, &inReply);
  if (!courses.isArray()) return;
  if (inReply && refresh) {
    // Queued before the save, so the broadcast comes only when the page replaced the old rows.
    courseDao_->update("DELETE FROM _course WHERE _course_user_id = :owner",
                       base::Value::dictionary({{"owner", user_id_}}), 0, false);
  }
  courseDao_->save(courses, type, false);
}

// The five `always` columns are copied without a check, while the `present` ones are left out of
// the row when the server sends no value. A course without "user_id" gets `currentUser`, as the
// reads select by owner and would not find it otherwise.
base::Value CourseHandler::rowOfServerCourse(const base::Value& course, const std::string& currentUser) {
  if (!course.isDictionary()) return base::Value();
  base::Value row = base::Value::dictionary();
  const auto always = [&](const char* column, const char* key) { row.set(column, course[key]); };
  const auto present = [&](const char* column, const char* key) {
    if (course[key].isPresent()) row.set(column, course[key]);
  };
  always("_course_course_name", "course_name");
  always("_course_weekday", "weekday");
  always("_course_start_classes", "start_classes");
  always("_course_end_classes", "end_classes");
  always("_course_week_count", "week_count");
  present("_course_id", "id");
  present("_course_teacher", "teacher");
  present("_course_addr", "addr");
  present("_course_start_time", "start_time");
  present("_course_continue_time", "continue_time");
  row.set("_course_user_id", course["user_id"].isPresent() ? course["user_id"] : base::Value(currentUser));
  return row;
}

void CourseHandler::sentTaskSuccessed(const base::Value& result, int) {
  const base::Value row = rowOfServerCourse(result["userCourseInfo"], CampusSingleton::signedInUserID());
  // An answer without a "userCourseInfo" dictionary gives nil above and stores nothing.
  if (row.isDictionary()) courseDao_->save(row, kTaskMsgCourseChanged, false);
}

base::Value CourseHandler::getUserCourse(const std::string& userId) {
  return courseDao_->searchCourseByUserId(userId, true);
}

base::Value CourseHandler::getUserSingleWeekCourse(const base::Value& query) {
  return courseDao_->searchUserSingleWeekCourse(query);
}
