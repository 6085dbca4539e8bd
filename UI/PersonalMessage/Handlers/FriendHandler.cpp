#include "UI/PersonalMessage/Handlers/FriendHandler.h"

#include <atomic>
#include <chrono>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(FriendHandler, ResourceHandler)

namespace {

constexpr char kTaskIdSeparator = '|';
constexpr const char* kRequestContentTypes[] = {"4", "36"};

// Seeded from the clock, so task ids of an earlier run are not handed out again.
long long nextSequence() {
  static std::atomic<long long> sequence{
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count()};
  return ++sequence;
}

std::string friendRowsOwner() { return CampusSingleton::signedInUserID(); }

}  // namespace

FriendHandler::FriendHandler()
    : friendDao(std::make_shared<FriendDAO>()), pmDao(std::make_shared<PersonalMessageDAO>()) {
  setCommand("PUT");
}

FriendHandler::~FriendHandler() = default;

// ---- task ids ----

std::string FriendHandler::makeTaskId(const std::string& friendshipId, int type) {
  return base::format("%@%c%d%c%lld", friendshipId, kTaskIdSeparator, type, kTaskIdSeparator, nextSequence());
}

std::string FriendHandler::friendshipIdOfTask(const std::string& taskId) {
  // The friendship id is what comes before the last two separators.
  const auto last = taskId.rfind(kTaskIdSeparator);
  if (last == std::string::npos || last == 0) return "";
  const auto middle = taskId.rfind(kTaskIdSeparator, last - 1);
  if (middle == std::string::npos) return "";
  return taskId.substr(0, middle);
}

// ---- saves ----

FriendHandler::FriendChanges FriendHandler::parseFriendList(const base::Value& reply, const std::string& userId) {
  FriendChanges changes;
  changes.saves = base::Value::array();
  auto list = reply["friends"]["friends"].arrayRef();
  if (!list) return changes;
  changes.hasList = true;
  for (const auto& entry : *list) {
    if (!entry.isDictionary()) continue;
    const int pmflag = entry["pmflag"].intValue();
    if (entry["fstate"].stringValue() == "0" && entry["ustate"].stringValue() == "0" && pmflag == 0) {
      auto gone = base::make<DMFriend>();
      gone->friendId = entry["id"].stringValue();
      gone->serverId = entry["friend"].stringValue();
      changes.ended.push_back(gone);
      continue;
    }
    base::Value row = entry.copy();
    row.set("user", base::Value(userId));
    std::string key = entry["alias"].stringValue();
    if (key.empty()) key = entry["name"].stringValue();
    row.set("pinyin", base::Value(key.empty() ? std::string() : MiscExtension::mixedPinyin(key)));
    changes.saves.append(row);
  }
  return changes;
}

void FriendHandler::saveResultFromDic(const base::Value& dic, int type, bool) {
  // No list: nothing stored, nothing deleted, no broadcast.
  FriendChanges changes = parseFriendList(dic, friendRowsOwner());
  if (!changes.ended.empty()) friendDao->deleteSeveralFriends(changes.ended, changes.saves.count() > 0 ? 0 : type);
  if (changes.saves.count() > 0) friendDao->save(changes.saves, type, false);
}

// ---- writes ----

void FriendHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = FriendDAO::kTableName;
  task.taskId = makeTaskId(resource["_friends_id"].stringValue(), type);
}

std::string FriendHandler::getTaskId(const base::Value& result) const {
  return friendshipIdOfTask(ResourceHandler::getTaskId(result));
}

base::Value FriendHandler::generateJson(const base::Value& resource) {
  base::Value body = GenerateJson::generateUpdateFriendJson(resource);
  base::Value out = base::Value::dictionary();
  if (auto fields = body.dictionaryRef()) {
    for (const auto& [key, value] : fields->entries())
      if (value.isPresent()) out.set(key, value);
  }
  const std::string json = base::Json::write(out);
  TLOG_TRACE("<TRACE>(%d): json :%@", __LINE__, json);
  return base::Value(json);
}

void FriendHandler::saveToDataBase(const base::Value& resource, int) {
  const base::Value status = resource["_friends_status"];
  if (!status.isPresent()) return;
  friendDao->updateByPrimeKeyValue(
      base::Value::dictionary({{"_friends_status", status}}),
      base::Value::dictionary({{"_friends_id", resource["_friends_id"]}, {"_friends_user", base::Value(friendRowsOwner())}}),
      0, false);
}

int FriendHandler::getRefreshMessageType(const base::Value&) { return kTaskMsgFriendsRefresh; }

void FriendHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::string taskId = ResourceHandler::getTaskId(result);
  const std::string friendshipId = friendshipIdOfTask(taskId);
  if (friendshipId.empty()) {
    TLOG_WARN("friend write outcome without its friendship: %@", taskId);
    return;
  }
  std::string owner = result["key_task"][TaskEntity::kColUserId].stringValue();
  if (owner.empty()) owner = friendRowsOwner();

  // The body this task sent: its main job's, the last one should a task id ever repeat.
  base::Value body;
  if (auto jobs = jobDao->searchJobsOfTask(taskId).arrayRef()) {
    for (const auto& job : *jobs) {
      if (job[JobInfoEntity::kColIsMainJob].intValue() != 1) continue;
      body = base::Json::parse(job[JobInfoEntity::kColJson].stringValue());
    }
  }
  const base::Value key =
      base::Value::dictionary({{"_friends_id", base::Value(friendshipId)}, {"_friends_user", base::Value(owner)}});
  if (auto fields = body.dictionaryRef()) {
    base::Value change = base::Value::dictionary();
    for (const char* name : {"fstate", "ustate", "fsmsstate", "usmsstate", "mobile"}) {
      const base::Value value = body[name];
      if (value.isPresent()) change.set(std::string("_friends_") + name, value);
    }
    if (change.count() > 0) friendDao->updateByPrimeKeyValue(change, key, kTaskMsgFriendsRefresh, false);
  } else {
    TLOG_WARN("friend write %@ has no stored body", taskId);
  }

  // The answered requests of that friend, of both kinds, go on the server and here.
  const base::Value rows = friendDao->search(key, 0, true);
  if (rows.count() == 0) return;
  const base::Value friendUser = rows[0]["_friends_friend"];
  if (!friendUser.isPresent()) return;
  const base::Value requests = pmDao->searchWithSQL(
      "SELECT _personal_messages_message FROM _personal_messages WHERE _personal_messages_other = :friend "
      "AND _personal_messages_userId = :user AND _personal_messages_content_type IN (:a, :b)",
      base::Value::dictionary({{"friend", friendUser},
                               {"user", base::Value(owner)},
                               {"a", base::Value(kRequestContentTypes[0])},
                               {"b", base::Value(kRequestContentTypes[1])}}),
      0, true);
  if (auto list = requests.arrayRef()) {
    for (const auto& row : *list) {
      const base::Value id = row["_personal_messages_message"];
      if (id.isPresent()) Global::sendMessage(kTaskMsgDeletePM, id);
    }
  }
}

void FriendHandler::updateFriend(const std::string& friendUserId, const std::string& pmFlag) {
  friendDao->updateByPrimeKeyValue(
      base::Value::dictionary({{"_friends_pmflag", base::Value(pmFlag)}}),
      base::Value::dictionary({{"_friends_user", base::Value(friendRowsOwner())}, {"_friends_friend", base::Value(friendUserId)}}),
      kTaskMsgFriendsRefresh, false);
}

// ---- reads ----

base::Value FriendHandler::readFriends(const std::string& where, const std::string& userId) {
  return friendDao->searchWithSQL(
      "SELECT * FROM _friends WHERE _friends_user = :user AND " + where +
          " GROUP BY _friends_friend ORDER BY _friends_pinyin",
      base::Value::dictionary({{"user", base::Value(userId)}}), 0, true);
}

base::Value FriendHandler::getFriendsWithUserId(const std::string& userId) {
  return readFriends(
      "_friends_fstate = '2' AND _friends_ustate = '2' AND "
      "(IFNULL(_friends_fsmsstate, '') != '2' OR IFNULL(_friends_usmsstate, '') != '2')",
      userId);
}

base::Value FriendHandler::getAllFriendsWithUserId(const std::string& userId) {
  return readFriends("_friends_fstate = '2' AND _friends_ustate = '2'", userId);
}

base::Value FriendHandler::getStrangersWithUserId(const std::string& userId) {
  return readFriends("_friends_ustate = '2' AND IFNULL(_friends_fstate, '') != '2'", userId);
}

base::Value FriendHandler::getsmsFriendsWithUserId(const std::string&) {
  return readFriends("_friends_fsmsstate = '2' AND _friends_usmsstate = '2'", friendRowsOwner());
}

base::Value FriendHandler::getMyFriendWithFriendId(const std::string& friendUserId) {
  const base::Value rows = friendDao->search(
      base::Value::dictionary({{"_friends_user", base::Value(friendRowsOwner())}, {"_friends_friend", base::Value(friendUserId)}}),
      0, true);
  return rows.count() > 0 ? rows[0] : base::Value();
}

base::Value FriendHandler::getMutualFriend(const std::string& userId, const std::string& friendUserId) {
  if (userId.empty() || friendUserId.empty()) return base::Value();
  const base::Value rows = friendDao->searchWithSQL(
      "SELECT * FROM _friends WHERE _friends_user = :user AND _friends_friend = :friend AND "
      "_friends_fstate = '2' AND _friends_ustate = '2'",
      base::Value::dictionary({{"user", base::Value(userId)}, {"friend", base::Value(friendUserId)}}), 0, true);
  return rows.count() > 0 ? rows[0] : base::Value();
}

base::Value FriendHandler::getStrangeList() { return friendDao->SearchStrangeList(); }
base::Value FriendHandler::getSMSrequest() { return friendDao->SearchSMSRequest(); }
int FriendHandler::getStrangeAndSMSCount() { return friendDao->getSMSAndFriendCount(); }
int FriendHandler::getFriendPMFlag(const std::string& friendshipId) { return friendDao->getFriendRelationFlag(friendshipId); }
base::Value FriendHandler::getDisciple() { return friendDao->getRelationedDiscriple(); }
base::Value FriendHandler::getUndisciple() { return friendDao->getUnrelationedDiscriple(); }
base::Value FriendHandler::getFinishedDisciple() { return friendDao->getFinishedDiscriple(); }
base::Value FriendHandler::getFilterDisciple() { return friendDao->filterDiscriple(); }
