#include "TabrinData/MessageHandle/ResourceHandle/NoticeHandler.h"

#include <functional>
#include <map>
#include <mutex>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/RowList.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(NoticeHandler, ResourceHandler)

NoticeHandler::NoticeHandler() : dao(std::make_shared<NoticeDAO>()) { setCommand("PUT"); }

NoticeHandler::~NoticeHandler() = default;

void NoticeHandler::generateDic(const base::Value&) {
  setUrl(ApiURL::user("/notice"));
}

base::Value NoticeHandler::generateJson(const base::Value& resource) {
  auto ids = resource.arrayRef();
  if (!ids) return {};
  base::Value notices = base::Value::array();
  for (const auto& id : *ids) notices.append(base::Value::dictionary({{"id", id}}));
  return base::Value(base::Json::write(base::Value::dictionary({{"notices", notices}})));
}

void NoticeHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = NoticeDAO::kTableName;
}

namespace {

std::mutex readMarksMutex;
// "<table> <user> <id>" -> the last request order a mark holds against (kMarkOnItsWay: all).
std::map<std::string, long long>& readMarks() {
  static std::map<std::string, long long> marks;
  return marks;
}

std::string readMarkKey(const std::string& table, const std::string& id) {
  return table + " " + CampusSingleton::sharedInstance()->currentUserID() + " " + id;
}

// The reply with its notices that a read mark holds against marked read; the reply itself when
// there are none.
base::Value withReadMarksKept(const base::Value& reply, const std::function<bool(const base::Value&)>& holds) {
  const base::Value list = reply["notices"]["notices"];
  bool any = false;
  list.forEachItem([&](const base::Value& n) { any = any || (n["read"].intValue() == 0 && holds(n)); });
  if (!any) return reply;
  base::Value kept = base::Value::array();
  list.forEachItem([&](const base::Value& n) {
    if (n["read"].intValue() != 0 || !holds(n)) {
      kept.append(n);
      return;
    }
    base::Value read = n.copy();
    read.set("read", 1);
    kept.append(read);
  });
  base::Value notices = reply["notices"].copy();
  notices.set("notices", kept);
  base::Value out = reply.copy();
  out.set("notices", notices);
  return out;
}

}  // namespace

void NoticeHandler::holdReadMarks(const std::string& table, const base::Value& ids, long long sentOrder) {
  std::lock_guard<std::mutex> lock(readMarksMutex);
  ids.forEachItem([&](const base::Value& id) { readMarks()[readMarkKey(table, id.stringValue())] = sentOrder; });
}

void NoticeHandler::holdAcceptedReadMarks(const std::string& table, const base::Value& params) {
  base::Value ids = base::Value::array();
  if (auto named = params.dictionaryRef())
    for (const auto& [name, id] : *named) ids.append(id);
  holdReadMarks(table, ids, UpLoadResource::lastSentOrder());
}

bool NoticeHandler::readMarkHolds(const std::string& table, const std::string& id, const base::Value& reply) {
  std::lock_guard<std::mutex> lock(readMarksMutex);
  const auto mark = readMarks().find(readMarkKey(table, id));
  if (mark == readMarks().end()) return false;
  if (mark->second == kMarkOnItsWay) return true;
  // A reply the engine did not number (none of its requests) is taken as the server says.
  const base::Value order = reply[UpLoadResource::kKeySentOrder];
  return order.isPresent() && order.longLongValue() <= mark->second;
}

void NoticeHandler::saveResultFromDic(const base::Value& given, int type, bool) {
  const std::string table = dao->tableName();
  const base::Value dic = withReadMarksKept(
      given, [&](const base::Value& n) { return readMarkHolds(table, n["id"].stringValue(), given); });
  // A long page is written as its rows are made, so the reply and all its rows are never held
  // at once.
  RowStream stream = DMNotice::streamRows(dic);
  if (stream.fill) {
    dao->save(std::move(stream), type, false);
    return;
  }
  dao->save(DMNotice::parseRows(dic), type, false);
}

std::string NoticeHandler::sentNoticePlaceholders(const base::Value& result, base::Value& params) const {
  // The ids are those of the body that was sent: the task's last job.
  const base::Value jobs = jobDao->searchJobsOfTask(getTaskId(result));
  const base::Value lastJob = jobs.count() > 0 ? jobs[jobs.count() - 1] : base::Value();
  const base::Value body = base::Json::parse(lastJob["_job_json"].stringValue());
  std::string placeholders;
  if (auto notices = body["notices"].arrayRef()) {
    for (const auto& notice : *notices) {
      const base::Value id = notice["id"];
      if (!id.isPresent()) continue;
      const std::string name = base::format("id%d", static_cast<int>(params.count()));
      params.set(name, id.stringValue());
      placeholders += (placeholders.empty() ? ":" : ", :") + name;
    }
  }
  return placeholders;
}

void NoticeHandler::sentTaskSuccessed(const base::Value& result, int type) {
  ResourceHandler::sentTaskSuccessed(result, type);
  base::Value params = base::Value::dictionary();
  const std::string placeholders = sentNoticePlaceholders(result, params);
  if (placeholders.empty()) {
    TLOG_WARN("notice change without ids (task %@)", getTaskId(result));
    return;
  }
  // Only the table's own names reach the statement; the ids are bound.
  const std::string table = dao->tableName();
  const std::string key = BaseDAO::getColumByTableName(table, 0);
  if (type == kMarkRead) holdAcceptedReadMarks(table, params);
  const std::string sql =
      type == kMarkRead
          ? base::format("UPDATE %@ SET _notice_read = 1 WHERE %@ IN (%@)", table, key, placeholders)
          : base::format("DELETE FROM %@ WHERE %@ IN (%@)", table, key, placeholders);
  dao->update(sql, params, kSaved, false);
}

base::Value NoticeHandler::getNoticeCount() {
  const base::Value rows = dao->getNoticeCount();
  const std::size_t count = rows.count();
  if (count == 0) return base::Value(0);
  return base::Value(rows[count - 1]["count(_notice_notice_id)"].intValue());
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<NoticeHandler>(kTaskMsgMarkNoticesRead),
    MessageRoutes::write<NoticeHandler>(kTaskMsgDeleteNotices),
    MessageRoutes::saveList<NoticeHandler>(kTaskMsgSaveNotices, true),
    MessageRoutes::saveList<NoticeHandler>(kTaskMsgSaveOlderNotices, false),
    MessageRoutes::read<NoticeHandler>(kTaskMsgUnreadNoticeCount, [](int, const base::Value&) { return base::make<NoticeHandler>()->getNoticeCount(); }),
    MessageRoutes::table(kTaskMsgReadNotices, [](int, const base::Value&) { return std::make_shared<NoticeDAO>()->searchNoticeList(); }),
}));

}  // namespace
