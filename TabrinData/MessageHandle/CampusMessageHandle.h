// The core dispatcher: the task types that no plug-in took. Each type has at most one row in
// MessageRoutes (registered by the features): a plain GET, a rebroadcast, a table call, one of
// the dispatcher's own methods below, or a fresh resource handler (a write through the outbox,
// a list save, a read answered at once); a type without a row does nothing and returns nil.
// The session creates the one instance at start-up, by name.
//
// The own methods save server replies into the core tables and read them back: the login
// account, student profiles, the school directory, campus activities and news comments. Each database call carries the task
// type, which is broadcast (result 0) when the work is done; a read's broadcast carries the
// rows. They keep no state and run on the main thread.
#pragma once

#include <set>

#include "TabrinFoundation/TabrinMessageHandler.h"

class CampusMessageHandle : public TabrinMessageHandler {
  BASE_DECLARE_CLASS(CampusMessageHandle)

 public:
  using TabrinMessageHandler::customHandleMessage;
  base::Value customHandleMessage(int type, base::Value arg, TaskHook hook) override;

  // The types whose argument is a URL fetched with a plain GET.
  static std::set<int> plainGetTypes();
  static bool isPlainGetType(int type);

  // ---- accounts ----
  // A login reply: the session's account and the engine's login name from its "user", then
  // the "_account" row (its password only in the secure store); `type` when the row is written.
  void handTaskSaveLogin(const base::Value& reply, int type);
  // Reads nothing: broadcasts `type` at once with no argument.
  void handTaskMsgGetAcountFromDBByMobileAnd(const base::Value& arg, int type);
  // The last account marked for automatic login, joined with its student row.
  void handTaskMsgGetAcountFromDB(const base::Value& arg, int type);
  // Automatic login off for the account (a DMAccount, or a dictionary with "userID").
  void handleTaskMsgUpdateAccount(const base::Value& account, int type);

  // ---- students ----
  // A reply with "student": with `flag`, the user's own profile also becomes the session's
  // (and 700041 is broadcast before the row is queued); the row is stored in every case.
  void handTaskMsgSaveStudentProfile(const base::Value& reply, int type, bool flag);
  // The student row of a user id with its friend and relation rows; the rows when `wait`,
  // else nil and a broadcast of `type` with them. Nil and nothing for an empty id.
  base::Value handTaskMsgGetStudentFromDBById(const base::Value& userId, int type, bool wait);
  // The profile fields sent to the server through the outbox: created (POST) or changed (PUT).
  void handTaskMsgCreateStudent(const base::Value& fields, int type);
  void handTaskMsgUpdateStudent(const base::Value& fields, int type);

  // ---- the school directory ----
  void handTaskMsgTaskMsgSaveProvince(const base::Value& reply, int type);
  void handTaskMsgGetProvinceFromDB(const base::Value& arg, int type);
  // The province id of a city, at once; nil without one.
  base::Value handTaskMsgSyncGetProvinceByCityfromDB(const base::Value& cityId, int type);
  void handTaskMsgSaveCity(const base::Value& reply, int type);
  void handTaskTaskMsgGetCityfromDB(const base::Value& provinceId, int type);
  void handTaskMsgTaskMsgSaveCollege(const base::Value& reply, int type);
  void handTaskTaskMsgGetCollegefromDB(const base::Value& provinceId, int type);
  void handTaskMsgGetCollegeByCityIdfromDB(const base::Value& cityId, int type);
  void handTaskTaskMsgGetMidCollegefromDB(const base::Value& cityId, int type);
  void handTaskTaskMsgGetMidCollegefromDBViaProvinceId(const base::Value& provinceId, int type);
  void handTaskTaskMsgGetHighSchoolfromDB(const base::Value& cityId, int type);
  void handTaskTaskMsgGetHighSchoolfromDBViaId(const base::Value& provinceId, int type);
  void handTaskMsgSaveDepartment(const base::Value& reply, int type);
  void handTaskMsgGetDepartmentfromDB(const base::Value& schoolId, int type);

  // ---- activities ----
  // Which major activities a user sees: a guest only those of school type 0; anyone else
  // those of type 0 and those in the same family as the own school type (3 and below, or 4
  // and above).
  static bool isAcceptableForSchoolType(int schoolType, int mySchoolType, bool guest);
  // The summary's activity (when there is one) and the six kind-count rows.
  void handleTaskMsgSaveActivitySumperType(const base::Value& reply, int type);
  // The kind-count rows of a school group, broadcast.
  void handlekTaskMsgGetActivitySumperTypeFromDB(const base::Value& schoolGroupId, int type);
  // The major activities the user may see replace the stored ones (kinds 6 and 200 up).
  void handleTaskMsgSaveMajorActivity(const base::Value& reply, int type);
  // The first page of one kind replaces the stored activities of that kind and school group
  // (both taken from the request URL).
  void hanldkTaskMsgSaveActivitSomeType(const base::Value& reply, int type);
  // A further page (an array of server activities) is added.
  void handlekTaskMsgSaveActivitSomeTypeBefore(const base::Value& activities, int type);
  // The running activities of a kind record (DMActivityType), broadcast.
  void handlekTaskMsgGetActivitSomeTypeFromeDB(const base::Value& kind, int type);
  // The real-time figures of the activity named by the request URL.
  void handlekTaskMsgSaveActivityRealTime(const base::Value& reply, int type);
  // The first page of an activity's wall replaces the owner's posts; a further page adds.
  void handlekkTaskMsgSaveActivitySpace(const base::Value& reply, int type);
  void handleTaskMsgSaveActivitySpaceBefore(const base::Value& reply, int type);

  // ---- news comments ----
  // The stored comments of a news item, newest first, at once; nil for a nil id.
  base::Value handleTaskMsgGetNewsCommentsFromDB(const base::Value& newsId, int type);
};
