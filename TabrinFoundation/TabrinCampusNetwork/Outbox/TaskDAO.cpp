#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

namespace {

// Broadcast to the screens once a task row is stored or re-armed.
constexpr int kTaskSavedType = 50;

// Chains the task's jobs that are not done (nor cancelled) again, each write's from 1500 in row
// order (1500, 1499, ...): a newer write of a record keyed task waits for the older one by the
// take's rule, not by its chain.
void rechainJobs(TFDatabase& db, const std::string& taskId) {
  base::Value jobs = db.queryRows(
      "SELECT _job_id, _job_isMainJob FROM _job WHERE _job_task_id = :task AND "
      "_job_status NOT IN (:done, :cancelled) ORDER BY _job_id",
      base::Value::dictionary({{"task", taskId},
                               {"done", JobInfoEntity::kStatusDone},
                               {"cancelled", JobInfoEntity::kStatusCancelled}}));
  int position = 0;
  if (auto a = jobs.arrayRef()) {
    for (const auto& job : a->items()) {
      db.executeUpdate("UPDATE _job SET _job_status = :status WHERE _job_id = :id",
                       base::Value::dictionary({{"status", JobInfoEntity::kStatusRunnable - position},
                               {"id", job["_job_id"].longLongValue()}}));
      ++position;
      if (job[JobInfoEntity::kColIsMainJob].intValue() != 0) position = 0;
    }
  }
}

}  // namespace

TaskDAO::TaskDAO() : BaseDAO(TaskEntity::kTable) {}

void TaskDAO::ensureHandlerColumn() {
  ensureColumn(TaskEntity::kTable, TaskEntity::kColHandler, "TEXT");
  ensureColumn(JobInfoEntity::kTable, JobInfoEntity::kColWaited, "INTEGER");
}

void TaskDAO::ensureColumn(const std::string& table, const std::string& column, const std::string& sqlType) {
  auto dts = DatabaseTablesSingleton::sharedInstance();
  if (dts->hasColumn(table, column)) return;
  auto manager = DataBaseManager::sharedInstance();
  if (!manager->isOpened()) return;
  // The names are this file's constants, never outside text.
  auto addColumn = [&](TFDatabase& db) -> base::Value {
    base::Value columns = base::Value::array();
    base::Value info = db.queryRows(base::format("PRAGMA table_info(%@)", table));
    bool present = false;
    if (auto a = info.arrayRef()) {
      for (const auto& c : a->items()) {
        columns.append(c["name"]);
        if (c["name"].stringValue() == column) present = true;
      }
    }
    if (columns.count() == 0) return base::Value();  // no outbox table in this database
    if (!present) {
      if (!db.executeUpdate(base::format("ALTER TABLE %@ ADD COLUMN %@ %@", table, column, sqlType))) return {};
      columns.append(column);
    }
    return columns;
  };
  base::Value columns;
  if (base::MainLoop::isMainThread()) {
    columns = manager->query(addColumn, 0, true);
  } else {
    manager->update([&](TFDatabase& db, bool&) { columns = addColumn(db); }, 0, true,
                    base::Value());
  }
  if (columns.isArray() && columns.count() > 0) dts->setMap(table, columns);
}

base::Value TaskDAO::searchTaskByStatusAndSetStatus(const std::string& status) {
  return searchTaskByStatusAndSetStatus(status, CampusSingleton::sharedInstance()->currentUserID());
}

base::Value TaskDAO::searchTaskByStatusAndSetStatus(const std::string& status,
                                                    const std::string& userId) {
  if (status.empty()) return base::Value();
  base::Value rows = base::Value::array();
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        rows = rowsExludedNullValues(db.queryRows(
            "SELECT * FROM _task WHERE _task_status = :status AND _task_userId = :user "
            "ORDER BY rowid",
            base::Value::dictionary({{"status", status}, {"user", userId}})));
        for (const auto& row : rows.arrayRef()->items()) {
          db.executeUpdate(
              "UPDATE _task SET _task_status = :new WHERE _task_id = :id AND _task_status < :new",
              base::Value::dictionary({{"new", base::format("%d", TaskEntity::kStatusTaken)},
                      {"id", row[TaskEntity::kColId]}}));
        }
      },
      0, true, base::Value());
  return rows;
}

base::Value TaskDAO::searchTaskByStatus(const std::string& status, const std::string& taskId) {
  if (status.empty()) return base::Value();
  return databaseManager()->query(
      "SELECT * FROM _task WHERE _task_status = :status AND _task_id = :id",
      base::Value::dictionary({{"status", status}, {"id", taskId}}), 0, true);
}

base::Value TaskDAO::searchTaskById(const std::string& taskId) {
  if (taskId.empty()) return base::Value();
  base::Value rows = databaseManager()->query("SELECT * FROM _task WHERE _task_id = :id",
                                              base::Value::dictionary({{"id", taskId}}), 0, true);
  return rows.count() > 0 ? rows[0] : base::Value();
}

void TaskDAO::updateType(int status, const std::string& taskId) {
  if (taskId.empty()) return;
  // The stored text against the new one as text: four digits each, so this is number order.
  update("UPDATE _task SET _task_status = :new WHERE _task_id = :id AND _task_status < :new",
         base::Value::dictionary({{"new", base::format("%d", status)}, {"id", taskId}}), 0, true);
}

bool TaskDAO::updateTypeOfJob(int status, const std::string& taskId, long long jobId,
                              const std::function<void()>& whileWriting) {
  if (taskId.empty()) return false;
  bool current = false;
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        if (whileWriting) whileWriting();
        // A write's jobs are stored together, its main job last, and job ids only grow: the
        // job belongs to the newest write when at most one main job (its own write's) of the
        // task comes at or after it.
        const base::Value later = db.queryRows(
            "SELECT COUNT(*) AS n FROM _job WHERE _job_task_id = :task AND _job_isMainJob = 1 AND _job_id >= :job",
            base::Value::dictionary({{"task", taskId}, {"job", jobId}}));
        current = later.count() > 0 && later[0]["n"].longLongValue() <= 1;
        // A finished job is never sent again, not by a resend of a newer write of the task.
        if (status == TaskEntity::kStatusDone) {
          db.executeUpdate("UPDATE _job SET _job_status = :done WHERE _job_id = :id",
                           base::Value::dictionary({{"done", JobInfoEntity::kStatusDone}, {"id", jobId}}));
        }
        const bool failed = status == TaskEntity::kStatusRetry || status == TaskEntity::kStatusFailed;
        if (!current) {
          if (!failed || !JobDAO::hasWaited(db, taskId, jobId)) {
            // An earlier write that failed for the first time while a newer one of its record
            // waits: the task shows the newer one, the failure is broadcast, and nothing is
            // left of the earlier one to send; the newer write goes out next.
            if (status != TaskEntity::kStatusDone) {
              JobDAO::settleWrite(db, taskId, jobId, JobInfoEntity::kStatusCancelled);
              TLOG_WARN("outbox: an earlier write of task %@ failed (%d) after a newer one was stored; the newer one goes",
                        taskId, status);
            }
            return;
          }
          // An earlier write that had failed and waited for a resend, sent again ahead of a
          // newer one (by that one's store or a resend), failed again: it waits for the next
          // resend as a lone write would, with the newer writes after it. Dropping it would
          // lose what only it carried (a group edit's logo).
          TLOG_WARN("outbox: an earlier write of task %@ failed again (%d); it and the newer ones wait for a resend",
                    taskId, status);
          current = true;
        }
        db.executeUpdate("UPDATE _task SET _task_status = :new WHERE _task_id = :id AND _task_status < :new",
                         base::Value::dictionary({{"new", base::format("%d", status)}, {"id", taskId}}));
        if (failed) JobDAO::noteWaitingWrite(db, taskId, jobId);
      },
      0, true, base::Value());
  return current;
}

bool TaskDAO::rearmForResend(const std::string& taskId) {
  if (taskId.empty()) return false;
  auto manager = databaseManager();
  // Whether a job is left to send, as the main thread's connection reads it now; the re-arm
  // itself reads the rows again inside its transaction.
  const bool jobsLeft =
      manager
          ->query("SELECT _job_id FROM _job WHERE _job_task_id = :task AND _job_status NOT IN (:done, :cancelled)",
                  base::Value::dictionary({{"task", taskId},
                                           {"done", JobInfoEntity::kStatusDone},
                                           {"cancelled", JobInfoEntity::kStatusCancelled}}),
                  0, true)
          .count() > 0;
  // The task ready and its jobs chained again, in one transaction: a wake-up that finds the task
  // ready finds its first job runnable too. Only the statuses change: a job's body (a file slot
  // an upload filled) stays as the store holds it.
  manager->update(
      [taskId](TFDatabase& db, bool&) {
        db.executeUpdate("UPDATE _task SET _task_status = :new WHERE _task_id = :id",
                         base::Value::dictionary({{"new", base::format("%d", TaskEntity::kStatusReady)}, {"id", taskId}}));
        rechainJobs(db, taskId);
      },
      kTaskSavedType, false, base::Value());
  // The wake-up once the re-arm is stored.
  manager->update([](TFDatabase&, bool&) {}, DataBaseManager::kTypeWakeOutbox, false, base::Value());
  return jobsLeft;
}

bool TaskDAO::saveTaskWithJobs(const base::Value& taskRow, const base::Value& jobRows) {
  std::string taskId = taskRow[TaskEntity::kColId].stringValue();
  if (taskId.empty() || !jobRows.isArray()) {
    TLOG_ERROR("outbox: refused a task without a key or without a job list");
    return false;
  }
  ensureHandlerColumn();
  std::string taskSQL = generateAddOrUpdateSQL(TaskEntity::kTable);
  std::string jobSQL = generateAddOrUpdateSQL(JobInfoEntity::kTable);
  if (taskSQL.empty() || jobSQL.empty()) {
    TLOG_ERROR("outbox: the outbox tables are not mapped");
    return false;
  }
  base::Value task = removeUnusedKeyFromDic(taskRow, TaskEntity::kTable);
  base::Value jobs = base::Value::array();
  for (const auto& job : jobRows.arrayRef()->items()) {
    base::Value row = job.copy();
    row.set(JobInfoEntity::kColTaskId, taskId);  // a job always names its own task
    jobs.append(removeUnusedKeyFromDic(row, JobInfoEntity::kTable));
  }
  auto manager = databaseManager();
  manager->update(
      [task, jobs, taskSQL, jobSQL, taskId](TFDatabase& db, bool& rollback) {
        // A newer write of a record keyed task stored over an earlier one that failed and
        // waits for a resend resends it: a newer write need not carry all an earlier one did
        // (a group edit carries its logo only when one was picked in that edit), so the failed
        // write goes again first and the newer one after it, as a resend chains them. Jobs
        // finished or cancelled stay so; earlier writes still ready or on their way go first
        // by the take's rule.
        const base::Value stored = db.queryRows("SELECT _task_status FROM _task WHERE _task_id = :id",
                                                base::Value::dictionary({{"id", taskId}}));
        const int was = stored.count() > 0 ? stored[0][TaskEntity::kColStatus].intValue() : 0;
        if (!db.executeUpdate(taskSQL, task)) rollback = true;
        for (const auto& job : jobs.arrayRef()->items()) {
          if (!db.executeUpdate(jobSQL, job)) rollback = true;
        }
        if (was == TaskEntity::kStatusRetry || was == TaskEntity::kStatusFailed) rechainJobs(db, taskId);
      },
      kTaskSavedType, false, base::Value());
  // An empty unit after it on the same serial queue: its completion wakes the runner only
  // once the task and its jobs are stored.
  manager->update([](TFDatabase&, bool&) {}, DataBaseManager::kTypeWakeOutbox, false,
                  base::Value());
  return true;
}

base::Value TaskDAO::failTakenTasks(const std::string& userId) {
  base::Value rows = base::Value::array();
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        // Taken tasks, and tasks made ready again by a newer write of their record while an
        // earlier write's job was taken: no job is taken before this pass of a run.
        base::Value taken = db.queryRows(
            "SELECT _task_id FROM _task WHERE _task_userId = :user AND (_task_status = :status OR "
            "(_task_status = :ready AND _task_id IN (SELECT _job_task_id FROM _job WHERE _job_status = :jobTaken))) "
            "ORDER BY rowid",
            base::Value::dictionary({{"status", base::format("%d", TaskEntity::kStatusTaken)},
                                     {"ready", base::format("%d", TaskEntity::kStatusReady)},
                                     {"user", userId},
                                     {"jobTaken", JobInfoEntity::kStatusTaken}}));
        for (const auto& t : taken.arrayRef()->items()) {
          std::string id = t[TaskEntity::kColId].stringValue();
          // A task none of whose main jobs was taken sent nothing of a write itself (at most an
          // upload, which is sent again): it goes out again as it is, with no risk of a second
          // copy. One with a main job taken may have reached the server with its answer lost:
          // it waits for the user. A task keyed by a record keeps the jobs of its earlier
          // writes, done ones among them.
          const base::Value main = db.queryRows(
              "SELECT _job_id FROM _job WHERE _job_task_id = :task AND _job_isMainJob = 1 AND "
              "_job_status = :jobTaken LIMIT 1",
              base::Value::dictionary({{"task", id}, {"jobTaken", JobInfoEntity::kStatusTaken}}));
          const bool unsent = main.count() == 0;
          // The write whose main job was taken now waits for a resend, as a failed one does.
          if (!unsent) JobDAO::noteWaitingWrite(db, id, main[0]["_job_id"].longLongValue());
          db.executeUpdate("UPDATE _task SET _task_status = :new WHERE _task_id = :id",
                           base::Value::dictionary({{"new", base::format("%d", unsent ? TaskEntity::kStatusReady
                                                                                      : TaskEntity::kStatusRetry)},
                                   {"id", id}}));
          rechainJobs(db, id);
          if (unsent) continue;
          base::Value after =
              db.queryRows("SELECT * FROM _task WHERE _task_id = :id", base::Value::dictionary({{"id", id}}));
          if (after.count() > 0) rows.append(dictionaryExludedNullValues(after[0]));
        }
      },
      0, true, base::Value());
  return rows;
}
