/*
 * Runs the SQL behind the outbox's job table and edits the JSON bodies stored in its rows. The
 * rows of a task form consecutive writes, and mainJobOfWrite() and writeStartOf() turn a job id
 * into the id range of its write, which the settling, waiting and dependency updates use as
 * bounds. Taking jobs and finishing an upload each do their reads and updates inside one unit of
 * the database manager, so the static helpers work on the handle passed to them instead of opening
 * a unit themselves.
 */
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"

#include <functional>
#include <limits>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"

namespace {

// The item has to equal the placeholder as a whole. Once filled, a slot no longer matches, which
// is how the next search moves on to the next open one.
bool isSlot(const base::Value& v, int kind, const char* placeholder) {
  return v.isDictionary() && v["type"].isPresent() && v["type"].intValue() == kind &&
         v["item"].isString() && v["item"].string() == placeholder;
}

// Which slots a search takes: any (a cover), the untagged ones, or the one of a tag.
struct SlotMatch {
  // `tag` is read for By::Tag alone. The default, Any, is what the cover search uses.
  enum class By { Any, Untagged, Tagged, Tag } by = By::Any;
  std::string tag;
  bool operator()(const base::Value& slot) const {
    const base::Value tagged = slot[JobDAO::kSlotTag];
    switch (by) {
      case By::Any: return true;
      // Presence is tested here, not the type: a slot whose tag is not a string counts as Tagged,
      // but neither Untagged nor Tag takes it.
      case By::Untagged: return !tagged.isPresent();
      case By::Tagged: return tagged.isPresent();
      case By::Tag: return tagged.isString() && tagged.string() == tag;
    }
    return false;
  }
};

// The first content item of `kind` whose item is still `placeholder` and that `match` takes,
// in document order.
base::Value findSlot(const base::Value& v, int kind, const char* placeholder,
                     const SlotMatch& match = {}) {
  // Depth first, a node before its children. fillFileSlot() sets keys on the returned value and
  // then writes out the whole body, so the result must refer to the node inside `v`; returning a
  // detached copy would lose the fill.
  if (isSlot(v, kind, placeholder) && match(v)) return v;
  if (auto d = v.dictionaryRef()) {
    for (const auto& [key, child] : d->entries()) {
      base::Value found = findSlot(child, kind, placeholder, match);
      if (found) return found;
    }
  } else if (auto a = v.arrayRef()) {
    for (const auto& child : a->items()) {
      base::Value found = findSlot(child, kind, placeholder, match);
      if (found) return found;
    }
  }
  return base::Value();
}

// Fills a main job on `db`: the one of the write that `attachmentJobId` belongs to (the first
// main job at or after it), or the task's last row without one. False when nothing was stored.
bool fillMainJob(TFDatabase& db, const std::string& taskId, const std::string& fileId,
                 const std::string& tag = "", long long attachmentJobId = 0) {
  base::Value main;
  // Job ids are positive, so 0 means that no attachment was named. The last row then serves as the
  // main job, because a write stores its main job last.
  if (attachmentJobId > 0) {
    const long long id = JobDAO::mainJobOfWrite(db, taskId, attachmentJobId);
    // An upload whose write has no main job fills nothing; falling back to the last row could put
    // the file into another write.
    if (id == 0) return false;
    base::Value rows = db.queryRows("SELECT _job_id, _job_json FROM _job WHERE _job_id = :id",
                                    base::Value::dictionary({{"id", id}}));
    if (rows.count() == 0) return false;
    main = rows[0];
  } else {
    base::Value jobs = db.queryRows(
        "SELECT _job_id, _job_json FROM _job WHERE _job_task_id = :task ORDER BY _job_id",
        base::Value::dictionary({{"task", taskId}}));
    if (jobs.count() == 0) return false;
    main = jobs[jobs.count() - 1];
  }
  // Only the text is computed here; the row changes in the UPDATE below. On failure the stored
  // body stays as it was.
  auto filled = JobDAO::fillFileSlot(main["_job_json"].stringValue(), fileId, tag);
  if (!filled) {
    TLOG_WARN("outbox: no open file slot%@%@ in the main job of task %@", tag.empty() ? "" : " tagged ",
              tag, taskId);
    return false;
  }
  return db.executeUpdate("UPDATE _job SET _job_json = :json WHERE _job_id = :id",
                          base::Value::dictionary({{"json", *filled}, {"id", main["_job_id"].longLongValue()}}));
}

// The largest job id, standing for "no main job after it".
constexpr long long kNoEnd = std::numeric_limits<long long>::max();

}  // namespace

JobDAO::JobDAO() : BaseDAO(JobInfoEntity::kTable) {}

// MIN over no rows still yields one row, with a NULL id that reads as 0. With jobs 10, 11, 12
// (main), 13 and 14 (main), job 11 gives 12, job 12 gives itself and job 13 gives 14.
long long JobDAO::mainJobOfWrite(TFDatabase& db, const std::string& taskId, long long jobId) {
  const base::Value rows = db.queryRows(
      "SELECT MIN(_job_id) AS id FROM _job WHERE _job_task_id = :task AND _job_isMainJob = 1 AND _job_id >= :job",
      base::Value::dictionary({{"task", taskId}, {"job", jobId}}));
  return rows.count() > 0 ? rows[0]["id"].longLongValue() : 0;
}

// The comparison is strict, so a main job belongs to the write it ends. With main jobs 12 and 14,
// job 12 gives 0 and jobs 13 and 14 give 12; the ranges "after 0 up to 12" and "after 12 up to 14"
// never overlap.
long long JobDAO::writeStartOf(TFDatabase& db, const std::string& taskId, long long jobId) {
  const base::Value rows = db.queryRows(
      "SELECT MAX(_job_id) AS id FROM _job WHERE _job_task_id = :task AND _job_isMainJob = 1 AND _job_id < :job",
      base::Value::dictionary({{"task", taskId}, {"job", jobId}}));
  return rows.count() > 0 ? rows[0]["id"].longLongValue() : 0;
}

// When no main job follows, `main` is 0 and the upper bound becomes kNoEnd, so the update reaches
// the task's last row; 0 as the bound would match nothing. Finished and cancelled jobs keep their
// status, so settling a write again does not reopen them.
void JobDAO::settleWrite(TFDatabase& db, const std::string& taskId, long long jobId, int status) {
  const long long main = mainJobOfWrite(db, taskId, jobId);
  db.executeUpdate(
      "UPDATE _job SET _job_status = :status WHERE _job_task_id = :task AND _job_id > :from AND "
      "_job_id <= :to AND _job_status NOT IN (:done, :cancelled)",
      base::Value::dictionary({{"status", status},
                               {"task", taskId},
                               {"from", writeStartOf(db, taskId, jobId)},
                               {"to", main > 0 ? main : kNoEnd},
                               {"done", JobInfoEntity::kStatusDone},
                               {"cancelled", JobInfoEntity::kStatusCancelled}}));
}

// The mark goes on every row of the write, whatever its status, and leaves the status alone.
// hasWaited() can therefore be asked with any job id of the same write.
void JobDAO::noteWaitingWrite(TFDatabase& db, const std::string& taskId, long long jobId) {
  const long long main = mainJobOfWrite(db, taskId, jobId);
  db.executeUpdate(
      "UPDATE _job SET _job_waited = 1 WHERE _job_task_id = :task AND _job_id > :from AND _job_id <= :to",
      base::Value::dictionary({{"task", taskId},
                               {"from", writeStartOf(db, taskId, jobId)},
                               {"to", main > 0 ? main : kNoEnd}}));
}

// One marked row anywhere in the write is enough.
bool JobDAO::hasWaited(TFDatabase& db, const std::string& taskId, long long jobId) {
  const long long main = mainJobOfWrite(db, taskId, jobId);
  const base::Value rows = db.queryRows(
      "SELECT COUNT(*) AS n FROM _job WHERE _job_task_id = :task AND _job_id > :from AND _job_id <= :to AND "
      "_job_waited = 1",
      base::Value::dictionary({{"task", taskId},
                               {"from", writeStartOf(db, taskId, jobId)},
                               {"to", main > 0 ? main : kNoEnd}}));
  return rows.count() > 0 && rows[0]["n"].longLongValue() > 0;
}

// An empty key gives nil, while a task with nothing to run gives an empty array. Reading and
// marking share one unit, so a second call no longer finds the same jobs runnable. `rows` is
// filled through a reference capture, so the unit must have ended before this method returns.
base::Value JobDAO::searchJobByTaskId(const std::string& taskId) {
  if (taskId.empty()) return base::Value();
  base::Value rows = base::Value::array();
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        // Only the oldest write of the task that is not finished: a newer write of the same
        // record goes out once the one before it has its answer, in the order they were made.
        const base::Value open = db.queryRows(
            "SELECT MIN(_job_id) AS id FROM _job WHERE _job_task_id = :task AND "
            "_job_status NOT IN (:done, :cancelled)",
            base::Value::dictionary({{"task", taskId},
                                     {"done", JobInfoEntity::kStatusDone},
                                     {"cancelled", JobInfoEntity::kStatusCancelled}}));
        // The aggregate returns a row even when no job is open; its NULL id is what tells that
        // case.
        if (open.count() == 0 || !open[0]["id"].isPresent()) return;
        const long long first = open[0]["id"].longLongValue();
        // The range ends at this write's main job. If its open jobs are all still waiting or
        // already taken, the result is empty, even when a newer write has runnable jobs.
        const long long main = mainJobOfWrite(db, taskId, first);
        rows = rowsExludedNullValues(db.queryRows(
            "SELECT * FROM _job WHERE _job_task_id = :task AND _job_status = :runnable AND "
            "_job_id >= :from AND _job_id <= :to ORDER BY _job_id",
            base::Value::dictionary({{"task", taskId},
                                     {"runnable", JobInfoEntity::kStatusRunnable},
                                     {"from", first},
                                     {"to", main > 0 ? main : kNoEnd}})));
        for (const auto& row : rows.arrayRef()->items()) {
          db.executeUpdate("UPDATE _job SET _job_status = :status WHERE _job_id = :id",
                           base::Value::dictionary({{"status", JobInfoEntity::kStatusTaken},
                                   {"id", row[JobInfoEntity::kColId].longLongValue()}}));
        }
      },
      0, true, base::Value());
  return rows;
}

base::Value JobDAO::searchJobsOfTask(const std::string& taskId) {
  if (taskId.empty()) return base::Value();
  return databaseManager()->query("SELECT * FROM _job WHERE _job_task_id = :task ORDER BY _job_id",
                                  base::Value::dictionary({{"task", taskId}}), 0, true);
}

// Jobs that still wait for others are below the runnable status and are not reported.
base::Value JobDAO::searchRunningJobByURL(const std::string& url) {
  if (url.empty()) return base::Value();
  return databaseManager()->query(
      "SELECT _job_task_id FROM _job WHERE _job_url = :url AND _job_status IN (:a, :b)",
      base::Value::dictionary({{"url", url},
              {"a", JobInfoEntity::kStatusRunnable},
              {"b", JobInfoEntity::kStatusTaken}}),
      0, true);
}

void JobDAO::updateStatus(int status, long long jobId) {
  update("UPDATE _job SET _job_status = :status WHERE _job_id = :id",
         base::Value::dictionary({{"status", status}, {"id", jobId}}), 0, true);
}

// A waiting job's status is the runnable status minus the number of jobs it still waits for: one
// that waits for two stands at 1498 and reaches 1500 after two calls. The "<" test keeps runnable
// and later states from moving. Each call counts, so calling twice for the same finished job would
// release its dependents too early.
void JobDAO::updateJobDependency(const std::string& taskId, long long jobId) {
  if (taskId.empty()) return;
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        // The jobs of its own write still waiting; a newer write of the task waits for its own.
        const long long main = mainJobOfWrite(db, taskId, jobId);
        db.executeUpdate(
            "UPDATE _job SET _job_status = _job_status + 1 WHERE _job_task_id = :task AND "
            "_job_status < :runnable AND _job_id > :from AND _job_id <= :to",
            base::Value::dictionary({{"task", taskId},
                                     {"runnable", JobInfoEntity::kStatusRunnable},
                                     {"from", writeStartOf(db, taskId, jobId)},
                                     {"to", main > 0 ? main : kNoEnd}}));
      },
      0, true, base::Value());
}

// Covers all writes of the task and overwrites done and cancelled jobs too, unlike settleWrite().
void JobDAO::updateStatusByTask(int status, const std::string& taskId) {
  if (taskId.empty()) return;
  update("UPDATE _job SET _job_status = :status WHERE _job_task_id = :task",
         base::Value::dictionary({{"status", status}, {"task", taskId}}), 0, true);
}

// Without an upload's job id the target is the task's last row, and without a tag only an untagged
// slot can be filled.
void JobDAO::updateMainJobJson(const std::string& fileId, const std::string& taskId) {
  if (taskId.empty() || fileId.empty()) return;
  databaseManager()->update([&](TFDatabase& db, bool&) { fillMainJob(db, taskId, fileId); }, 0,
                            true, base::Value());
}

// Waiting jobs are not counted down here; that is the separate step of updateJobDependency().
void JobDAO::finishAttachment(long long jobId, const std::string& taskId,
                              const std::string& fileId) {
  if (taskId.empty() || fileId.empty()) return;
  databaseManager()->update(
      [&](TFDatabase& db, bool&) {
        // The attachment's own row names the slot it fills, when its writer tagged it.
        base::Value own = db.queryRows("SELECT _job_json FROM _job WHERE _job_id = :id",
                                       base::Value::dictionary({{"id", jobId}}));
        // A missing row or a row without a tag gives "", which makes the fill look for an untagged
        // slot.
        const std::string tag =
            own.count() > 0 ? slotTagOfJob(own[0]["_job_json"].stringValue()) : std::string();
        fillMainJob(db, taskId, fileId, tag, jobId);
        // Done even without a slot: the file is on the server, uploading it again helps nobody.
        db.executeUpdate("UPDATE _job SET _job_status = :status WHERE _job_id = :id",
                         base::Value::dictionary({{"status", JobInfoEntity::kStatusDone}, {"id", jobId}}));
      },
      0, true, base::Value());
}

std::optional<std::string> JobDAO::fillFileSlot(const std::string& json,
                                                const std::string& fileId, const std::string& tag) {
  if (json.empty() || fileId.empty()) return std::nullopt;
  base::Value body = base::Json::parse(json);
  if (!body.isDictionary() && !body.isArray()) return std::nullopt;
  SlotMatch match;
  // An untagged upload never takes a tagged slot, so the slot stays open for the upload that names
  // it.
  match.by = tag.empty() ? SlotMatch::By::Untagged : SlotMatch::By::Tag;
  match.tag = tag;
  base::Value slot = findSlot(body, 7, kFileSlot, match);
  if (!slot) return std::nullopt;
  slot.set("item", fileId);
  // With id "f1", {"type": 7, "item": "[%s]", "slot_tag": "a"} becomes {"type": 7, "item": "f1"}.
  slot.removeKey(kSlotTag);
  // A cover still open takes the same id, as the first file of a post with a cover does.
  base::Value cover = findSlot(body, 41, kCoverSlot);
  // Reached only after a file slot was filled: a body whose sole open slot is a cover gives
  // nullopt. Later uploads no longer find this cover open, so the first file keeps it.
  if (cover) cover.set("item", fileId);
  bool ok = false;
  std::string text = base::Json::write(body, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::string JobDAO::slotTagOfJob(const std::string& jobJson) {
  // The text search merely spares parsing when the key cannot be there. A hit may come from
  // ordinary text, so the parsed top-level key decides.
  if (jobJson.find(kSlotTag) == std::string::npos) return {};
  const base::Value tag = base::Json::parse(jobJson)[kSlotTag];
  return tag.isString() ? tag.string() : std::string();
}

bool JobDAO::hasOpenTaggedSlot(const std::string& json) {
  // The same shortcut as in slotTagOfJob(), but here the slot is looked for at any depth of the
  // body, and a tagged slot already filled does not count.
  if (json.find(kSlotTag) == std::string::npos) return false;
  SlotMatch tagged;
  tagged.by = SlotMatch::By::Tagged;
  return findSlot(base::Json::parse(json), 7, kFileSlot, tagged).isPresent();
}

void JobDAO::saveProgress(float, const base::Value&) {}
