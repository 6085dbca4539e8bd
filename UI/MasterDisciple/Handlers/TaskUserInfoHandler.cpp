/*
 * Carries conquest tasks from list replies into the table and from the table into records. Saving
 * and reading share one DAO, while taskMessagesOf works on the parsed reply alone and leaves the
 * table untouched.
 */
#include "UI/MasterDisciple/Handlers/TaskUserInfoHandler.h"

#include <optional>

#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/MasterDisciple/DAO/TaskUserDAO.h"
#include "UI/MasterDisciple/Models/DMTaskUserInfo.h"
#include "UI/MasterDisciple/Models/TaskRow.h"

BASE_REGISTER_CLASS(TaskUserInfoHandler, ResourceHandler)

TaskUserInfoHandler::TaskUserInfoHandler() : taskDAO_(std::make_shared<TaskUserDAO>()) {}
TaskUserInfoHandler::~TaskUserInfoHandler() = default;

void TaskUserInfoHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  saveResultFromDic(dic, type, refresh, std::string());
}

void TaskUserInfoHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh,
                                            const std::string& compelete) {
  // The clear must be issued before the save, or it would remove the rows just stored. If the
  // state holds tasks 7 and 8 and the first page lists 7 and 9, then 7 and 9 remain. A listener
  // hears `type` twice and may find the state empty at the first.
  if (refresh) {
    taskDAO_->deleteByParam(base::Value::dictionary({{"_task_userInfo_user_id", CampusSingleton::signedInUserID()},
                                                     {"_task_userInfo_complete", compelete}}),
                            type, false);
  }
  taskDAO_->save(DMTaskUserInfo::parseUserInfo(dic), type, false);
}

base::Value TaskUserInfoHandler::getTaskUserInfoWith(const std::string& compelete) {
  // A tab is read whole at every re-read and only made into records: each is made straight from
  // the statement, the columns found by name once.
  base::Value records = base::Value::array();
  std::optional<TaskRow::Positions> positions;
  taskDAO_->readTasksOfState(CampusSingleton::signedInUserID(), compelete, [&](const TFResultSet& row) {
    // Positions can only be looked up once a row exists, and they hold for the rest of the
    // statement because its columns do not change. With no rows the lookup never runs.
    if (!positions) positions = TaskRow::positionsIn(row);
    auto task = base::make<DMTaskUserInfo>();
    task->convertDataFromRow(TaskRow(row, *positions));
    records.append(base::Value(std::static_pointer_cast<base::Object>(task)));
  });
  return records;
}

base::Value TaskUserInfoHandler::taskMessagesOf(const base::Value& reply) {
  base::Value messages = base::Value::array();
  DMTaskUserInfo::parseUserInfo(reply).forEachItem([&messages](const base::Value& info) {
    const base::Value pm = info["pm"];
    // Tasks without a "pm" leave no gap: if only the first and third of three have one, the result
    // has two items, so its indexes do not match the task list.
    if (pm.isPresent()) messages.append(pm);
  });
  return messages;
}
