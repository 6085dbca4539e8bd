/*
 * Turns the task messages of timetables and course photos into handler calls through one lookup
 * table from task type to a piece of work. The reads hand their rows back through the message,
 * while stores and writes give it no result. Course list pages take a second path:
 * handleOnRootController sends a reply's courses back in as a store or add message and then asks
 * for the next older page, until followUpOfPage yields no URL. The owner of a fetched page is read
 * from the URL of its request.
 */
#include "UI/ClassList/CourseExtension.h"

#include <functional>
#include <unordered_map>
#include <vector>

#include "Platform/Base/Object.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/URLComponents.h"
#include "UI/ClassList/DAO/CourseDAO.h"
#include "UI/ClassList/Handlers/CourseHandler.h"
#include "UI/ClassList/Handlers/CoursePhotoHandler.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<CourseExtension>());
  return true;
}());

void startDelete(const char* table, const std::string& id, int refreshType, const std::string& url, int type) {
  // An empty id stops here, since the URL made from it would name the whole collection and not one
  // row.
  if (id.empty()) return;
  auto handler = base::make<DeleteResourceHandler>();
  handler->initWithTableName(table, base::Value(id), refreshType, url);
  handler->handleCommonResource(base::Value(id), type);
}

// The id is read under the server's key "id", not the column name "_course_id". The local
// condition asks for that id and the signed-in user, so it does not fit a course stored for
// somebody else.
void updateCourse(const base::Value& course, int type) {
  const std::string id = course["id"].stringValue();
  if (!course.isDictionary() || id.empty()) return;
  auto handler = base::make<PutResourceHandler>();
  handler->initWithTableName(CourseDAO::kTableName,
                             base::Value::dictionary({{"_course_id", id},
                                                      {"_course_user_id", CampusSingleton::signedInUserID()}}),
                             course, kTaskMsgCourseChanged, ApiURL::user("/campus/course/%@", {id}));
  handler->handleCommonResource(course, type);
}

using Work = std::function<base::Value(int type, const base::Value& arg)>;

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid. A work returns nil when it has no answer for the sender.
const std::unordered_map<int, Work>& courseWork() {
  static const auto* table = new std::unordered_map<int, Work>{
      {kTaskMsgCourseListStore, [](int type, const base::Value& arg) {
         auto handler = base::make<CourseHandler>();
         // The owner must be set before the save, because a refresh deletes the stored rows of
         // exactly this owner. A request for /campus/course/42 gives "42".
         const auto segments = requestPathSegments(arg);
         handler->setUser_id(segments.empty() ? std::string() : segments.back());
         handler->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kTaskMsgCourseListAdd, [](int type, const base::Value& arg) {
         base::make<CourseHandler>()->saveResultFromDic(arg, type, false);
         return base::Value();
       }},
      {kTaskMsgCourseReadAll, [](int, const base::Value& arg) {
         return base::make<CourseHandler>()->getUserCourse(arg.stringValue());
       }},
      {kTaskMsgCourseCreate, [](int type, const base::Value& arg) {
         base::make<CourseHandler>()->handleCommonResource(arg, type);
         return base::Value();
       }},
      {kTaskMsgCoursePhotoStore, [](int type, const base::Value& arg) {
         auto handler = base::make<CoursePhotoHandler>();
         handler->setPublisher(CourseExtension::photoOwnerOf(arg));
         handler->saveResultFromDic(arg, type, arg[UpLoadResource::kKeyRefreshFlag].boolValue());
         return base::Value();
       }},
      {kTaskMsgCoursePhotoUpload, [](int type, const base::Value& arg) {
         auto handler = base::make<CoursePhotoHandler>();
         handler->setPublisher(CampusSingleton::signedInUserID());
         handler->handleCommonResource(arg, type);
         return base::Value();
       }},
      {kTaskMsgCoursePhotoDelete, [](int type, const base::Value& arg) {
         const std::string id = arg.stringValue();
         startDelete(PersonalSpaceDAO::kTableName, id, kTaskMsg_RefreshCoursePhoto,
                     ApiURL::user("/myspace/%@", {id}), type);
         return base::Value();
       }},
      {kTaskMsgCoursePhotoRead, [](int, const base::Value& arg) {
         return base::make<CoursePhotoHandler>()->photosOf(arg.stringValue());
       }},
      {kTaskMsgCourseDelete, [](int type, const base::Value& arg) {
         const std::string id = arg.stringValue();
         startDelete(CourseDAO::kTableName, id, kTaskMsgCourseChanged, ApiURL::user("/campus/course/%@", {id}), type);
         return base::Value();
       }},
      {kTaskMsgCourseUpdate, [](int type, const base::Value& arg) {
         updateCourse(arg, type);
         return base::Value();
       }},
      {kTaskMsgCourseReadWeek, [](int, const base::Value& arg) {
         return base::make<CourseHandler>()->getUserSingleWeekCourse(arg);
       }},
      {kTaskMsgCourseCopy, [](int type, const base::Value& arg) {
         if (arg.isDictionary()) base::make<CourseHandler>()->handleCommonResource(CourseExtension::copiedRow(arg), type);
         return base::Value();
       }},
  };
  return *table;
}

}  // namespace

void CourseExtension::updateDBOnLaunching(TFDatabase& db) { CourseDAO::createTable(db); }

bool CourseExtension::autoHttpGetTaskMsg(int type) {
  return type == kTaskMsgCourseListFirst || type == kTaskMsgCourseListMore || type == kTaskMsgCoursePhotoList;
}

bool CourseExtension::handleResourceMessage(TFMessage& message) {
  const auto& work = courseWork();
  auto it = work.find(message.taskMsg());
  // An unlisted type is declined with false; a listed one counts as handled even when its work did
  // nothing, such as a delete with an empty id.
  if (it == work.end()) return false;
  base::Value result = it->second(message.taskMsg(), message.argument());
  if (result.isPresent()) message.setReturnResult(std::move(result));
  return true;
}

// Works out what to store and whether to go on. If the request had before=140 and the page says
// before=120, the cursor moved and the next URL asks for before=120; had the page said 140 again,
// the run would end. A request without "before" counts as "", so any non-empty cursor moves on.
CourseExtension::PageFollowUp CourseExtension::followUpOfPage(int result, const base::Value& reply) {
  PageFollowUp out;
  const auto segments = requestPathSegments(reply);
  if (!segments.empty()) out.owner = segments.back();
  const base::Value page = reply["userCourseInfos"];
  const base::Value infos = page["infos"];
  // Set ahead of the checks below, so the courses of the last page are still stored although no
  // further URL follows.
  if (infos.isArray() && infos.count() > 0) out.courses = infos;
  if (result != 0 || !out.courses.isPresent() || page["all"].boolValue() || out.owner.empty()) return out;
  // Only a cursor that moved goes on, so no page is asked for again and again.
  const std::string before = page["before"].isPresent() ? page["before"].stringValue() : std::string();
  const base::Value asked = reply[UpLoadResource::kKeyRequestURL];
  const std::string askedBefore =
      asked.isString() ? URLComponents(asked.stringValue()).paramaterValueForKey("before").value_or(std::string())
                       : std::string();
  if (before.empty() || before == askedBefore) return out;
  // The limit is written out here with the value of kPageLimit, so a change to one needs the
  // other.
  out.nextPageURL = ApiURL::user("/campus/course/%@?before=%@&limit=20", {out.owner, before});
  return out;
}

// Segments "myspace", "42", "messages" give "42". The bound adds 2 to i and does not subtract it
// from the size, as an unsigned size below 2 would wrap to a huge number.
std::string CourseExtension::photoOwnerOf(const base::Value& reply) {
  const auto segments = requestPathSegments(reply);
  for (std::size_t i = 0; i + 2 < segments.size(); ++i) {
    if (segments[i] == "myspace" && segments[i + 2] == "messages") return segments[i + 1];
  }
  return std::string();
}

// Works on a copy so the caller's row keeps its id and owner. Without the two columns, the request
// body has neither "id" nor "user_id".
base::Value CourseExtension::copiedRow(const base::Value& row) {
  base::Value copy = row.copy();
  copy.removeKey("_course_id");
  copy.removeKey("_course_user_id");
  return copy;
}

bool CourseExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                             base::Value arg) {
  if (type != kTaskMsgCourseListFirst && type != kTaskMsgCourseListMore) return false;
  const PageFollowUp next = followUpOfPage(result, arg);
  if (next.courses.isPresent()) {
    if (type == kTaskMsgCourseListFirst) {
      // The first page goes as the whole reply: the store replaces old rows only when it finds the
      // list inside a reply, and it needs the request URL for the owner. Later pages are just
      // added, so the bare list is enough.
      Global::sendMessage(kTaskMsgCourseListStore, arg);
    } else {
      Global::sendMessage(kTaskMsgCourseListAdd, next.courses);
    }
  }
  if (!next.nextPageURL.empty()) Global::sendMessage(kTaskMsgCourseListMore, base::Value(next.nextPageURL));
  return true;
}
