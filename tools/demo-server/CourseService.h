// demo::CourseService: the timetables of the sample accounts, kept in memory for the run and
// seeded from fixtures/courses.json: 20001 has 30 courses (two pages: ids 1001-1030, Monday to
// Friday and two on Saturday, every kind of week list, 1010 only in week 11 (",11,"), 1008 and
// 1018 in weeks 1 and 11 (",1,11,"), 1013 without teacher or times), 20002 has 3 (2001-2003),
// 20013 (a friend of 20001) has 4 (3001-3004), 20003 and 20004 none. New courses get ids from
// 5001 on. Paths are below "/<id>", the
// signed-in account's own id (another id is answered "403"):
//
//   GET    "campus/course/<owner>?after=1&limit=L"      the owner's newest L courses (20 when
//   GET    "campus/course/<owner>?before=B&limit=L"     missing, at most 100), or the L older
//          than the cursor B: {"status": "0", "userCourseInfos": {"infos": [...], "all" (no
//          older course left), "before" (the cursor of the next older page: the last listed
//          course's id; "" for an empty page)}}, newest (highest id) first. Anybody's list may
//          be read; a course is {"id", "user_id", "course_name", "teacher"?, "addr"?, "weekday",
//          "start_classes", "end_classes", "start_time"?, "continue_time"?, "week_count"}.
//   POST   "campus/course"        a new course of the signed-in user (a copy of another's
//          course is posted the same way): the body's course fields, "course_name" not blank
//          ("400" otherwise); any "id" or "user_id" sent is not kept. {"status": "0",
//          "userCourseInfo": the stored course with its new id}.
//   PUT    "campus/course/<id>"   changes the course's fields from the body: {"status": "0",
//          "userCourseInfo": the course}; "2" for an unknown id, "403" for another's course.
//   DELETE "campus/course/<id>"   "0"; "2" for an unknown id, "403" for another's course.
//
// The course photos of the fixtures (three of 20002, messages 70001-70003, pictures of the
// download host's "/files") are personal posts of message type 10: demo::SpaceService keeps and
// lists them with the photos uploaded and published during the run ("myspace/<owner>/messages/10").
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class CourseService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr int kDefaultLimit = 20;
  static constexpr int kMaxLimit = 100;
  static constexpr long long kFirstNewId = 5001;

  // Reads the sample courses and photos from `seedFile` (missing: none).
  explicit CourseService(const std::string& seedFile);
  void install(const Route& route);

  // The sample course photos, as posts in demo::SpaceService's seed form.
  const base::Value& samplePhotos() const { return photos_; }
  // The courses of `owner` as they stand, newest first (for tests).
  std::vector<base::Value> coursesOf(const std::string& owner) const;

 private:
  struct Course {
    long long id = 0;
    base::Value fields;  // the server form, "id" included
  };

  DemoReply list(const RecordedRequest& r, const std::string& owner) const;
  DemoReply create(const RecordedRequest& r);
  DemoReply update(const RecordedRequest& r, const std::string& id);
  DemoReply remove(const RecordedRequest& r, const std::string& id);
  // Under `mutex_`: the course with that id, or null.
  Course* find(const std::string& id);

  mutable std::mutex mutex_;
  std::vector<Course> courses_;  // arrival order
  long long nextId_ = kFirstNewId;
  base::Value photos_;
};

}  // namespace demo
