// The outbox runner: the half of the request engine that sends the stored tasks and jobs of
// "_task" and "_job", one job of a task at a time, and records every outcome in the rows.
//
//   auto outbox = OutboxRunner::sharedInstance();   // started with the engine; observes
//                                                   // "InvokeUploadModule"
//   outbox->startForUser(userId);                   // main thread, after login
//   outbox->resendTaskByTaskId(taskId, 700308);      // the user asked for it (message 53)
//
// Wake-ups: the notification "InvokeUploadModule" ({"_task_status": 1000}, posted once jobs
// are stored), the end of each job (1001), and the start for a user, which takes the ready
// tasks an earlier run left.
// A writer that keys its task by a record stores each newer write of it under the same task
// id (JobDAO.h, the writes of a task): only the oldest unfinished write of a task is taken,
// so the writes of a record reach the server one after another in the order they were made,
// each settled by its own outcome; the task's status is the newest write's. A job taken
// before a newer write of its task was stored is still sent (the task is then ready again). The runner never retries a request by itself: a
// task that got no answer (1003) or failed (1004) waits for a resend. Tasks still taken (1001)
// when the app ended (or ready again with a job still taken) are settled at the start for
// their user, before any wake-up takes anything: one whose main job was never taken sent nothing of the write and goes out again
// (its uploads again too); one whose main job was taken may have reached the server, so it
// becomes 1003 and its failure is broadcast, so its row offers the resend.
// An upload answered without a file id fails its task (1004, broadcast) before the main job
// could post a body with that file missing; so does a main job whose body still has an open
// tagged file slot (JobDAO.h). A cancel (cancelUploadJob) works on a task that has not started
// as on one in flight: its jobs become 1503 and it is never taken.
//
// Queues (the engine's): attachments on "uploadScheduleQueue", main jobs on "requestQueue",
// downloads on "downloadScheduleQueue"; cancels, the send guard and the clearing of the
// current job on "cancelRequestQueue".
//
// Secrets: a main job's body never holds them; the fields the writer took out are kept in
// base::SecretMap under the task key (the JSON text of a dictionary) and merged into the body
// only when the request is built (a nested dictionary of secrets fills the object of that key,
// for fields the writer took from one level down). Secret fields are known by their place:
// a field named as a password (isSecretFieldName) at the top level or one level down. Such a
// field holding "[%secret]" needs its secret: when the process that stored it has ended, the
// task fails (1004) unsent. The same text in any other field is the user's and is sent.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

namespace net {
class HttpRequest;
}
class JobDAO;
class ResourceProgress;
class TaskDAO;

class OutboxRunner : public base::Object {
 public:
  static constexpr const char* kInvokeUploadModule = "InvokeUploadModule";
  static constexpr const char* kTaskStatusKey = "_task_status";
  static constexpr const char* kSecretPlaceholder = "[%secret]";
  static constexpr int kMessageFileUploaded = 52;
  static constexpr int kMessageResend = 53;
  static constexpr int kResultFailed = -1;

  static std::shared_ptr<OutboxRunner> sharedInstance();
  // Drops the shared runner (tests); work already queued finishes against the rows.
  static void releaseInstance();

  OutboxRunner();
  ~OutboxRunner() override;
  void didInit() override;

  // The outbox starts for a user (main thread, at login): tasks taken in an earlier run are
  // settled (above), then the ready tasks are taken. The first wake-up for a user settles
  // them the same way when no start came before it.
  void startForUser(const std::string& userId);
  // Log-out: wake-ups take nothing until the next start. The rows stay as they are.
  void stop();
  // The user whose tasks are taken: the session's current user ("0" while nobody is logged
  // in: the login screens' user-less requests), "" while stopped.
  std::string userId() const;

  // Takes the user's tasks in `taskStatus` (1000 or 1001) and dispatches their runnable jobs.
  void invoke(int taskStatus);
  // Re-arms a task and its jobs that are not done; marks its local row (status 1) with the
  // refresh type as completion. Main thread. Unknown keys change nothing.
  void resendTaskByTaskId(const std::string& taskId, int refreshType);
  // Records an outcome (raise-only); 1003 also puts the job back to 1500. Nothing is stored,
  // and false returned, when a newer write of the job's task was stored after it.
  bool updateTaskStatus(const base::Value& jobRef, int status);
  void mainJobComplete(const base::Value& envelope);
  void uploadAttachmentComplete(const base::Value& envelope);
  // Cancels a task: its jobs 1503, the task 1004; stops its upload or download in flight.
  void cancelUploadJob(const std::string& taskId);
  void cancelDownloadJobWithTaskId(const std::string& taskId);
  // Cancels every task with a pending or taken download of "<download host><relativePath>".
  void cancelDownloadJob(const std::string& relativePath);

  // ---- the send step ----
  // Builds, guards and sends a job's request synchronously; the engine's reply side has run
  // when it returns.
  void loadData(const std::string& method, const base::Value& body, const std::string& url,
                const base::Value& envelope, const std::string& header);
  // Puts the body on the request: a dictionary with form keys ("json", "json2", "version"
  // as application/json parts; "file", "file1", "thumb", "cover" as bytes, a text being
  // Base64) becomes a multipart form of those keys only; any other dictionary is sent as its
  // JSON text; an array or nil sends nothing. Returns true when the form is multipart.
  static bool applyBody(net::HttpRequest& request, const base::Value& body);
  // An attachment body: "[%fd]" values take the bytes of the next file of `filePath` (paths
  // joined by CRLF), "[%td]" the bytes of "<filePath>_thumbnail"; unreadable files drop the key.
  static base::Value parseFileData(const std::string& json, const std::string& filePath);
  // False for an "amr" file uploaded as anything but a voice item (type 6).
  static bool checkFile(const std::string& path, int type);
  // The names of fields that hold a secret ("password", "passwd", "pwd" in any case, also
  // inside a longer name): the writer takes them out of the rows.
  static bool isSecretFieldName(const std::string& key);

  std::shared_ptr<TaskDAO> taskDao() const { return stores().taskDao; }
  std::shared_ptr<JobDAO> jobDao() const { return stores().jobDao; }
  std::shared_ptr<ResourceProgress> uploadProgress() const { return stores().uploadProgress; }
  std::shared_ptr<ResourceProgress> downloadProgress() const { return stores().downloadProgress; }

  // Runs after an attachment's outcome is stored, before the next wake-up (tests stop a
  // process there).
  using AttachmentHook = std::function<void(const base::Value& envelope)>;
  void setAttachmentRecordedHookForTesting(AttachmentHook hook);
  // Points of a job's life where a test holds the runner (the hook runs there and may block):
  // Taken, on the job's queue before the send guard; Answered, after the engine's reply side
  // handed the answer out and before the outcome is written; Outcome, inside the outcome's
  // unit on the database connection (a write queued meanwhile is stored after it).
  enum class Stage { Taken, Answered, Outcome };
  using StageHook = std::function<void(Stage stage, const base::Value& jobRef)>;
  void setStageHookForTesting(StageHook hook);

 private:
  void dispatchJob(const base::Value& taskRow, const base::Value& jobRow);
  void runAttachmentJob(const base::Value& jobRow, const base::Value& body,
                        const base::Value& envelope);
  void runMainJob(const base::Value& jobRow, const base::Value& body, const base::Value& envelope);
  void runDownloadJob(const base::Value& jobRow, const base::Value& envelope);
  // Sends the job when it is still taken (above); false when it sent nothing.
  bool sendStep(const base::Value& jobRow, const base::Value& body, const base::Value& envelope);
  void reachStage(Stage stage, const base::Value& jobRef);
  void cancelJob(const std::string& taskId, bool upload);
  // The send guard, on the cancel queue: reads the job's status; a runnable or taken job's
  // request becomes the current one (so a cancel can stop it), otherwise the current job is
  // cleared. Returns the status read.
  int admit(const base::Value& jobRef, const std::shared_ptr<net::HttpRequest>& request, bool upload);
  void broadcastFailure(const base::Value& taskRow, const std::string& url);
  bool mergeSecrets(const std::string& taskId, base::Value& body);

  struct Stores {
    std::shared_ptr<TaskDAO> taskDao;
    std::shared_ptr<JobDAO> jobDao;
    std::shared_ptr<ResourceProgress> uploadProgress;
    std::shared_ptr<ResourceProgress> downloadProgress;
  };
  const Stores& stores() const;
  // Tasks taken when an earlier run ended become 1003, once per user and run.
  void failLeftOverTasks(const std::string& userId);

  mutable std::once_flag storesOnce_;
  mutable Stores stores_;
  base::NotificationCenter::ObserverToken invokeToken_;

  // Taking tasks and jobs happens under this lock, so each runnable job is taken once.
  std::mutex takeMutex_;
  // Held through a user's start pass (failLeftOverTasks).
  std::mutex startMutex_;

  mutable std::mutex mutex_;  // guards the fields below
  bool stopped_ = false;
  std::set<std::string> startedUsers_;
  base::Value currentUploadJob_;
  std::shared_ptr<net::HttpRequest> currentUploadRequest_;
  base::Value currentDownloadJob_;
  std::shared_ptr<net::HttpRequest> currentDownloadRequest_;
  AttachmentHook attachmentHook_;
  StageHook stageHook_;
};
