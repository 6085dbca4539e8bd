/*
 * Keeps timetable courses in memory and answers the four routes that list, create, change and
 * delete them. The constructor fills the list from the seed file; after that, requests reach the
 * private handlers through the lambdas of install(), which first compare the path's user with the
 * signed-in one. Handlers share the course list and the id counter, both guarded by one mutex.
 * Reads work on copies taken under that lock, so paging runs without it.
 */
#include "tools/demo-server/CourseService.h"

#include <algorithm>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace {

// The fields a client may set; anything else in a body is not kept.
constexpr const char* kCourseFields[] = {"course_name", "teacher",    "addr",          "weekday",   "start_classes",
                                         "end_classes", "start_time", "continue_time", "week_count"};

// A whole decimal id, or 0.
long long idOf(const std::string& text) {
  // Eighteen digits fit a long long whatever their value, so stoll cannot overflow and throw.
  // Empty text, a sign or any other character gives 0, which callers treat as no id.
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoll(text);
}

// Keys absent from `from` leave `to` as it was, which makes a partial update possible. "id" and
// "user_id" are not in the list, so a body cannot change them.
void copyFields(const base::Value& from, base::Value& to) {
  for (const char* key : kCourseFields) {
    const base::Value value = from[key];
    if (value.isPresent()) to.set(key, value);
  }
}

}  // namespace

CourseService::CourseService(const std::string& seedFile) : photos_(base::Value::array()) {
  const auto text = base::FileUtil::readText(seedFile);
  if (!text) return;
  const base::Value seed = base::Json::parse(*text);
  seed["courses"].forEachItem([this](const base::Value& c) {
    const long long id = idOf(c["id"].stringValue());
    // An entry without a usable id or an owner is skipped, and the rest still load.
    if (id <= 0 || c["user_id"].stringValue().empty()) return;
    courses_.push_back({id, c.copy()});
    // Keeps new ids above the seeded ones: a highest seed id of 3004 leaves 5001, while 6000 would
    // move it to 6001.
    nextId_ = std::max(nextId_, id + 1);
  });
  if (seed["photos"].isArray()) photos_ = seed["photos"];
}

// The handlers capture `this`, so the service must outlive the routes.
void CourseService::install(const Route& route) {
  using Params = DemoServer::Params;
  route("GET", "/{uid}/campus/course/{owner}", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? list(r, p.at("owner")) : DemoReply::statusOnly("403");
  });
  route("POST", "/{uid}/campus/course", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? create(r) : DemoReply::statusOnly("403");
  });
  route("PUT", "/{uid}/campus/course/{id}", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? update(r, p.at("id")) : DemoReply::statusOnly("403");
  });
  route("DELETE", "/{uid}/campus/course/{id}", [this](const RecordedRequest& r, const Params& p) {
    return p.at("uid") == r.user ? remove(r, p.at("id")) : DemoReply::statusOnly("403");
  });
}

// Takes the mutex itself, so a caller must not already hold it. The pointers being sorted point
// into courses_ and are good only under the lock, hence the copies in the result.
std::vector<base::Value> CourseService::coursesOf(const std::string& owner) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<const Course*> mine;
  for (const auto& c : courses_)
    if (c.fields["user_id"].stringValue() == owner) mine.push_back(&c);
  std::sort(mine.begin(), mine.end(), [](const Course* a, const Course* b) { return a->id > b->id; });
  std::vector<base::Value> out;
  for (const Course* c : mine) out.push_back(c->fields.copy());
  return out;
}

DemoReply CourseService::list(const RecordedRequest& r, const std::string& owner) const {
  long long limit = r.queryNumber("limit", kDefaultLimit);
  // Zero or a negative limit means the default, and 500 becomes 100.
  limit = std::clamp<long long>(limit <= 0 ? kDefaultLimit : limit, 1, kMaxLimit);
  const long long before = r.queryNumber("before", 0);
  const std::vector<base::Value> all = coursesOf(owner);
  base::Value infos = base::Value::array();
  std::string cursor;
  bool more = false;
  for (const auto& c : all) {
    const long long id = idOf(c["id"].stringValue());
    if (before > 0 && id >= before) continue;
    // Checked before appending, so `more` is set only when a further course exists. With ids
    // 1001-1030 and limit 20, the first page ends at 1011 with "all" false; before=1011 then gives
    // 1010-1001 with "all" true.
    if (static_cast<long long>(infos.count()) == limit) {
      more = true;
      break;
    }
    infos.append(c);
    cursor = c["id"].stringValue();
  }
  base::Value page = base::Value::dictionary({{"infos", infos}, {"all", !more}, {"before", base::Value(cursor)}});
  return DemoReply::ok(base::Value::dictionary({{"userCourseInfos", page}}));
}

// The result points into courses_, so it is valid only while the lock is held and the vector is
// unchanged.
CourseService::Course* CourseService::find(const std::string& id) {
  const long long wanted = idOf(id);
  for (auto& c : courses_)
    if (wanted > 0 && c.id == wanted) return &c;
  return nullptr;
}

DemoReply CourseService::create(const RecordedRequest& r) {
  const base::Value body = base::Json::parse(r.sentBody());
  if (!body.isDictionary() || base::isBlank(body["course_name"].stringValue())) return DemoReply::statusOnly("400");
  std::lock_guard<std::mutex> lock(mutex_);
  Course course;
  course.id = nextId_++;
  course.fields = base::Value::dictionary({{"id", base::Value(std::to_string(course.id))}, {"user_id", base::Value(r.user)}});
  copyFields(body, course.fields);
  courses_.push_back(course);
  return DemoReply::ok(base::Value::dictionary({{"userCourseInfo", course.fields.copy()}}));
}

DemoReply CourseService::update(const RecordedRequest& r, const std::string& id) {
  const base::Value body = base::Json::parse(r.sentBody());
  std::lock_guard<std::mutex> lock(mutex_);
  Course* course = find(id);
  if (!course) return DemoReply::statusOnly("2");
  if (course->fields["user_id"].stringValue() != r.user) return DemoReply::statusOnly("403");
  // A body without "course_name" keeps the old name; one that sends it blank is refused before
  // anything is changed.
  if (!body.isDictionary() || (body["course_name"].isPresent() && base::isBlank(body["course_name"].stringValue())))
    return DemoReply::statusOnly("400");
  base::Value fields = course->fields.copy();
  copyFields(body, fields);
  course->fields = fields;
  return DemoReply::ok(base::Value::dictionary({{"userCourseInfo", fields.copy()}}));
}

DemoReply CourseService::remove(const RecordedRequest& r, const std::string& id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Course* course = find(id);
  if (!course) return DemoReply::statusOnly("2");
  if (course->fields["user_id"].stringValue() != r.user) return DemoReply::statusOnly("403");
  // The id is saved first because remove_if shifts elements, after which `course` may point at a
  // different one.
  const long long gone = course->id;
  courses_.erase(std::remove_if(courses_.begin(), courses_.end(), [gone](const Course& c) { return c.id == gone; }),
                 courses_.end());
  return DemoReply::statusOnly("0");
}

}  // namespace demo
