/*
 * Creates the conquest-task table, reads one owner's tasks of one completion state, and writes the
 * changes that address a task by its partner. Reads hand rows to a callback through readRows,
 * while both writes go through update with bound parameters. The dictionary keys must match the
 * :names in the SQL text, so a parameter renamed in one place has to be renamed in the other.
 */
#include "UI/MasterDisciple/DAO/TaskUserDAO.h"

#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"

namespace {

// The primary key is the task's own id, which these callers do not have, so the row is found by
// partner and owner together.
constexpr const char* kUpdateProgressSQL =
    "UPDATE _task_userInfo SET _task_userInfo_r_count = :r_count, _task_userInfo_r_count_sys = :r_count_sys, "
    "_task_userInfo_u_count = :u_count, _task_userInfo_u_count_sys = :u_count_sys "
    "WHERE _task_userInfo_obj_id = :obj_id AND _task_userInfo_user_id = :user";
constexpr const char* kDeleteOfPartnerSQL =
    "DELETE FROM _task_userInfo WHERE _task_userInfo_obj_id = :obj_id AND _task_userInfo_user_id = :user";

// A counter the reply did not carry is stored as NULL, as a missing key of a save is.
base::Value counter(const std::string& text) { return text.empty() ? base::Value::null() : base::Value(text); }

}  // namespace

TaskUserDAO::TaskUserDAO() : BaseDAO(kTableName) {}
TaskUserDAO::~TaskUserDAO() = default;

bool TaskUserDAO::createTable(TFDatabase& db) { return db.executeUpdate(kCreateTableSQL); }

// The callback has to take what it needs from the row before it returns, because the statement
// then moves on.
void TaskUserDAO::readTasksOfState(const std::string& userId, const std::string& complete,
                                   const std::function<void(const TFResultSet&)>& row) {
  readRows(kTasksOfStateSQL, base::Value::dictionary({{"user", userId}, {"complete", complete}}), row);
}

void TaskUserDAO::updateTaskProgressInfo(const MasterTaskProgress& progress, const std::string& userId) {
  // All four columns are written every time: a progress carrying only r_count "3" stores "3" there
  // and NULL in the other three, replacing what they held.
  update(kUpdateProgressSQL,
         base::Value::dictionary({{"r_count", counter(progress.r_count)},
                                  {"r_count_sys", counter(progress.r_count_sys)},
                                  {"u_count", counter(progress.u_count)},
                                  {"u_count_sys", counter(progress.u_count_sys)},
                                  {"obj_id", progress.userId},
                                  {"user", userId}}),
         0, false);
}

void TaskUserDAO::deleteTaskOfPartner(const std::string& objId, const std::string& userId, int type) {
  update(kDeleteOfPartnerSQL, base::Value::dictionary({{"obj_id", objId}, {"user", userId}}), type, false);
}
