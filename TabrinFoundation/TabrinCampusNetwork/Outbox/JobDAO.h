// The table object of "_job", the outbox's jobs (states in JobInfoEntity.h).
//
// File slots of a main job's body are filled structurally: a slot is a content item
// {"type": 7, "item": "[%s]"} (a file) or {"type": 41, "item": "[%cover]"} (a cover) of the
// parsed JSON body, never a "[%s]" found in the text, so text a user typed can neither receive
// a file id nor hide one. An attachment whose id went into the body is marked done (1502) in
// the same transaction, so a resend never uploads it again.
//
// Tagged slots: a file slot may carry "slot_tag" (the content item it stands for), and the
// attachment job that uploads that item names the same tag under "slot_tag" of its JSON (a key
// the multipart form leaves out). Such an upload fills only the slot of its tag, whatever order
// the uploads end in, and the tag leaves the body with the fill. An untagged upload fills the
// next open untagged slot, as before. A main job whose body still has an open tagged slot is
// never sent (the runner fails its task).
#pragma once

#include <optional>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;

class JobDAO : public BaseDAO {
 public:
  static constexpr const char* kFileSlot = "[%s]";
  static constexpr const char* kCoverSlot = "[%cover]";
  static constexpr const char* kSlotTag = "slot_tag";

  JobDAO();

  // The runnable jobs (1500) of the task's oldest write that is not finished (a job neither
  // done nor cancelled), in row order, set to 1501 in the same transaction; the rows as read
  // (still 1500). Nil for an empty key. Synchronous.
  base::Value searchJobByTaskId(const std::string& taskId);
  // Every job of the task in row order (a read).
  base::Value searchJobsOfTask(const std::string& taskId);
  // The "_job_task_id" of every job with that URL at 1500 or 1501. Nil for an empty text.
  base::Value searchRunningJobByURL(const std::string& url);
  // Synchronous writes.
  void updateStatus(int status, long long jobId);
  // One job fewer to wait for, for the waiting jobs of the write of `jobId`. Synchronous.
  void updateJobDependency(const std::string& taskId, long long jobId);
  void updateStatusByTask(int status, const std::string& taskId);

  // Fills the next file slot of the task's main job with `fileId` (and, like the first file,
  // a cover slot still open). Synchronous. Nothing for an empty key or id.
  void updateMainJobJson(const std::string& fileId, const std::string& taskId);
  // The end of an attachment upload with a file id: fills the slot of the main job of the
  // upload's own write as above and marks the attachment job done (1502), in one
  // transaction. Synchronous.
  void finishAttachment(long long jobId, const std::string& taskId, const std::string& fileId);

  // The body text with its next open file slot (and an open cover slot) set to `fileId`;
  // nullopt when the body is not JSON or has no open file slot. With a tag, the open slot of
  // that tag (its tag removed); without one, the next open slot that has no tag.
  static std::optional<std::string> fillFileSlot(const std::string& json,
                                                 const std::string& fileId,
                                                 const std::string& tag = "");
  // The tag an attachment job's JSON names ("" for none or not JSON).
  static std::string slotTagOfJob(const std::string& jobJson);
  // True when the body text still has an open tagged file slot.
  static bool hasOpenTaggedSlot(const std::string& json);

  // The writes of a task: a writer that keys its task by a record stores each newer write of
  // it under the same task id, its jobs after the earlier ones (a write's jobs are stored
  // together, its main job last, and job ids only grow). The write of job `jobId` is the jobs
  // after the main job before it, up to the first main job at or after it. On `db`, inside a
  // unit of the database queue.
  // The main job of the write of `jobId` (0 when no main job follows).
  static long long mainJobOfWrite(TFDatabase& db, const std::string& taskId, long long jobId);
  // The main job of the write before it (0 for the first write): its jobs come after this id.
  static long long writeStartOf(TFDatabase& db, const std::string& taskId, long long jobId);
  // The jobs of the write of `jobId` that are neither done nor cancelled set to `status`.
  static void settleWrite(TFDatabase& db, const std::string& taskId, long long jobId, int status);
  // Marks the write of `jobId` as one that failed and waits for a resend ("_job_waited").
  static void noteWaitingWrite(TFDatabase& db, const std::string& taskId, long long jobId);
  // True when the write of `jobId` has failed and waited for a resend before.
  static bool hasWaited(TFDatabase& db, const std::string& taskId, long long jobId);

  // The hook of progress reports; stores nothing.
  void saveProgress(float progress, const base::Value& jobRef);
};
