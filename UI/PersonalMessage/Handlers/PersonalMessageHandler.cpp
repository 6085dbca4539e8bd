#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"

#include <optional>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PersonalMessageHandler, ResourceHandler)

namespace {

constexpr const char* kTable = "_personal_messages";

// The argument of every 100032 about one row: the task that row belongs to, as the outbox's
// own results carry it, so a chat finds its row by "key_task"."_task_id".
base::Value taskArgument(const std::string& taskId) {
  return base::Value::dictionary(
      {{"key_task", base::Value::dictionary({{"_task_id", base::Value(taskId)},
                                             {"_task_table_name", base::Value(kTable)}})}});
}

// A field of a row by its column name, else by the server's short key.
base::Value rowField(const base::Value& row, const char* field) {
  const base::Value full = row[std::string("_personal_messages_") + field];
  return full.isPresent() ? full : row[field];
}

bool isTrue(const base::Value& v) { return v.isBool() ? v.boolValue() : v.stringValue() == "true"; }

base::Value toRecords(const base::Value& rows) {
  // Visited in place: the stored rows are only read, never made into a list of their own.
  base::Value records = base::Value::array();
  rows.forEachItem([&records](const base::Value& row) {
    auto record = base::make<DMPM>();
    record->convertFromDBDic(row);
    records.append(base::Value(record));
  });
  return records;
}

// The file ids a stored row's attachment names, in order ("" where one has none).
std::vector<std::string> attachedFileIds(const base::Value& row) {
  std::vector<std::string> ids;
  base::Json::parse(rowField(row, "attachment").stringValue()).forEachItem([&ids](const base::Value& item) {
    ids.push_back(item["contentItem"].stringValue());
  });
  return ids;
}

// The file ids the send of task `taskId` carried, when it waits for the user's resend (its
// answer never came, or it was refused) and its own uploads filled them in: nothing otherwise.
// An upload is made for one send, so a server's message naming those files is that send.
std::vector<std::string> uploadedFilesOfWaitingSend(const std::string& taskId) {
  const int status = TaskDAO().searchTaskById(taskId)[TaskEntity::kColStatus].intValue();
  if (status != TaskEntity::kStatusRetry && status != TaskEntity::kStatusFailed) return {};
  bool uploaded = false;
  base::Value body;
  JobDAO().searchJobsOfTask(taskId).forEachItem([&](const base::Value& job) {
    if (job[JobInfoEntity::kColIsMainJob].intValue() != 0) {
      body = base::Json::parse(job[JobInfoEntity::kColJson].stringValue());
    } else if (job[JobInfoEntity::kColFilePath].isPresent() &&
               job[JobInfoEntity::kColStatus].intValue() == JobInfoEntity::kStatusDone) {
      uploaded = true;
    }
  });
  std::vector<std::string> ids;
  if (!uploaded) return ids;
  body["content"].forEachItem([&ids](const base::Value& item) {
    if (item["type"].intValue() == ContentInfo::kFile) ids.push_back(item["item"].stringValue());
  });
  return ids;
}

}  // namespace

PersonalMessageHandler::PersonalMessageHandler() : pmDao(std::make_shared<PersonalMessageDAO>()) {
  setCommand("POST");
  setUrl(ApiURL::user("/pm"));
}

PersonalMessageHandler::~PersonalMessageHandler() = default;

void PersonalMessageHandler::handleCommonResource(base::Value resource, int type) {
  auto message = resource.objectAs<MessageInfo>();
  if (!message) {
    TLOG_WARN("personal message send without a message (type %d)", type);
    return;
  }
  if (message->pmFlag > 0) setUrl(url() + base::format("?flag=%d", message->pmFlag));
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void PersonalMessageHandler::generateDic(const base::Value& resource) {
  setResourceDic(MessageInfo::generateMessageInfoDictionary(resource.objectAs<MessageInfo>()));
}

void PersonalMessageHandler::saveToDataBase(const base::Value&, int) {
  const base::Value row = resourceDic();
  pmDao->setUpdateResult(taskArgument(row["_personal_messages_message"].stringValue()));
  pmDao->save(row, kTaskMsgRefreshPM, false);
}

base::Value PersonalMessageHandler::generateJson(const base::Value& resource) {
  const std::string json =
      base::Json::write(GenerateJson::generatePersonalMessageJson(resource.objectAs<MessageInfo>()));
  TLOG_TRACE("<TRACE>(%d): pm json:%@", __LINE__, json);
  return base::Value(json);
}

void PersonalMessageHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  if (auto message = resource.objectAs<MessageInfo>()) task.taskId = message->messageId;
  task.tableName = kTable;
}

void PersonalMessageHandler::sentTaskSuccessed(const base::Value& result, int type) {
  const std::string taskId = getTaskId(result);
  if (taskId.empty()) return;
  const base::Value idList = result["recordidlist"]["idList"];
  const base::Value item = idList.isArray() && idList.count() > 0 ? idList[idList.count() - 1] : base::Value();
  const int status = item.isDictionary() && item["status"].isPresent() ? item["status"].intValue() : -1;
  pmDao->setUpdateResult(taskArgument(taskId));
  if (status == 0 && item["server"].isPresent()) {
    // A sync may have stored the message under the server's id already: that copy gives way
    // (REPLACE), so the message is held once and the row never stays "sending".
    base::Value params = base::Value::dictionary(
        {{"task", base::Value(taskId)}, {"server", base::Value(item["server"].stringValue())}});
    std::string setTime;
    if (item["time"].isPresent()) {
      params.set("time", base::Value(item["time"].stringValue()));
      setTime = ", _personal_messages_time = :time";
    }
    pmDao->update(base::format("UPDATE OR REPLACE _personal_messages SET _personal_messages_message = :server%@, "
                               "_personal_messages_status = '0' WHERE _personal_messages_message = :task",
                               setTime),
                  params, kTaskMsgRefreshPM, false);
    return;
  }
  if (status == 3) {
    // Taken by the server without an id of its own: the failure step marks it, then it is
    // settled under its local id and time.
    sentTaskFailedwithData(result, type);
    pmDao->updateByPrimeKeyValue(base::Value::dictionary({{"_personal_messages_status", base::Value("0")}}),
                                 base::Value(taskId), kTaskMsgRefreshPM, false);
    return;
  }
  // Refused (or a reply that says nothing readable about this message): the task has ended,
  // so the row may not stay "sending"; it becomes a failed send the user can resend or delete.
  TLOG_WARN("personal message %@ refused (item status %d)", taskId, status);
  pmDao->updateByPrimeKeyValue(base::Value::dictionary({{"_personal_messages_status", base::Value("201")}}),
                               base::Value(taskId), kTaskMsgRefreshPM, false);
}

void PersonalMessageHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  baseDao->setUpdateResult(taskArgument(getTaskId(result)));
  ResourceHandler::sentTaskFailedwithData(result, type);
}

int PersonalMessageHandler::getRefreshMessageType(const base::Value&) { return kTaskMsgRefreshPM; }

void PersonalMessageHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const base::Value rows = MessageInfo::parsePM(dic);
  if (refresh && rows.count() > 0) {
    const base::Value last = rows[rows.count() - 1];
    const base::Value other = rowField(last, "other");
    if (other.isPresent()) {
      // Only the conversation's settled rows give way to the server's page: a message still
      // sending, failed or being deleted is not on it and must not vanish with the refresh.
      // A party known only by its number is that number's conversation alone.
      base::Value params = base::Value::dictionary(
          {{"user", base::Value(campusSingleton->currentUserID())},
           {"other", base::Value(other.stringValue())},
           {"mobile", base::Value(rowField(last, "mobile").stringValue())}});
      pmDao->update(
          "DELETE FROM _personal_messages WHERE _personal_messages_userId = :user "
          "AND _personal_messages_message_type = '0' AND _personal_messages_other = :other "
          "AND (:other != '0' OR _personal_messages_mobile = :mobile) "
          "AND IFNULL(_personal_messages_status, '') IN ('', '0')",
          params, 0, false);
    }
  }
  giveWayToServersCopies(rows);
  pmDao->setUpdateResult(base::Value());
  pmDao->save(rows, type, false);
}

void PersonalMessageHandler::giveWayToServersCopies(const base::Value& rows) {
  const std::string user = campusSingleton->currentUserID();
  // The account's sends still unsettled (rarely any), each by its party and uploaded files.
  struct Waiting {
    std::string id, other;
    std::vector<std::string> files;
  };
  std::vector<Waiting> waiting;
  pmDao
      ->searchWithSQL("SELECT _personal_messages_message, _personal_messages_other FROM _personal_messages "
                      "WHERE _personal_messages_userId = :user AND _personal_messages_message_type = '0' "
                      "AND _personal_messages_dir = 'true' AND IFNULL(_personal_messages_status, '') NOT IN ('', '0')",
                      base::Value::dictionary({{"user", base::Value(user)}}), 0, true)
      .forEachItem([&](const base::Value& local) {
        Waiting w{local["_personal_messages_message"].stringValue(), local["_personal_messages_other"].stringValue(),
                  {}};
        w.files = uploadedFilesOfWaitingSend(w.id);
        if (!w.files.empty()) waiting.push_back(std::move(w));
      });
  if (waiting.empty()) return;
  rows.forEachItem([&](const base::Value& row) {
    if (!isTrue(rowField(row, "dir")) || rowField(row, "message_type").stringValue() != "0") return;
    const std::vector<std::string> files = attachedFileIds(row);
    const std::string server = rowField(row, "message").stringValue();
    const std::string other = rowField(row, "other").stringValue();
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
      if (it->other != other || it->files != files || it->id == server) continue;
      TLOG_INFO("personal message %@ is held by the server as %@: the server's copy stands for it", it->id, server);
      pmDao->update("DELETE FROM _personal_messages WHERE _personal_messages_userId = :user "
                    "AND _personal_messages_message = :id",
                    base::Value::dictionary({{"user", base::Value(user)}, {"id", base::Value(it->id)}}), 0, false);
      waiting.erase(it);
      return;
    }
  });
}

base::Value PersonalMessageHandler::pushedRow(const base::Value& dic) {
  const base::Value row = MessageInfo::parseSinglePM(dic);
  if (!row.isDictionary()) return {};
  const std::string other = rowField(row, "other").stringValue();
  const std::string id = rowField(row, "message").stringValue();
  const bool request = rowField(row, "message_type").stringValue() == "1";
  // A request notice is its kind; any other message needs something to show.
  const bool nothingToShow = rowField(row, "text").stringValue().empty() &&
                             base::Json::parse(rowField(row, "attachment").stringValue()).count() == 0 &&
                             base::Json::parse(rowField(row, "special_emo").stringValue()).count() == 0 &&
                             base::Json::parse(rowField(row, "extra_contents").stringValue()).count() == 0;
  if (other.empty() || id.empty() || (!request && nothingToShow)) {
    TLOG_WARN("pushed message without id, sender or content dropped");
    return {};
  }
  // The echo of the account's own message: it was stored when it was sent.
  if (!request && isTrue(rowField(row, "dir"))) return {};
  return row;
}

void PersonalMessageHandler::saveResultFromPushDic(const base::Value& dic, int type, bool) {
  const base::Value row = pushedRow(dic);
  if (!row.isDictionary()) return;
  const base::Value recomm = rowField(row, "recomm_type");
  if (rowField(row, "message_type").stringValue() == "1" && recomm.isPresent() && recomm.intValue() == 0) {
    // A new request notice replaces the party's older ones, on the server and here.
    const base::Value older =
        pmDao->getAddFriendPMWithOtherID(rowField(row, "other").stringValue(), rowField(row, "time").stringValue());
    if (auto list = older.arrayRef()) {
      for (const auto& notice : *list) Global::sendMessage(kTaskMsgDeletePM, notice["_personal_messages_message"]);
    }
  }
  pmDao->setUpdateResult(base::Value());
  pmDao->save(row, type, false);
}

void PersonalMessageHandler::saveResultFromTaskUserInfos(const base::Value& messages, int type, bool) {
  base::Value rows = base::Value::array();
  if (auto list = messages.arrayRef()) {
    for (const auto& message : *list) {
      const base::Value row = MessageInfo::parseSinglePM(message);
      if (row.isDictionary()) rows.append(row);
    }
  }
  if (rows.count() > 0) pmDao->save(rows, type, false);
}

void PersonalMessageHandler::updateAttachment(const std::string& messageId, const std::string& url,
                                              const std::string& localPath) {
  const base::Value rows = pmDao->search(
      base::Value::dictionary({{"_personal_messages_message", base::Value(messageId)}}), 0, true);
  if (rows.count() == 0) return;
  base::Value items = base::Json::parse(rows[0]["_personal_messages_attachment"].stringValue());
  auto list = items.arrayRef();
  if (!list) return;
  bool changed = false;
  for (const auto& item : *list) {
    if (item.isDictionary() && item["item_url"].stringValue() == localPath) {
      base::Value shared = item;
      shared.set("item_url", base::Value(url));
      changed = true;
    }
  }
  if (!changed) return;
  pmDao->updateByPrimeKeyValue(
      base::Value::dictionary({{"_personal_messages_attachment", base::Value(base::Json::write(items))}}),
      base::Value(messageId), 0, false);
}

// ---- reads ----

base::Value PersonalMessageHandler::getPMList(const std::string& userId, int type) {
  return pmDao->SearchPMListWithUserId(userId, type);
}
base::Value PersonalMessageHandler::getTmpPMList(const std::string& userId, int type) {
  return pmDao->searchTMPPMListWithUserId(userId, type);
}
base::Value PersonalMessageHandler::getLatestTmpPM(int) { return pmDao->getLatestTmpPM(); }
base::Value PersonalMessageHandler::getMessagesByFriend(const UserInfo& user) {
  return toRecords(pmDao->searchMessagesByFriend(user));
}
base::Value PersonalMessageHandler::getUnReadPM() { return pmDao->getUnReadPM(); }
base::Value PersonalMessageHandler::getUnReadPMCount() { return pmDao->getUnReadPMCount(); }
base::Value PersonalMessageHandler::getAllUnReadTMPPMCount() { return pmDao->getAllUnreadTmpPMCount(); }
base::Value PersonalMessageHandler::getUnReadTmpPMCount() { return pmDao->getUnreadTmpPMCount(); }
base::Value PersonalMessageHandler::getPMWithPMType(const std::string& messageType, int type) {
  return pmDao->getPMWithPMType(messageType, type);
}
base::Value PersonalMessageHandler::getRecommPMWithType(int type) { return pmDao->getRecommPMWithType(type); }
base::Value PersonalMessageHandler::getLatestPMWithPMType(const std::string& messageType, int count, int type) {
  return pmDao->getLatestPMWithPMType(messageType, count, type);
}
base::Value PersonalMessageHandler::getPMUnreadCountWithPMType(const std::string& messageType, int type) {
  return pmDao->getPMUnreadCountWithPMType(messageType, type);
}
base::Value PersonalMessageHandler::getRecommPMUnreadCountWithType(int type) {
  return pmDao->getRecommPMUnreadCountWithType(type);
}
base::Value PersonalMessageHandler::getRecommPMUnreadWithCount(int count, int type) {
  return pmDao->getRecommPMUnreadWithCount(count, type);
}
base::Value PersonalMessageHandler::getTaskUserLatestPM(const std::string& complete, int) {
  // A journey tab reads every task of the state at each re-read, only to make records: each is
  // made straight from the statement, the columns found by name once.
  base::Value records = base::Value::array();
  std::optional<DMPM::ColumnPositions> positions;
  pmDao->readTaskUserLatestPMs(complete, [&](const TFResultSet& row) {
    if (!positions) positions = DMPM::columnPositionsIn(row);
    auto record = base::make<DMPM>();
    record->convertFromColumns(row, *positions);
    records.append(base::Value(record));
  });
  return records;
}
