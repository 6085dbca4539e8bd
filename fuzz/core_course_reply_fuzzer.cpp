// A course page reply, a created course's answer and the rows made of them: the root's reading
// of a page asks for an older page only after a usable page whose cursor moved, the save finds a
// list or nothing, the stored row always names its owner, and the rows and records turn into
// server dictionaries with known keys in their fixed order; a copy never keeps its id or owner.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/ClassList/CourseExtension.h"
#include "UI/ClassList/Handlers/CourseHandler.h"
#include "UI/ClassList/Models/UserCourse.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::vector<std::string>& serverKeys() {
  static const std::vector<std::string> keys = {"course_name", "weekday", "start_classes", "end_classes",
                                                "week_count",  "user_id", "teacher",       "addr",
                                                "start_time",  "continue_time", "id"};
  return keys;
}

// The dictionary's keys are server keys, in their fixed order.
void checkServerDictionary(const base::Value& dic) {
  auto entries = dic.dictionaryRef();
  if (!entries) std::abort();
  std::size_t next = 0;
  for (const auto& [key, value] : entries->entries()) {
    while (next < serverKeys().size() && serverKeys()[next] != key) ++next;
    if (next == serverKeys().size()) std::abort();
    ++next;
  }
}

std::optional<std::string> textOf(const base::Value& v) {
  if (!v.isPresent()) return std::nullopt;
  return v.stringValue();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const base::Value input = base::Json::parse(bytes);
  if (!input.isPresent()) return 0;

  for (int result : {0, 1}) {
    const CourseExtension::PageFollowUp next = CourseExtension::followUpOfPage(result, input);
    if (next.courses.isPresent() && (!next.courses.isArray() || next.courses.count() == 0)) std::abort();
    if (!next.nextPageURL.empty() && (result != 0 || !next.courses.isPresent() || next.owner.empty())) std::abort();
  }
  (void)CourseExtension::photoOwnerOf(input);

  bool inReply = false;
  const base::Value courses = CourseHandler::coursesOf(input, &inReply);
  if (courses.isPresent() && !courses.isArray()) std::abort();
  if (inReply && !input["userCourseInfos"]["infos"].isArray()) std::abort();

  const base::Value answer = input["userCourseInfo"].isPresent() ? input["userCourseInfo"] : input;
  const base::Value row = CourseHandler::rowOfServerCourse(answer, "20001");
  if (row.isPresent()) {
    if (!row["_course_user_id"].isPresent()) std::abort();
    const base::Value back = UserCourse::generateDicCourseInfoDictionary(row);
    checkServerDictionary(back);
    if (!back["user_id"].isPresent()) std::abort();
    const base::Value copy = CourseExtension::copiedRow(row);
    if (copy["_course_id"].isPresent() || copy["_course_user_id"].isPresent()) std::abort();
    checkServerDictionary(UserCourse::generateDicCourseInfoDictionary(copy));
  }

  UserCourse record;
  record.course_id = textOf(answer["id"]);
  record.user_id = textOf(answer["user_id"]);
  record.course_name = textOf(answer["course_name"]);
  record.teacher = textOf(answer["teacher"]);
  record.addr = textOf(answer["addr"]);
  record.weekDay = textOf(answer["weekday"]);
  record.start_classes = textOf(answer["start_classes"]);
  record.end_classes = textOf(answer["end_classes"]);
  record.start_time = textOf(answer["start_time"]);
  record.continue_time = textOf(answer["continue_time"]);
  record.week_count = textOf(answer["week_count"]);
  const base::Value dic = UserCourse::generateCourseInfoDictionary(record);
  checkServerDictionary(dic);
  if (record.course_id.has_value() != dic["id"].isPresent()) std::abort();
  return 0;
}
