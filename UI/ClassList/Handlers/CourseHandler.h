// The courses of the timetables: stores a fetched page of an owner's course list (a first page
// replaces what was stored for that owner), reads an owner's courses whole or by teaching week,
// and writes a new or copied course through the outbox as a POST to the current user's course
// collection. Courses have no pending row: a course appears only once the server's answer,
// taken on a fresh handler, is stored (broadcast 800007).
#pragma once

#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CourseDAO;

class CourseHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CourseHandler)

 public:
  CourseHandler();
  ~CourseHandler() override;

  // A stored row (a dictionary) or a UserCourse record as the body's JSON text; anything else
  // refuses the write.
  base::Value generateJson(const base::Value& resource) override;
  // A page reply, a list of courses or one course; `refresh` (with a reply) first removes the
  // rows of `user_id`.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // Stores the answer's "userCourseInfo" (broadcast 800007).
  void sentTaskSuccessed(const base::Value& result, int type) override;

  base::Value getUserCourse(const std::string& userId);
  base::Value getUserSingleWeekCourse(const base::Value& query);

  // The courses a save argument names: the reply's "userCourseInfos"."infos" (`inReply` true),
  // else a list itself, else one dictionary as a list of one; nil for anything else.
  static base::Value coursesOf(const base::Value& dic, bool* inReply);
  // The "_course" row of a course the server stored; the owner is `currentUser` when the
  // course names none. Nil when `course` is no dictionary.
  static base::Value rowOfServerCourse(const base::Value& course, const std::string& currentUser);

  const std::string& user_id() const { return user_id_; }
  void setUser_id(std::string userId) { user_id_ = std::move(userId); }
  const std::shared_ptr<CourseDAO>& courseDao() const { return courseDao_; }

 private:
  std::shared_ptr<CourseDAO> courseDao_;
  std::string user_id_;
};
