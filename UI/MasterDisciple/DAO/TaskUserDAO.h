// The table object of "_task_userInfo", the current user's conquest tasks as the journey lists
// brought them: one row per task with its partner's profile and the four progress counters.
// The master-and-disciple plug-in creates the table when the database opens. Every value that
// reaches a statement of this table is bound.
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class MasterTaskProgress;
class TFDatabase;

class TaskUserDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_task_userInfo";
  static constexpr const char* kCreateTableSQL =
      "CREATE TABLE IF NOT EXISTS _task_userInfo(_task_userInfo_id TEXT PRIMARY KEY,"
      "_task_userInfo_avatar TEXT,_task_userInfo_name TEXT,_task_userInfo_school_name TEXT,"
      "_task_userInfo_depart_name TEXT,_task_userInfo_sex TEXT,_task_userInfo_verify_state TEXT,"
      "_task_userInfo_task_id TEXT,_task_userInfo_user_id TEXT,_task_userInfo_obj_id TEXT,"
      "_task_userInfo_time TEXT,_task_userInfo_end_time TEXT,_task_userInfo_update_time TEXT,"
      "_task_userInfo_complete TEXT,_task_userInfo_disabled TEXT,_task_userInfo_r_count TEXT,"
      "_task_userInfo_r_count_sys TEXT,_task_userInfo_u_count TEXT,_task_userInfo_u_count_sys TEXT)";
  // The owner's tasks of one completion state that the server has not disabled, newest first:
  // the server pages from the newest task back and the tab's footer adds the older page below,
  // so a junior just grabbed heads her tab and no page lands above what the user has read.
  static constexpr const char* kTasksOfStateSQL =
      "SELECT * FROM _task_userInfo WHERE _task_userInfo_user_id = :user "
      "AND _task_userInfo_disabled = 'false' AND _task_userInfo_complete = :complete "
      "ORDER BY _task_userInfo_time DESC";

  TaskUserDAO();
  ~TaskUserDAO() override;

  // Creates the table when missing; for the plug-in's updateDBOnLaunching. True on success.
  static bool createTable(TFDatabase& db);

  // Runs kTasksOfStateSQL at once and hands each row to `row` while the statement stands on it.
  void readTasksOfState(const std::string& userId, const std::string& complete,
                        const std::function<void(const TFResultSet&)>& row);
  // Sets the four counters of the owner's task whose partner is the progress's `userId`; queued
  // on the database queue, announcing nothing. Another user's task with that partner keeps its own.
  void updateTaskProgressInfo(const MasterTaskProgress& progress, const std::string& userId);
  // Removes the owner's task with that partner; queued, announcing `type` when done.
  void deleteTaskOfPartner(const std::string& objId, const std::string& userId, int type);
};
