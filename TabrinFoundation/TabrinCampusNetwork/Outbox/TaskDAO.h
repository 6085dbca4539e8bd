// The table object of "_task", the outbox's tasks (states in TaskEntity.h).
//
// Every task key, user id and status reaches SQL as a bound parameter. Operations called
// "synchronous" run on the database queue and must not be called on the main thread, except
// the plain reads, which run on the main-thread connection there.
#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TaskDAO : public BaseDAO {
 public:
  TaskDAO();

  // Adds the handler column ("_task_handler") to "_task", and the column "_job_waited" to
  // "_job", where the live table lacks it (a store made before them), and enters it in the
  // column map. Safe to call again; any thread.
  static void ensureHandlerColumn();

  // The current user's tasks in `status` (row order), each raised to 1001 in the same
  // transaction; the rows as read (they still show the old status). Nil for an empty text.
  base::Value searchTaskByStatusAndSetStatus(const std::string& status);
  // The same for a given user (the runner passes the user it runs for).
  base::Value searchTaskByStatusAndSetStatus(const std::string& status, const std::string& userId);
  // Zero or one row with both values equal; nil for an empty status.
  base::Value searchTaskByStatus(const std::string& status, const std::string& taskId);
  // The task row, or nil.
  base::Value searchTaskById(const std::string& taskId);
  // Raise-only: stores `status` when the stored one is lower. Synchronous.
  void updateType(int status, const std::string& taskId);
  // The outcome of job `jobId`: raise-only as above, but only while the job's write is still
  // the task's newest. A writer that keys its tasks by a record stores a second write of that
  // record under the same task id (the row replaced, new jobs added after the old ones); the
  // earlier write's late outcome must not settle the newer one. False, storing nothing, when a
  // newer write of the task was stored after the job's. A done outcome marks the job done
  // (1502) either way. A failure (1003, 1004) marks its write as one that waited for a resend;
  // a first failure of an earlier write cancels what is left of that write (1503), so the newer
  // one goes, while an earlier write that had waited for a resend before is stored failed on
  // the task like the newest (true), the newer writes waiting after it. `whileWriting` runs
  // inside the outcome's unit, first (tests hold the runner there). Synchronous.
  bool updateTypeOfJob(int status, const std::string& taskId, long long jobId,
                       const std::function<void()>& whileWriting = {});
  // A resend: the task back to ready (1000) whatever its status, and its jobs that are neither
  // done nor cancelled chained again, each write's from 1500 in row order (1500, 1499, ...), in
  // one queued transaction that
  // reports 50 when stored; then the outbox is woken (51). True when a job was left to send.
  bool rearmForResend(const std::string& taskId);

  // Stores a task row and its job rows in one transaction, queued: the runner never finds a
  // task whose jobs are missing. When stored, 50 is broadcast and the outbox is woken (51).
  // A task id already stored (a record keyed writer's newer write) keeps its earlier writes'
  // jobs before the new ones, which go once those have their answers; over a task that failed
  // and waits for a resend (1003, 1004) the jobs not finished are chained again as a resend
  // chains them, the failed write going first. False when the rows are unusable (nothing
  // queued).
  bool saveTaskWithJobs(const base::Value& taskRow, const base::Value& jobRows);

  // Start of the outbox for a user: the user's tasks still taken (1001) from an earlier run, or
  // holding a job still taken (a newer write of the record stored meanwhile), have their jobs
  // that are neither done nor cancelled chained again (each write's from 1500), and become
  // ready (1000) when none of their main jobs was taken (nothing of a write left the app),
  // else 1003 (the write of the taken main job marked as waiting for a resend), in one
  // transaction. Returns the rows of the 1003 tasks as they are afterwards. Synchronous.
  base::Value failTakenTasks(const std::string& userId);

 private:
  // Adds `column` of `sqlType` to `table` where the live table lacks it (see above).
  static void ensureColumn(const std::string& table, const std::string& column, const std::string& sqlType);
};
