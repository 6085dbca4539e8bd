/*
 * Runs a delete in two halves that share a process-wide map keyed by request URL. In the first,
 * initWithTableName stores the pair and sets the table and URL, so it must come before
 * handleCommonResource, which either queues the request or just removes the local row. In the
 * second, handleDeleteResourceWith finds the pair by the URL in the reply, lets a fresh object of
 * the queuing class run its success steps, and drops the pair. Subclasses change the method, the
 * body or the success steps and keep this flow.
 */
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"

#include <map>
#include <mutex>

#include "Platform/Base/Format.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(DeleteResourceHandler, ResourceHandler)

namespace {

// Each access to `pairs` holds the mutex, and none keeps it while a handler or a finish operation
// runs.
struct PairMap {
  std::mutex mutex;
  std::map<std::string, DeleteResourceHandler::DeletePair> pairs;
};

PairMap& callBackDic() {
  static PairMap* map = new PairMap();  // lives for the run
  return *map;
}

std::string resultURL(const base::Value& result) { return result["VxUploadModule_url"].stringValue(); }

// The key and status columns of a table, "" when the table has no such columns.
std::string keyColumn(const std::string& table) {
  return table.empty() ? std::string() : BaseDAO::getColumByTableName(table, 0);
}

// The column is named after its table: "_activity" needs "_activity_status".
bool hasStatusColumn(const std::string& table) {
  return DatabaseTablesSingleton::sharedInstance()->hasColumn(table, table + "_status");
}

}  // namespace

DeleteResourceHandler::DeleteResourceHandler() { setCommand("DELETE"); }

void DeleteResourceHandler::initWithTableName(const std::string& table, const base::Value& resource,
                                              int refreshType, const std::string& url,
                                              base::Value updateFilter, FinishOperation finishOperation) {
  tableName_ = table;
  refreshType_ = refreshType;
  setUrl(url);
  // getClass names the class of this object, so a delete queued by a subclass is later finished by
  // that subclass's sentTaskSuccessed.
  DeletePair pair{refreshType, resourceIdOf(resource), getClass(), std::move(updateFilter),
                  std::move(finishOperation)};
  PairMap& map = callBackDic();
  // The pair is in place before anything is queued, so even a quick answer finds it.
  std::lock_guard<std::mutex> lock(map.mutex);
  map.pairs.insert_or_assign(url, std::move(pair));
}

std::string DeleteResourceHandler::resourceIdOf(const base::Value& resource) {
  // An array of "3" and "8" gives "8"; an empty array gives "".
  if (resource.isArray()) {
    return resource.count() > 0 ? resource[resource.count() - 1].stringValue() : std::string();
  }
  return resource.stringValue();
}

void DeleteResourceHandler::handleCommonResource(base::Value resource, int type) {
  // The local row is named by the resource's key, also when the caller hands the whole array.
  const std::string resourceId = resourceIdOf(resource);
  // The server has no such row, so there is nothing to ask of it: the row goes at once, with no
  // request and a nil filter. Without a table there is no row to check and the request is made.
  if (!tableName_.empty() && isSendingFailedTask(resourceId)) {
    deleteRow(tableName_, resourceId, refreshType_, base::Value());
    return;
  }
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void DeleteResourceHandler::saveToDataBase(const base::Value& resource, int) {
  const std::string key = keyColumn(tableName_);
  // A table that lacks either column is left unmarked; its row just stays as it is until the
  // delete is confirmed.
  if (key.empty() || !hasStatusColumn(tableName_)) return;
  // Only the table's own names reach the statement; the key is bound.
  baseDao->update(base::format("UPDATE %@ SET %@_status = 2 WHERE %@ = :id", tableName_, tableName_, key),
                  base::Value::dictionary({{"id", resourceIdOf(resource)}}), refreshType_, false);
}

void DeleteResourceHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  ResourceHandler::setTask(task, resource, type);
  task.tableName = tableName_;
}

void DeleteResourceHandler::sentTaskSuccessed(const base::Value& result, int) {
  const std::optional<DeletePair> pair = pairForURL(resultURL(result));
  // No pair means the URL is unknown or its delete is already finished, so a repeated confirmation
  // does nothing.
  if (!pair) return;
  // Runs ahead of the local delete, so the operation can still read the row.
  if (pair->finishOperation) pair->finishOperation(true, pair->resourceId);
  // The table comes from the result, since tableName_ is empty in a fresh object that never saw
  // initWithTableName.
  const std::string table = getTableName(result);
  if (!table.empty()) deleteRow(table, pair->resourceId, pair->refreshType, pair->updateFilter);
}

std::string DeleteResourceHandler::getTaskId(const base::Value& result) const {
  const std::optional<DeletePair> pair = pairForURL(resultURL(result));
  return pair ? pair->resourceId : std::string();
}

int DeleteResourceHandler::getRefreshMessageType(const base::Value& result) {
  const std::optional<DeletePair> pair = pairForURL(resultURL(result));
  return pair ? pair->refreshType : 0;
}

bool DeleteResourceHandler::isSendingFailedTask(const std::string& resourceId) const {
  const std::string key = keyColumn(tableName_);
  if (key.empty() || !hasStatusColumn(tableName_)) return false;
  const base::Value rows = baseDao->searchWithSQL(
      base::format("SELECT %@_status FROM %@ WHERE %@ = :id", tableName_, tableName_, key),
      base::Value::dictionary({{"id", resourceId}}), 0, true);
  // A row that isn't found counts as "not failed", so its delete goes to the server as usual.
  return rows.count() > 0 && rows[0][tableName_ + "_status"].intValue() == 201;
}

void DeleteResourceHandler::deleteRow(const std::string& table, const std::string& resourceId, int type,
                                      const base::Value& filter) {
  const std::string key = keyColumn(table);
  if (key.empty()) return;
  auto dao = std::make_shared<BaseDAO>(table);
  // Set before the update, whose broadcast carries the filter.
  dao->setUpdateResult(filter);
  dao->update(base::format("DELETE FROM %@ WHERE %@ = :id", table, key),
              base::Value::dictionary({{"id", resourceId}}), type, false);
}

void DeleteResourceHandler::handleDeleteResourceWith(const base::Value& result) {
  const std::string url = resultURL(result);
  // A copy, taken with the lock already released again: the success steps call pairForURL
  // themselves and would hang on the non-recursive mutex if it were held here.
  const std::optional<DeletePair> pair = pairForURL(url);
  if (url.empty() || !pair) return;
  if (pair->handlerClass) {
    // The cast gives null for a class that is no delete handler; the steps are then skipped, and
    // the pair is dropped all the same.
    if (auto handler = std::dynamic_pointer_cast<DeleteResourceHandler>(pair->handlerClass->createInstance())) {
      handler->sentTaskSuccessed(result, 0);
    }
  }
  PairMap& map = callBackDic();
  std::lock_guard<std::mutex> lock(map.mutex);
  // Has to come after the success steps, which look the pair up again by URL. Erased earlier, it
  // would make sentTaskSuccessed return at once and leave the local row in place.
  map.pairs.erase(url);
}

// Returns a copy, since a reference into the map could be left dangling once the lock is released
// and another thread erases the pair.
std::optional<DeleteResourceHandler::DeletePair> DeleteResourceHandler::pairForURL(const std::string& url) {
  PairMap& map = callBackDic();
  std::lock_guard<std::mutex> lock(map.mutex);
  auto it = map.pairs.find(url);
  if (it == map.pairs.end()) return std::nullopt;
  return it->second;
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // the root hands on the reply of a confirmed delete
    MessageRoutes::handler<DeleteResourceHandler>(kTaskMsgDeleteConfirmed, [](int, const base::Value& arg) {
      DeleteResourceHandler::handleDeleteResourceWith(arg);
    }),
}));

}  // namespace
