#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"

#include <optional>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/SecretMap.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "Toolkit/PersistentDirectory.h"

namespace {

std::mutex& instanceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<OutboxRunner>& sharedRunnerSlot() {
  static std::shared_ptr<OutboxRunner> slot;
  return slot;
}

constexpr const char* kCRLF = "\r\n";

struct FormKey {
  const char* key;
  const char* contentType;
  bool base64;
};
constexpr FormKey kFormKeys[] = {
    {"json", "application/json", false},
    {"json2", "application/json", false},
    {"version", "application/json", false},
    {"file", "application/x-www-form-urlencoded", true},
    {"file1", "application/x-www-form-urlencoded", true},
    {"thumb", "application/x-www-form-urlencoded", true},
    {"cover", "application/x-www-form-urlencoded", true},
};

const FormKey* formKey(const std::string& key) {
  for (const auto& k : kFormKeys) {
    if (key == k.key) return &k;
  }
  return nullptr;
}

std::string bytesText(const base::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

base::Value fileData(const std::string& path) {
  auto bytes = base::FileUtil::readFile(path);
  if (!bytes) return base::Value();
  return base::Value::data(base::Bytes(bytes->begin(), bytes->end()));
}

base::Value jobReference(const base::Value& row) {
  base::Value ref = base::Value::dictionary();
  ref.set(JobInfoEntity::kColId, row[JobInfoEntity::kColId]);
  ref.set(JobInfoEntity::kColTaskId, row[JobInfoEntity::kColTaskId]);
  ref.set(JobInfoEntity::kColIsMainJob, row[JobInfoEntity::kColIsMainJob]);
  if (row[JobInfoEntity::kColFilePath].isPresent()) {
    ref.set(JobInfoEntity::kColFilePath, row[JobInfoEntity::kColFilePath]);
  }
  return ref;
}

// True when a secret field of the body, or of an object directly inside it, holds the
// placeholder: the writer took its value out. The same text in any other field is the user's.
bool needsSecret(const base::Value& body, bool nested = true) {
  if (auto d = body.dictionaryRef()) {
    for (const auto& [key, value] : d->entries()) {
      if (OutboxRunner::isSecretFieldName(key) && value.isString() &&
          value.string() == OutboxRunner::kSecretPlaceholder) {
        return true;
      }
      if (nested && value.isDictionary() && needsSecret(value, false)) return true;
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<OutboxRunner> OutboxRunner::sharedInstance() {
  // The engine starts the runner when it is created: make sure it exists before the
  // runner's own lock is taken, so that start does not wait on this lock.
  UpLoadResource::sharedInstance();
  std::lock_guard<std::mutex> lock(instanceMutex());
  auto& slot = sharedRunnerSlot();
  if (!slot) slot = base::make<OutboxRunner>();
  return slot;
}

void OutboxRunner::releaseInstance() {
  std::shared_ptr<OutboxRunner> runner;
  {
    std::lock_guard<std::mutex> lock(instanceMutex());
    runner.swap(sharedRunnerSlot());
  }
  if (runner) runner->invokeToken_.reset();
}

OutboxRunner::OutboxRunner() = default;

// The tables and the progress reporters are made on first use: the runner starts with the
// engine, which may come before the database is wanted.
const OutboxRunner::Stores& OutboxRunner::stores() const {
  std::call_once(storesOnce_, [this] {
    stores_.taskDao = std::make_shared<TaskDAO>();
    stores_.jobDao = std::make_shared<JobDAO>();
    stores_.uploadProgress =
        std::make_shared<ResourceProgress>(stores_.jobDao, ResourceProgress::kUploadProgressType);
    stores_.downloadProgress =
        std::make_shared<ResourceProgress>(stores_.jobDao, ResourceProgress::kDownloadProgressType);
  });
  return stores_;
}

OutboxRunner::~OutboxRunner() = default;

void OutboxRunner::didInit() {
  std::weak_ptr<OutboxRunner> weak =
      std::static_pointer_cast<OutboxRunner>(shared_from_this());
  invokeToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak_from_this(), kInvokeUploadModule, nullptr, [weak](const base::Notification& note) {
        auto self = weak.lock();
        if (!self) return;
        base::Value status = note.userInfo[kTaskStatusKey];
        self->invoke(status.isPresent() ? status.intValue() : TaskEntity::kStatusReady);
      });
  // The engine's reply side records outcomes of outbox jobs through the runner.
  UpLoadResource::sharedInstance()->setJobOutcomeHook(
      [weak](const base::Value& jobRef, int status) {
        if (auto self = weak.lock()) self->updateTaskStatus(jobRef, status);
      });
}

std::string OutboxRunner::userId() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return {};
  }
  // "0" is nobody logged in: its tasks are the user-less requests of the login screens (a
  // registration, a password reset), which carry no user's credentials.
  return CampusSingleton::sharedInstance()->currentUserID();
}

void OutboxRunner::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
}

void OutboxRunner::setAttachmentRecordedHookForTesting(AttachmentHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  attachmentHook_ = std::move(hook);
}

void OutboxRunner::setStageHookForTesting(StageHook hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  stageHook_ = std::move(hook);
}

void OutboxRunner::reachStage(Stage stage, const base::Value& jobRef) {
  StageHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hook = stageHook_;
  }
  if (hook) hook(stage, jobRef);
}

// ---- start and wake-ups ----

void OutboxRunner::startForUser(const std::string& userId) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = false;
  }
  if (userId.empty()) return;
  auto self = std::static_pointer_cast<OutboxRunner>(shared_from_this());
  // The database work runs on its queue; the main thread never writes synchronously. Then the
  // ready tasks an earlier run left (stored just before it ended, or re-armed by the pass) go.
  DataBaseManager::sharedInstance()->databaseQueue()->async([self, userId] {
    self->failLeftOverTasks(userId);
    if (self->userId() == userId) self->invoke(TaskEntity::kStatusReady);
  });
}

void OutboxRunner::failLeftOverTasks(const std::string& userId) {
  // Once per user and run, and finished before any caller goes on to take tasks: a wake-up on
  // another thread waits here rather than take a job of a task the earlier run left taken.
  std::lock_guard<std::mutex> startLock(startMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (startedUsers_.count(userId)) return;
  }
  TaskDAO::ensureHandlerColumn();
  base::Value failed = taskDao()->failTakenTasks(userId);
  for (const auto& task : failed.arrayRef()->items()) {
    std::string taskId = task[TaskEntity::kColId].stringValue();
    base::Value jobs = jobDao()->searchJobsOfTask(taskId);
    std::string url =
        jobs.count() > 0 ? jobs[jobs.count() - 1][JobInfoEntity::kColUrl].stringValue() : std::string();
    TLOG_INFO("outbox: task %@ was taken when the app ended; it waits for a resend", taskId);
    broadcastFailure(task, url);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  startedUsers_.insert(userId);
}

void OutboxRunner::invoke(int taskStatus) {
  std::string user = userId();
  if (user.empty()) return;  // nobody logged in: nothing is taken
  // Tasks an earlier run left taken become failed before this run takes any.
  failLeftOverTasks(user);
  struct Taken {
    base::Value task;
    base::Value jobs;
  };
  std::vector<Taken> taken;
  {
    std::lock_guard<std::mutex> lock(takeMutex_);
    base::Value tasks =
        taskDao()->searchTaskByStatusAndSetStatus(base::format("%d", taskStatus), user);
    if (!tasks.isArray()) return;
    for (const auto& task : tasks.arrayRef()->items()) {
      base::Value jobs = jobDao()->searchJobByTaskId(task[TaskEntity::kColId].stringValue());
      taken.push_back({task, jobs});
    }
  }
  for (const auto& t : taken) {
    // The envelope carries the task as it is now: taken.
    base::Value task = t.task.copy();
    task.set(TaskEntity::kColStatus, base::format("%d", TaskEntity::kStatusTaken));
    if (auto jobs = t.jobs.arrayRef()) {
      for (const auto& job : jobs->items()) dispatchJob(task, job);
    }
  }
}

void OutboxRunner::dispatchJob(const base::Value& taskRow, const base::Value& jobRow) {
  base::Value envelope = base::Value::dictionary();
  envelope.set(UpLoadResource::kKeyJob, jobReference(jobRow));
  envelope.set(UpLoadResource::kKeyCallback, base::Value::dictionary());
  envelope.set(UpLoadResource::kKeyTask, taskRow);
  auto engine = UpLoadResource::sharedInstance();
  auto self = std::static_pointer_cast<OutboxRunner>(shared_from_this());

  if (jobRow[JobInfoEntity::kColCommand].stringValue() == JobInfoEntity::kCommandDownload) {
    engine->downloadQueue()->async([self, jobRow, envelope] { self->runDownloadJob(jobRow, envelope); });
    return;
  }
  std::string json = jobRow[JobInfoEntity::kColJson].stringValue();
  if (jobRow[JobInfoEntity::kColFilePath].isPresent()) {
    base::Value body = parseFileData(json, jobRow[JobInfoEntity::kColFilePath].stringValue());
    engine->atachmentQueue()->async(
        [self, jobRow, body, envelope] { self->runAttachmentJob(jobRow, body, envelope); });
    return;
  }
  base::Value body = json.empty() ? base::Value() : base::Json::parse(json);
  if (jobRow[JobInfoEntity::kColIsMainJob].intValue() != 0) {
    engine->mainJobQueue()->async(
        [self, jobRow, body, envelope] { self->runMainJob(jobRow, body, envelope); });
  } else {
    engine->atachmentQueue()->async(
        [self, jobRow, body, envelope] { self->runAttachmentJob(jobRow, body, envelope); });
  }
}

// ---- the queues' work ----

void OutboxRunner::runAttachmentJob(const base::Value& jobRow, const base::Value& body,
                                    const base::Value& envelope) {
  base::Value jobRef = envelope[UpLoadResource::kKeyJob];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    currentUploadJob_ = jobRef;
  }
  uploadProgress()->setJobdic(jobRef);
  reachStage(Stage::Taken, jobRef);
  const bool sent = sendStep(jobRow, body, envelope);
  UpLoadResource::sharedInstance()->cancelQueue()->sync([this] {
    std::lock_guard<std::mutex> lock(mutex_);
    currentUploadJob_ = base::Value();
    currentUploadRequest_.reset();
  });
  if (sent) reachStage(Stage::Answered, jobRef);
  uploadAttachmentComplete(envelope);
}

void OutboxRunner::runMainJob(const base::Value& jobRow, const base::Value& body,
                              const base::Value& envelope) {
  if (JobDAO::hasOpenTaggedSlot(jobRow[JobInfoEntity::kColJson].stringValue())) {
    // A tagged file never arrived: nothing is posted with an empty slot.
    TLOG_WARN("outbox: task %@ still has an open file slot; it fails unsent",
              jobRow[JobInfoEntity::kColTaskId].stringValue());
    updateTaskStatus(envelope[UpLoadResource::kKeyJob], TaskEntity::kStatusFailed);
    broadcastFailure(envelope[UpLoadResource::kKeyTask], jobRow[JobInfoEntity::kColUrl].stringValue());
  } else {
    const base::Value jobRef = envelope[UpLoadResource::kKeyJob];
    reachStage(Stage::Taken, jobRef);
    if (sendStep(jobRow, body, envelope)) reachStage(Stage::Answered, jobRef);
    mainJobComplete(envelope);
  }
  // A newer write of the same record waits for this one's answer: it may go now.
  invoke(TaskEntity::kStatusTaken);
}

void OutboxRunner::runDownloadJob(const base::Value& jobRow, const base::Value& envelope) {
  base::Value jobRef = envelope[UpLoadResource::kKeyJob];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    currentDownloadJob_ = jobRef;
  }
  auto progress = downloadProgress();
  progress->setJobdic(jobRef);
  auto engine = UpLoadResource::sharedInstance();
  auto request = engine->jobDownloadRequest(jobRow[JobInfoEntity::kColUrl].stringValue(),
                                            jobRow[JobInfoEntity::kColFilePath].stringValue(),
                                            envelope, [progress](double f) { progress->setProgress(f); });
  // The file's listed size lowers the fixed maximum the request has, never raises it.
  const base::Value limits = base::Json::parse(jobRow[JobInfoEntity::kColJson].stringValue());
  if (limits[JobInfoEntity::kDownloadMaxBytes].isNumber()) {
    request->setMaxResponseBytes(VXDownloader::mediaCeiling(limits[JobInfoEntity::kDownloadMaxBytes].longLongValue(),
                                                            request->maxResponseBytes()));
  }
  // The start guard: a cancelled or finished job sends nothing, records nothing.
  reachStage(Stage::Taken, jobRef);
  const int status = admit(jobRef, request, /*upload=*/false);
  if (status != JobInfoEntity::kStatusDone && status != JobInfoEntity::kStatusCancelled) {
    engine->httpClient().startSynchronous(request);
  }
  engine->cancelQueue()->sync([this] {
    std::lock_guard<std::mutex> lock(mutex_);
    currentDownloadJob_ = base::Value();
    currentDownloadRequest_.reset();
  });
  // A newer download of the same record waits for this one's end.
  invoke(TaskEntity::kStatusTaken);
}

int OutboxRunner::admit(const base::Value& jobRef, const std::shared_ptr<net::HttpRequest>& request,
                        bool upload) {
  int status = 0;
  UpLoadResource::sharedInstance()->cancelQueue()->sync([&] {
    base::Value rows = jobDao()->searchWithSQL(
        "SELECT _job_status FROM _job WHERE _job_id = :id",
        base::Value::dictionary({{"id", jobRef[JobInfoEntity::kColId].longLongValue()}}), 0, true);
    status = rows.count() > 0 ? rows[rows.count() - 1][JobInfoEntity::kColStatus].intValue() : 0;
    std::lock_guard<std::mutex> lock(mutex_);
    auto& currentRequest = upload ? currentUploadRequest_ : currentDownloadRequest_;
    auto& currentJob = upload ? currentUploadJob_ : currentDownloadJob_;
    if (status == JobInfoEntity::kStatusRunnable || status == JobInfoEntity::kStatusTaken) {
      currentRequest = request;
    } else {
      currentRequest.reset();
      currentJob = base::Value();
    }
  });
  return status;
}

bool OutboxRunner::sendStep(const base::Value& jobRow, const base::Value& body,
                            const base::Value& envelope) {
  std::string taskId = jobRow[JobInfoEntity::kColTaskId].stringValue();
  // The job still taken, of a task taken or made ready again by a newer write of its record
  // (which goes after this one); a job cancelled, failed or re-armed meanwhile is not sent.
  const base::Value task = taskDao()->searchTaskById(taskId);
  const int taskStatus = task[TaskEntity::kColStatus].intValue();
  if (taskStatus != TaskEntity::kStatusTaken && taskStatus != TaskEntity::kStatusReady) return false;
  const base::Value job = jobDao()->searchWithSQL(
      "SELECT _job_status FROM _job WHERE _job_id = :id",
      base::Value::dictionary({{"id", jobRow[JobInfoEntity::kColId].longLongValue()}}), 0, true);
  if (job.count() == 0 || job[0][JobInfoEntity::kColStatus].intValue() != JobInfoEntity::kStatusTaken) return false;
  loadData(jobRow[JobInfoEntity::kColCommand].stringValue(), body,
           jobRow[JobInfoEntity::kColUrl].stringValue(), envelope,
           jobRow[JobInfoEntity::kColHeader].stringValue());
  return true;
}

void OutboxRunner::loadData(const std::string& method, const base::Value& body,
                            const std::string& url, const base::Value& envelope,
                            const std::string& header) {
  auto engine = UpLoadResource::sharedInstance();
  base::Value jobRef = envelope[UpLoadResource::kKeyJob];
  base::Value taskRow = envelope[UpLoadResource::kKeyTask];
  std::string taskId = jobRef[JobInfoEntity::kColTaskId].stringValue();
  auto request = engine->authenticatedRequestForURL(url);

  bool isCurrentUpload = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    isCurrentUpload = currentUploadJob_.isPresent() && currentUploadJob_ == jobRef;
  }
  if (isCurrentUpload) {
    // The send guard: a cancel either stops this admitted request or refuses it here.
    const int status = admit(jobRef, request, /*upload=*/true);
    if (status == JobInfoEntity::kStatusDone || status == JobInfoEntity::kStatusCancelled) return;
    if (url.find("/(null)") != std::string::npos) {
      updateTaskStatus(jobRef, TaskEntity::kStatusFailed);
      broadcastFailure(taskRow, url);
      return;
    }
  }

  request->setMethod(method);
  request->setUserInfo(envelope);

  base::Value sendBody = body;
  if (jobRef[JobInfoEntity::kColIsMainJob].intValue() != 0 && !mergeSecrets(taskId, sendBody)) {
    TLOG_WARN("outbox: task %@ needs a secret that is gone; it fails unsent", taskId);
    updateTaskStatus(jobRef, TaskEntity::kStatusFailed);
    broadcastFailure(taskRow, url);
    return;
  }

  std::weak_ptr<UpLoadResource> weakEngine = engine;
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [weakEngine](net::HttpRequest& r) {
    if (auto e = weakEngine.lock()) e->loadingFinished(r);
  };
  callbacks.failed = [weakEngine](net::HttpRequest& r) {
    if (auto e = weakEngine.lock()) e->loadingFailed(r);
  };
  if (jobRef[JobInfoEntity::kColFilePath].isPresent()) {
    auto progress = uploadProgress();
    callbacks.uploadProgress = [progress](net::HttpRequest&, double f) { progress->setProgress(f); };
  }
  request->setCallbacks(std::move(callbacks));
  request->setHeader("Content-Type", header.empty() ? JobInfoEntity::kHeaderJson : header);
  if (applyBody(*request, sendBody)) {
    request->setHeader("Content-Type", "");  // the client writes the multipart type and boundary
  }
  engine->httpClient().startSynchronous(request);
}

bool OutboxRunner::isSecretFieldName(const std::string& key) {
  const std::string name = base::asciiLowercase(key);
  return name.find("password") != std::string::npos || name.find("passwd") != std::string::npos ||
         name.find("pwd") != std::string::npos;
}

bool OutboxRunner::mergeSecrets(const std::string& taskId, base::Value& body) {
  auto secret = base::SecretMap::peek(taskId);
  if (!secret) return !needsSecret(body);
  base::Value fields = base::Json::parse(*secret);
  if (!fields.isDictionary() || !body.isDictionary()) return !needsSecret(body);
  base::Value merged = body.copy();
  for (const auto& [key, value] : fields.dictionaryRef()->entries()) {
    // A dictionary of secrets that lands on a nested object fills that object's fields (the
    // writer took them from one level down); anything else replaces the field.
    const base::Value current = merged[key];
    if (value.isDictionary() && current.isDictionary()) {
      base::Value inner = current.copy();
      for (const auto& [innerKey, innerValue] : value.dictionaryRef()->entries()) inner.set(innerKey, innerValue);
      merged.set(key, inner);
    } else {
      merged.set(key, value);
    }
  }
  body = merged;
  return true;
}

bool OutboxRunner::applyBody(net::HttpRequest& request, const base::Value& body) {
  if (!body.isDictionary()) return false;
  bool multipart = false;
  for (const auto& [key, raw] : body.dictionaryRef()->entries()) {
    const FormKey* form = formKey(key);
    if (!form) continue;
    base::Value value = raw;
    if (form->base64 && value.isString()) {
      auto decoded = base::Crypto::base64Decode(value.string());
      value = decoded ? base::Value::data(*decoded) : base::Value();
    }
    std::string bytes;
    if (value.isData()) {
      bytes = bytesText(value.bytes());
    } else if (value.isString() || value.isDictionary() || value.isArray()) {
      bytes = base::Json::write(value);
    }
    request.addData(key, std::move(bytes), form->contentType);
    multipart = true;
  }
  if (!multipart) request.setBody(base::Json::write(body));
  return multipart;
}

base::Value OutboxRunner::parseFileData(const std::string& json, const std::string& filePath) {
  base::Value parsed = base::Json::parse(json);
  base::Value out = base::Value::dictionary();
  if (!parsed.isDictionary()) return out;
  std::string remaining = filePath;
  for (const auto& [key, value] : parsed.dictionaryRef()->entries()) {
    if (value.isString() && value.string() == "[%fd]") {
      std::string file = remaining;
      std::size_t at = remaining.find(kCRLF);
      if (at != std::string::npos) {
        file = remaining.substr(0, at);
        remaining = remaining.substr(at + 2);
      }
      base::Value data = fileData(file);
      if (data) out.set(key, data);  // an unreadable file drops the key
    } else if (value.isString() && value.string() == "[%td]") {
      base::Value data = fileData(filePath + "_thumbnail");
      if (data) out.set(key, data);
    } else {
      out.set(key, value);
    }
  }
  return out;
}

bool OutboxRunner::checkFile(const std::string& path, int type) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return true;
  return !(path.substr(dot + 1) == "amr" && type != 6);
}

// ---- outcomes ----

bool OutboxRunner::updateTaskStatus(const base::Value& jobRef, int status) {
  if (!jobRef.isDictionary() || jobRef.count() == 0) return false;
  std::string taskId = jobRef[JobInfoEntity::kColTaskId].stringValue();
  const long long jobId = jobRef[JobInfoEntity::kColId].longLongValue();
  if (!taskDao()->updateTypeOfJob(status, taskId, jobId, [&] { reachStage(Stage::Outcome, jobRef); })) {
    // The screen heard this answer and stored a newer write of the same record meanwhile:
    // that one is sent and settled on its own, and this job is not put back to run (a first
    // failure is cancelled with what is left of its write; a write that had waited for a
    // resend before and failed again is stored as the task's failure and comes on above).
    TLOG_INFO("outbox: an earlier write of task %@ ended after a newer one was stored", taskId);
    return false;
  }
  if (status == TaskEntity::kStatusRetry) {
    jobDao()->updateStatus(JobInfoEntity::kStatusRunnable, jobId);
  }
  return true;
}

void OutboxRunner::mainJobComplete(const base::Value& envelope) {
  base::Value slot = envelope[UpLoadResource::kKeyCallback];
  if (slot["key_callback_status"].stringValue() != "0") return;
  base::Value jobRef = envelope[UpLoadResource::kKeyJob];
  // A newer write of the task holds its own secret under the same key.
  if (!updateTaskStatus(jobRef, TaskEntity::kStatusDone)) return;
  base::SecretMap::erase(jobRef[JobInfoEntity::kColTaskId].stringValue());
}

void OutboxRunner::uploadAttachmentComplete(const base::Value& envelope) {
  base::Value slot = envelope[UpLoadResource::kKeyCallback];
  base::Value jobRef = envelope[UpLoadResource::kKeyJob];
  std::string taskId = jobRef[JobInfoEntity::kColTaskId].stringValue();
  if (slot["key_callback_status"].stringValue() == "0") {
    base::Value fileId = slot["key_callback_fileId"];
    // A write that carries its own file parts is its task's main job: its reply is the write's
    // (already handed to its handler), with no file id of an attachment to wait for.
    const bool mainJob = jobRef[JobInfoEntity::kColIsMainJob].intValue() != 0;
    if (mainJob) mainJobComplete(envelope);
    const bool upload = !mainJob && jobRef[JobInfoEntity::kColFilePath].isPresent();
    const bool usable = fileId.isPresent() && !fileId.stringValue().empty() && fileId.intValue() != 0;
    if (upload && !usable) {
      // The body would go out with the file missing: the task fails and waits for a resend,
      // and its writer hears of it (its pending row offers retry or delete).
      TLOG_WARN("outbox: upload of task %@ answered without a file id", taskId);
      updateTaskStatus(jobRef, TaskEntity::kStatusFailed);
      broadcastFailure(envelope[UpLoadResource::kKeyTask], std::string());
      invoke(TaskEntity::kStatusTaken);  // a newer write of the record may go
      return;
    }
    if (fileId.isPresent()) {
      std::string id = fileId.stringValue();
      if (id.empty() || fileId.intValue() == 0) {
        TLOG_WARN("outbox: upload of task %@ answered without a file id", taskId);
        return;  // the chain stops until a resend
      }
      std::string path = jobRef[JobInfoEntity::kColFilePath].stringValue();
      int fileType = slot["key_callback_file_type"].intValue();
      base::DispatchQueue::main()->sync([&] {
        // A voice clip the server took as another kind is dropped, but only one the app
        // staged itself: whatever the reply says, the user's own files stay.
        if (checkFile(path, fileType)) {
          Global::sendMessageSync(kMessageFileUploaded, envelope);
        } else if (PersistentDirectory::isStagedByApp(path)) {
          base::FileUtil::removeItem(path);
        }
      });
      jobDao()->finishAttachment(jobRef[JobInfoEntity::kColId].longLongValue(), taskId, id);
    }
  }
  jobDao()->updateJobDependency(taskId, jobRef[JobInfoEntity::kColId].longLongValue());
  AttachmentHook hook;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    hook = attachmentHook_;
  }
  if (hook) hook(envelope);
  invoke(TaskEntity::kStatusTaken);
}

void OutboxRunner::broadcastFailure(const base::Value& taskRow, const std::string& url) {
  base::Value arg = base::Value::dictionary();
  arg.set(UpLoadResource::kKeyURL, url);
  arg.set(UpLoadResource::kKeyHttpCode, 0);
  arg.set(UpLoadResource::kKeyTask, taskRow);
  Global::sendMessageToControllers(taskRow[TaskEntity::kColType].intValue(), kResultFailed, arg);
}

// ---- resend and cancel ----

void OutboxRunner::resendTaskByTaskId(const std::string& taskId, int refreshType) {
  base::Value task = taskDao()->searchTaskById(taskId);
  if (!task) {
    TLOG_DEBUG("outbox: resend of unknown task %@", taskId);
    return;
  }
  if (!taskDao()->rearmForResend(taskId)) return;
  std::string table = task[TaskEntity::kColTableName].stringValue();
  if (table.empty()) return;
  // The table name comes from a row: only a mapped table with a status column is touched.
  auto columns = DatabaseTablesSingleton::sharedInstance()->columnsOf(table);
  std::string statusColumn = table + "_status";
  if (columns.empty() ||
      !DatabaseTablesSingleton::sharedInstance()->hasColumn(table, statusColumn)) {
    TLOG_WARN("outbox: task %@ names no table with a status column", taskId);
    return;
  }
  std::string sql = base::format("UPDATE %@ SET %@ = 1 WHERE %@ = :key", table, statusColumn,
                                 columns.front());
  jobDao()->update(sql, base::Value::dictionary({{"key", taskId}}), refreshType, false);
}

void OutboxRunner::cancelUploadJob(const std::string& taskId) { cancelJob(taskId, true); }

void OutboxRunner::cancelDownloadJobWithTaskId(const std::string& taskId) {
  cancelJob(taskId, false);
}

void OutboxRunner::cancelDownloadJob(const std::string& relativePath) {
  std::string url = base::format("%@%@", base::Settings::getString("download_host"), relativePath);
  base::Value rows = jobDao()->searchRunningJobByURL(url);
  if (auto a = rows.arrayRef()) {
    for (const auto& row : a->items()) cancelJob(row[JobInfoEntity::kColTaskId].stringValue(), false);
  }
}

void OutboxRunner::cancelJob(const std::string& taskId, bool upload) {
  if (taskId.empty()) return;
  auto self = std::static_pointer_cast<OutboxRunner>(shared_from_this());
  UpLoadResource::sharedInstance()->cancelQueue()->async([self, taskId, upload] {
    std::shared_ptr<net::HttpRequest> request;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      const base::Value& current = upload ? self->currentUploadJob_ : self->currentDownloadJob_;
      if (current[JobInfoEntity::kColTaskId].stringValue() == taskId) {
        request = upload ? self->currentUploadRequest_ : self->currentDownloadRequest_;
      }
    }
    if (request) request->cancel();  // clears its callbacks first: no reply side runs
    self->jobDao()->updateStatusByTask(JobInfoEntity::kStatusCancelled, taskId);
    self->taskDao()->updateType(TaskEntity::kStatusFailed, taskId);
    base::SecretMap::erase(taskId);
    TLOG_DEBUG("cancel job %@", taskId);
  });
}
