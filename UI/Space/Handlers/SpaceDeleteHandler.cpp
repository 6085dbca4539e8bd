/*
 * Remembers a row's status across a delete so that a refusal can undo the mark. saveToDataBase
 * reads the status into earlierStatus_ before the base class changes the row, and setTask then
 * writes it with the id into the task's argument, so the two must run in that order.
 * sentTaskFailedwithData takes both from the returned task and not from the member, which another
 * handler object would not have filled.
 */
#include "UI/Space/Handlers/SpaceDeleteHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(SpaceDeleteHandler, DeleteResourceHandler)

namespace {

// Status columns are named after their table, as in _space_personal_status; a table without one
// has no state to read or restore.
bool spaceTableHasStatus(const std::string& table) {
  return !table.empty() && DatabaseTablesSingleton::sharedInstance()->hasColumn(table, table + "_status");
}

}  // namespace

void SpaceDeleteHandler::saveToDataBase(const base::Value& resource, int type) {
  const std::string& table = tableName();
  if (spaceTableHasStatus(table)) {
    // The table's first column serves as its key, here and in the restore.
    const std::string key = BaseDAO::getColumByTableName(table, 0);
    const base::Value rows = baseDao->searchWithSQL(
        base::format("SELECT %@_status FROM %@ WHERE %@ = :id", table, table, key),
        base::Value::dictionary({{"id", resourceIdOf(resource)}}), 0, true);
    if (rows.count() > 0) earlierStatus_ = record_fields::textOf(rows[0][table + "_status"]);
  }
  DeleteResourceHandler::saveToDataBase(resource, type);
}

void SpaceDeleteHandler::setTask(TaskEntity& task, const base::Value& resource, int type) {
  DeleteResourceHandler::setTask(task, resource, type);
  // A row with status 201 travels as "201"; if no status was read, "0" is recorded and a refusal
  // restores the row to 0.
  task.argument = base::Json::write(base::Value::dictionary(
      {{"id", resourceIdOf(resource)}, {"status", earlierStatus_.empty() ? "0" : earlierStatus_}}));
}

void SpaceDeleteHandler::sentTaskFailedwithData(const base::Value& result, int) {
  if (!result.isPresent()) return;
  const std::string table = getTableName(result);
  const base::Value kept = record_fields::decodeJson(result["key_task"][TaskEntity::kColArgument]);
  std::string resourceId = getTaskId(result);
  // The id kept in the argument stands in when the result yields no task id.
  if (resourceId.empty()) resourceId = kept["id"].stringValue();
  const int refreshType = getRefreshMessageType(result);
  TLOG_WARN("delete of %@ in %@ refused; the row goes back", resourceId, table);
  if (spaceTableHasStatus(table) && !resourceId.empty()) {
    const std::string key = BaseDAO::getColumByTableName(table, 0);
    // Only the table's own names reach the statement; the values are bound.
    std::make_shared<BaseDAO>(table)->update(
        base::format("UPDATE %@ SET %@_status = :status WHERE %@ = :id", table, table, key),
        base::Value::dictionary({{"status", kept["status"].intValue()}, {"id", resourceId}}),
        refreshType, false);
  } else if (refreshType != 0) {
    // No row can be restored on this branch, so the refresh is sent directly; in the other branch
    // the update carries the refresh type.
    Global::sendMessageToControllers(refreshType, 0, base::Value());
  }
  showToast(kFailedText);
}
