/*
 * Carries out a task message by finding its row in MessageRoutes and then repeating it to the
 * controllers, calling one of this class's own methods, or running the row's free action. The own
 * methods work in two directions: some take a server reply apart and store it through a DAO,
 * others start a database read for a key. The message type is passed along to the DAO or handler,
 * which ties the work to the message that asked for it. Login and profile replies also update the
 * shared CampusSingleton session, which later methods read for the current user and school type.
 */
#include "TabrinData/MessageHandle/CampusMessageHandle.h"

#include <memory>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinCampusDatabase/DAO/ActivitiyTypeDAO.h"
#include "TabrinCampusDatabase/DAO/ActivityDAO.h"
#include "TabrinCampusDatabase/DAO/CampusSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/CityDAO.h"
#include "TabrinCampusDatabase/DAO/CollegeDAO.h"
#include "TabrinCampusDatabase/DAO/DepartmentDAO.h"
#include "TabrinCampusDatabase/DAO/NewsCommentDAO.h"
#include "TabrinCampusDatabase/DAO/ProvinceDAO.h"
#include "TabrinCampusDatabase/DAO/StudentDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivityType.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/CampusSpaceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/CreateStudentHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/LoginHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"

BASE_REGISTER_CLASS(CampusMessageHandle, TabrinMessageHandler)

namespace {

// The pieces of a reply's request URL split at every "/".
std::vector<std::string> urlPieces(const base::Value& reply) {
  // The query is not cut off, so it stays on the last piece: "/campus/activity/5/3?after=1" ends
  // in "5" and "3?after=1". Callers count from the end and must check the number of pieces first.
  return base::split(reply["VxUploadModule_url"].stringValue(), "/");
}

// The id a read is keyed by, as text ("" for nil).
std::string idText(const base::Value& id) { return id.isPresent() ? id.stringValue() : std::string(); }

// Each element of a directory list copied, with `added` (keys of the reply) on top.
base::Value withKeys(const base::Value& list, const base::Value& reply,
                     std::initializer_list<std::pair<const char*, const char*>> added) {
  base::Value rows = base::Value::array();
  // arrayRef is dereferenced unchecked, so callers have to make sure that `list` is an array.
  for (const base::Value& element : *list.arrayRef()) {
    // Rows are copies, which leaves the reply unchanged. An element that is no dictionary still
    // gives a row, holding just the added keys.
    base::Value row = element.isDictionary() ? element.copy() : base::Value::dictionary();
    for (const auto& [key, from] : added) row.set(key, reply[from]);
    rows.append(row);
  }
  return rows;
}

}  // namespace

std::set<int> CampusMessageHandle::plainGetTypes() {
  std::set<int> types;
  // Walks the whole route table and builds a new set on each call; for a single type
  // isPlainGetType does one lookup instead.
  for (const auto& row : MessageRoutes::rows()) {
    if (row.kind == MessageRoutes::Kind::PlainGet) types.insert(row.type);
  }
  return types;
}

bool CampusMessageHandle::isPlainGetType(int type) {
  const MessageRoutes::Row* row = MessageRoutes::find(type);
  return row && row->kind == MessageRoutes::Kind::PlainGet;
}

base::Value CampusMessageHandle::customHandleMessage(int type, base::Value arg, TaskHook hook) {
  // The kind decides which function of the row counts: `own` gets this object so that it can reach
  // the methods below, while `action` gets the hook instead. A row whose function is not set gives
  // an empty value, as does a type without a row.
  const MessageRoutes::Row* row = MessageRoutes::find(type);
  if (!row) return {};  // no row: no request, no broadcast
  if (row->kind == MessageRoutes::Kind::Rebroadcast) {
    sendMessageToControllers(type, 0, std::move(arg));
    return {};
  }
  if (row->kind == MessageRoutes::Kind::Own) return row->own ? row->own(*this, type, arg) : base::Value();
  return row->action ? row->action(type, arg, hook) : base::Value();
}

// ---- accounts ----

void CampusMessageHandle::handTaskSaveLogin(const base::Value& reply, int type) {
  const base::Value user = reply["user"];
  // The session is changed only if the reply has a user dictionary, but LoginHandle gets the reply
  // in either case. "did" is added separately because the session value is made from the account
  // record, and it has to be in place before the value goes to setAccount.
  if (user.isDictionary()) {
    auto account = base::make<DMAccount>();
    account->convertFromDic(user);  // keeps the password the login was made with
    base::Value value = DMAccount::sessionValue(account);
    // The device the user's contacts were last uploaded from (the contacts upload compares it).
    value.set("did", base::Value(user["did"].stringValue()));
    CampusSingleton::sharedInstance()->setAccount(value);
    RequestEngineCalls::setLogin(account->userMobile);
  }
  base::make<LoginHandle>()->saveAcount(reply, type);
}

void CampusMessageHandle::handTaskMsgGetAcountFromDBByMobileAnd(const base::Value&, int type) {
  // Reads nothing, whatever its name says: the controllers get result 0 with an empty value at
  // once.
  sendMessageToControllers(type, 0, base::Value());
}

void CampusMessageHandle::handTaskMsgGetAcountFromDB(const base::Value&, int type) {
  std::make_shared<AccountDAO>()->searchLastAccount(type);
}

void CampusMessageHandle::handleTaskMsgUpdateAccount(const base::Value& account, int type) {
  // Accepts either a DMAccount object or a dictionary with a "userID". Automatic login is switched
  // off in two places, through DMAccount and in the account's row; the profile save below switches
  // both on again.
  auto record = account.objectAs<DMAccount>();
  const std::string userId = record ? record->userID : idText(account["userID"]);
  DMAccount::forgetAutomaticLogin(userId);
  std::make_shared<AccountDAO>()->updateByPrimeKeyValue(
      base::Value::dictionary({{"_account_isAutoLogin", "no"}}), base::Value(userId), type, false);
}

// ---- students ----

void CampusMessageHandle::handTaskMsgSaveStudentProfile(const base::Value& reply, int type, bool flag) {
  // `flag` controls the session work and the broadcast, not the final save, which runs for each
  // reply.
  const base::Value student = reply["student"];
  if (student.isDictionary() && flag) {
    auto record = base::make<DMStudent>();
    record->convertFromDic(student);
    auto session = CampusSingleton::sharedInstance();
    const std::string me = session->currentUserID();
    // Profiles of other students come through here too. Without this test, looking at somebody
    // else's profile would replace the session's student and mark the login as automatic.
    if (record->user_id == me) {
      session->setStudent(student);
      session->setBasicInfoDic(CampusSingleton::parseStudentDataToDic(student));
      // Passes 0 instead of `type`, so the caller's type is used only for the student save at the
      // end.
      std::make_shared<AccountDAO>()->updateByPrimeKeyValue(
          base::Value::dictionary({{"_account_isAutoLogin", "yes"},
                                   {"_account_loginTime", base::format("%f", base::Clock::now())}}),
          base::Value(me), 0, false);
      // Kept in the secure store too: a store made anew still knows whom to log in.
      if (auto account = DMAccount::currentAccount(); account && account->userID == me) {
        account->keepForAutomaticLogin();
      }
      // Posted after the session has the new student and basic info, so that observers who read
      // the session find the new profile.
      base::NotificationCenter::defaultCenter().post("NotificationProfileUpdated");
    }
    // Queued before the row: screens hear that the profile is being saved first.
    sendMessageToControllers(kTaskMsgOwnProfileSaving, 0, base::Value());
  }
  // A reply without a profile writes nothing and still reports the save.
  std::make_shared<StudentDAO>()->save(student.isDictionary() ? student : base::Value::array(), type,
                                       false);
}

base::Value CampusMessageHandle::handTaskMsgGetStudentFromDBById(const base::Value& userId, int type,
                                                                 bool wait) {
  return std::make_shared<StudentDAO>()->searchStudentWithRelations(
      idText(userId), CampusSingleton::sharedInstance()->currentUserID(), type, wait);
}

void CampusMessageHandle::handTaskMsgCreateStudent(const base::Value& fields, int type) {
  base::make<CreateStudentHandler>()->handleCommonResource(fields, type);
}

void CampusMessageHandle::handTaskMsgUpdateStudent(const base::Value& fields, int type) {
  auto handler = base::make<CreateStudentHandler>();
  // Creating and updating share one handler and differ only in this command, which must be set
  // before the handler runs.
  handler->setCommand("PUT");
  handler->handleCommonResource(fields, type);
}

// ---- the school directory ----

void CampusMessageHandle::handTaskMsgTaskMsgSaveProvince(const base::Value& reply, int type) {
  const base::Value list = reply["provinces"]["provinces"];
  // An empty province list passes this test and still reaches the DAO, unlike empty city and
  // college lists, which are dropped.
  if (!list.isArray()) return;
  std::make_shared<ProvinceDAO>()->save(list, type, false);
}

void CampusMessageHandle::handTaskMsgGetProvinceFromDB(const base::Value&, int type) {
  std::make_shared<ProvinceDAO>()->searchProvincewithType(type, false);
}

base::Value CampusMessageHandle::handTaskMsgSyncGetProvinceByCityfromDB(const base::Value& cityId,
                                                                        int type) {
  return std::make_shared<CityDAO>()->searchProvinceIdByCitywithCity(idText(cityId), type, true);
}

void CampusMessageHandle::handTaskMsgSaveCity(const base::Value& reply, int type) {
  const base::Value list = reply["citys"]["cities"];
  // Also protects withKeys, which needs a real array. The province id stands once in the reply and
  // not in the rows' source list: with "_city_city_provinceId" 7, each city row gets
  // "city_provinceId" 7.
  if (list.count() == 0 || !list.isArray()) return;
  std::make_shared<CityDAO>()->save(withKeys(list, reply, {{"city_provinceId", "_city_city_provinceId"}}),
                                    type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetCityfromDB(const base::Value& provinceId, int type) {
  std::make_shared<CityDAO>()->searchCityByProvinceId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgTaskMsgSaveCollege(const base::Value& reply, int type) {
  const base::Value list = reply["schools"]["schools"];
  if (list.count() == 0 || !list.isArray()) return;
  std::make_shared<CollegeDAO>()->save(
      withKeys(list, reply, {{"college_provinceId", "_college_college_provinceId"}, {"type", "_college_type"}}),
      type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetCollegefromDB(const base::Value& provinceId, int type) {
  std::make_shared<CollegeDAO>()->searchCollegeByProvinceId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgGetCollegeByCityIdfromDB(const base::Value& cityId, int type) {
  std::make_shared<CollegeDAO>()->searchCollegeByCityId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetMidCollegefromDB(const base::Value& cityId, int type) {
  // Despite the DAO method's name, the city id is passed here; the province id goes to
  // searchMidCollegeByTheId in the next method. The two high school reads are paired the same way.
  std::make_shared<CollegeDAO>()->searchMidCollegeByProvinceId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetMidCollegefromDBViaProvinceId(const base::Value& provinceId,
                                                                          int type) {
  std::make_shared<CollegeDAO>()->searchMidCollegeByTheId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetHighSchoolfromDB(const base::Value& cityId, int type) {
  std::make_shared<CollegeDAO>()->searchHighSchoolByProvinceId(idText(cityId), type, false);
}

void CampusMessageHandle::handTaskTaskMsgGetHighSchoolfromDBViaId(const base::Value& provinceId,
                                                                  int type) {
  std::make_shared<CollegeDAO>()->searchHighSchoolByTheId(idText(provinceId), type, false);
}

void CampusMessageHandle::handTaskMsgSaveDepartment(const base::Value& reply, int type) {
  const base::Value list = reply["campusDepartments"]["departments"];
  if (!list.isArray()) return;
  std::make_shared<DepartmentDAO>()->save(list, type, false);
}

void CampusMessageHandle::handTaskMsgGetDepartmentfromDB(const base::Value& schoolId, int type) {
  std::make_shared<DepartmentDAO>()->searchDepartmentByCollege(idText(schoolId), type, false);
}

// ---- activities ----

bool CampusMessageHandle::isAcceptableForSchoolType(int schoolType, int mySchoolType, bool guest) {
  // Type 0 is open to everyone, and as this test comes before the guest test, it is the only type
  // a guest gets.
  if (schoolType == 0) return true;
  if (guest) return false;
  // Types up to 3 form one group and those above 3 the other, and both sides must fall in the same
  // one: 2 fits a student of type 3, 4 fits 5, but 4 does not fit 3.
  return (schoolType <= 3) == (mySchoolType <= 3);
}

void CampusMessageHandle::handleTaskMsgSaveActivitySumperType(const base::Value& reply, int type) {
  const base::Value info = reply["activityTypeSum"]["info"];
  // The summary is optional and is wrapped in an array because the parser works on lists. The type
  // list is saved with or without it, under the same message type.
  if (info.isPresent()) {
    std::make_shared<ActivityDAO>()->save(ActivityDAO::parseDicFromSeverToDBDic(base::Value::array({info})),
                                          type, false);
  }
  std::make_shared<ActivitiyTypeDAO>()->save(
      ActivitiyTypeDAO::parseDicFromSeverToDBDic(reply["activityTypeSum"]["typeList"], info), type, false);
}

void CampusMessageHandle::handlekTaskMsgGetActivitySumperTypeFromDB(const base::Value& schoolGroupId, int type) {
  std::make_shared<ActivitiyTypeDAO>()->searchActiveTypeCountByGroup(idText(schoolGroupId), type, false);
}

void CampusMessageHandle::handleTaskMsgSaveMajorActivity(const base::Value& reply, int type) {
  if (!reply["infoes"].isPresent()) return;
  auto session = CampusSingleton::sharedInstance();
  auto student = session->student().objectAs<DMStudent>();
  // The session may hold the student as a plain dictionary instead of a DMStudent; it is converted
  // then, because schoolType() exists only on the record.
  if (!student) {
    student = base::make<DMStudent>();
    student->convertFromDic(session->student());
  }
  const int mySchoolType = student->schoolType();
  const bool guest = session->isGuestUser();

  const base::Value list = reply["infoes"]["infoes"];
  base::Value kept = base::Value::array();
  if (auto items = list.arrayRef()) {
    for (const auto& item : *items) {
      if (!item.isDictionary()) continue;
      base::Value activity = item.copy();
      // Nested data is turned into JSON text before the row is saved. The change is made on the
      // copy, so the reply keeps its structure.
      if (activity["otherInfo"].isPresent()) {
        activity.set("otherInfo", base::Json::write(activity["otherInfo"]));
      }
      if (isAcceptableForSchoolType(activity["school_type"].intValue(), mySchoolType, guest) &&
          activity["disabled"].stringValue() != "true") {
        kept.append(activity);
      }
    }
  }
  auto dao = std::make_shared<ActivityDAO>();
  // Depends on what the server sent, not on what was kept: if three activities arrive and all are
  // filtered out, the old rows still go and nothing is saved. An empty list from the server leaves
  // the table alone.
  if (list.count() > 0) {
    // The kind is text in the table; it is compared as the number it is, so kinds such as
    // "3" or "21" (which sort after "200" as text) stay.
    dao->excute(
        "DELETE FROM _activity WHERE (CAST(_activity_type AS INTEGER) = 6 OR "
        "CAST(_activity_type AS INTEGER) >= 200)",
        0, false);
  }
  // Must follow the delete, which would otherwise remove the rows just saved.
  if (kept.count() > 0) dao->save(ActivityDAO::parseDicFromSeverToDBDic(kept), type, false);
}

void CampusMessageHandle::hanldkTaskMsgSaveActivitSomeType(const base::Value& reply, int type) {
  const base::Value list = reply["infoes"]["infoes"];
  if (!list.isPresent()) return;
  const base::Value rows = ActivityDAO::parseDicFromSeverToDBDic(list);
  // ".../campus/activity/<school group>/<kind>?after=1&limit=30"
  const std::vector<std::string> pieces = urlPieces(reply);
  auto dao = std::make_shared<ActivityDAO>();
  // Old rows are cleared only when the URL yields a school group and a kind; for
  // ".../activity/5/3?after=1" the group is "5", the piece before the last. Otherwise the new rows
  // are saved without a delete.
  if (pieces.size() >= 2 && !pieces.back().empty()) {
    dao->deleteByParam(base::Value::dictionary({{"_activity_type", pieces.back().substr(0, 1)},
                                                {"_activity_school_group_id", pieces[pieces.size() - 2]}}),
                       0, false);
  }
  dao->save(rows, type, false);
}

void CampusMessageHandle::handlekTaskMsgSaveActivitSomeTypeBefore(const base::Value& activities, int type) {
  if (!activities.isPresent()) return;
  // Takes the activity list itself, not a whole reply, and deletes nothing first, so stored
  // activities missing from this list remain.
  std::make_shared<ActivityDAO>()->save(ActivityDAO::parseDicFromSeverToDBDic(activities), type, false);
}

void CampusMessageHandle::handlekTaskMsgGetActivitSomeTypeFromeDB(const base::Value& kind, int type) {
  auto record = kind.objectAs<DMActivityType>();
  // Without a DMActivityType object there is nothing to search by, and no read is started.
  if (!record) return;
  std::make_shared<ActivityDAO>()->searchActiveByType(record, type, false);
}

void CampusMessageHandle::handlekTaskMsgSaveActivityRealTime(const base::Value& reply, int type) {
  const base::Value figures = reply["realtimeInfo"];
  if (!figures.isPresent()) return;
  // ".../campus/activity/<group>/<activity>/realtime_info"
  const std::vector<std::string> pieces = urlPieces(reply);
  // The guard keeps the index below from wrapping. For ".../activity/5/88/realtime_info" the
  // second piece from the end is "88", the key of the row to update; the figures go to the DAO
  // under the names they came with.
  if (pieces.size() < 2) return;
  std::make_shared<ActivityDAO>()->updateByPrimeKeyValue(figures, base::Value(pieces[pieces.size() - 2]),
                                                         type, false);
}

void CampusMessageHandle::handlekkTaskMsgSaveActivitySpace(const base::Value& reply, int type) {
  base::make<CampusSpaceHandler>()->saveResultFromDic(reply, type, true);
}

void CampusMessageHandle::handleTaskMsgSaveActivitySpaceBefore(const base::Value& reply, int type) {
  // Goes round CampusSpaceHandler, which the method above uses, and gives the parsed rows straight
  // to the DAO.
  std::make_shared<CampusSpaceDAO>()->save(DMCampusSpace::parseSpace(reply), type, false);
}

// ---- news comments ----

base::Value CampusMessageHandle::handleTaskMsgGetNewsCommentsFromDB(const base::Value& newsId, int type) {
  // A missing id returns an empty value without a query, so the search never runs with an empty
  // condition. Otherwise the comments are returned to the caller, newest first.
  if (!newsId.isPresent()) return {};
  return std::make_shared<NewsCommentDAO>()->search(
      base::Value::dictionary({{"_news_comments_message", newsId}}), "_news_comments_time", "DESC", type,
      true);
}
