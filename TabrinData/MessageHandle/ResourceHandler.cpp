/*
 * Turns a resource into outbox rows and, later, a failed result into a status change on the local
 * row. The steps of a write share state: generateDic() leaves the pending row in resourceDic_,
 * setTask() supplies the table name and key, and the attachment scan needs both. Upload jobs are
 * appended before the main job, since a job's status comes from its place in the list. An outcome
 * is worked out from the result dictionary alone, because a different instance may receive it.
 */
#include "TabrinData/MessageHandle/ResourceHandler.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecretMap.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ResourceHandler, TaskOutcomeHandler)

namespace {

// Missing, or only white space and line breaks.
bool isBlank(const base::Value& v) {
  if (!v.isPresent()) return true;
  const std::string text = v.stringValue();
  // An empty string counts as blank too, since all_of is true for an empty range. The unsigned
  // char parameter matters: isspace() is undefined for negative values, which the bytes of UTF-8
  // text can be where char is signed.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

// Takes the secret fields of one JSON object out into `secrets` (same keys) and puts the
// placeholder in their place. True when any was taken.
bool takeSecrets(const ResourceHandler& handler, base::Value& object, base::Value& secrets) {
  auto fields = object.dictionaryRef();
  if (!fields) return false;
  bool taken = false;
  for (const auto& [key, value] : fields->entries()) {
    if (handler.isSecretBodyField(key) && value.isPresent()) {
      secrets.set(key, value);
      taken = true;
    }
  }
  if (!taken) return false;
  // The placeholders go in after the loop, so the object is not changed while its entries are
  // being walked. Since `secrets` has just the keys taken, the other fields keep their values.
  for (const auto& key : secrets.dictionaryRef()->keys()) object.set(key, OutboxRunner::kSecretPlaceholder);
  return true;
}

}  // namespace

ResourceHandler::ResourceHandler()
    : jobDao(std::make_shared<JobDAO>()),
      taskDao(std::make_shared<TaskDAO>()),
      baseDao(std::make_shared<BaseDAO>()),
      campusSingleton(CampusSingleton::sharedInstance()) {}

ResourceHandler::~ResourceHandler() = default;

namespace {
// A function-local static is built on first use, so a presenter can be installed during static
// initialisation, whatever the order in which source files are initialised.
ResourceHandler::ToastPresenter& toastPresenter() {
  static ResourceHandler::ToastPresenter presenter;
  return presenter;
}
}  // namespace

ResourceHandler::ToastPresenter ResourceHandler::setToastPresenter(ToastPresenter presenter) {
  return std::exchange(toastPresenter(), std::move(presenter));
}

void ResourceHandler::showToast(const std::string& text, bool immediately) {
  // The presenter logs what it shows; without one the log is all there is.
  if (toastPresenter()) {
    toastPresenter()(text, immediately);
  } else {
    TLOG_INFO("toast: %@", text);
  }
}

void ResourceHandler::handleCommonResource(base::Value resource, int type) {
  // Comes before generateDic() and saveToDataBase(), so a refused write leaves neither a pending
  // row nor a task behind.
  if (refusesWithoutURL_ && OutboxURLGuard::refuses(*this, type)) return;
  generateDic(resource);
  saveToDataBase(resource, type);
  recordHandlerClass(type);

  base::Value json = generateJson(resource);
  // The pending item has been saved by now and stays; what is cancelled is the task and its jobs,
  // none of which exist yet.
  if (json.isString() && json.string() == kCancelTask) return;

  TaskEntity task;
  // The base version leaves tableName alone, so a subclass has to fill it in its override: the
  // attachment key below is built from it. A table named "_student" gives "_student_attachment".
  setTask(task, resource, type);

  base::Value jobs = base::Value::array();
  const base::Value attachments =
      resourceDic_[base::format("%@_attachment", task.tableName)];
  if (!isBlank(attachments)) {
    // The attachment column may hold an array or the JSON text of one; both end up as the same
    // list. Text that parses to something other than an array adds no upload jobs.
    const base::Value items = attachments.isArray() ? attachments : base::Json::parse(attachments.stringValue());
    if (auto list = items.arrayRef()) {
      for (const auto& item : *list) {
        // Items that carry a non-blank "contentItem" get no upload job, and neither do entries
        // that are not dictionaries.
        if (!item.isDictionary() || !isBlank(item["contentItem"])) continue;
        appendUploadJob(jobs, item, task.taskId);
      }
    }
  }
  // Has to follow the uploads: the main job's status is computed from the number of jobs already
  // in the list.
  generateMainJob(jobs, json, task, resource);
  // 50 is reported when the rows are stored and the outbox is woken (51) only then.
  storeTask(task, jobs, type);
}

std::string ResourceHandler::recordHandlerClass(int type) {
  std::string handlerClass = getClass()->name();
  // Keyed by the decimal text of the type, the same form setTask() writes into task.type. A later
  // record for the same type replaces this one.
  campusSingleton->messageHandlerDic().set(base::format("%d", type), handlerClass);
  return handlerClass;
}

void ResourceHandler::appendUploadJob(base::Value jobList, const base::Value& attachment,
                                      const std::string& taskId) {
  JobInfoEntity job;
  job.command = "POST";
  job.URL = ApiURL::user("/file");
  job.json = base::Json::write(GenerateJson::generateUploadJsonByFilePath(attachment, "2"));
  job.fileURL = attachment["item_url"].stringValue();
  job.taskId = taskId;
  // Each job gets a status one lower than the job before it. With two attachments the uploads get
  // 1500 and 1499 and the main job 1498; a write without attachments gives its main job 1500.
  job.setStatus(kRunnableJobStatus - static_cast<int>(jobList.count()));
  job.header = JobInfoEntity::kHeaderMultipart;
  job.isMainJob = false;
  jobList.append(JobInfoEntity::generateJobDic(job));
}

void ResourceHandler::storeTask(TaskEntity& task, const base::Value& jobList, int type) {
  // A class name set by the caller or by a setTask() override is kept; the name of the running
  // class is just the default.
  if (task.handlerClass.empty()) task.handlerClass = getClass()->name();
  if (!taskDao->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobList)) {
    TLOG_ERROR("outbox rows refused for task %@ (type %d)", task.taskId, type);
  }
}

void ResourceHandler::writeSingleUploadTask(TaskEntity& task, const std::string& json,
                                            const std::string& filePath, int type) {
  recordHandlerClass(type);
  JobInfoEntity job;
  job.command = command_;
  job.URL = url_;
  job.json = json;
  job.header = JobInfoEntity::kHeaderMultipart;
  // The only job of the chain, so it takes the full 1500 that generateMainJob() would compute for
  // an empty list.
  job.setStatus(kRunnableJobStatus);
  job.isMainJob = true;
  job.fileURL = filePath;
  job.taskId = task.taskId;
  storeTask(task, base::Value::array({JobInfoEntity::generateJobDic(job)}), type);
}

void ResourceHandler::setTask(TaskEntity& task, const base::Value&, int type) {
  task.status = kTaskReadyStatus;
  task.userId = campusSingleton->currentUserID();
  task.type = base::format("%d", type);
  // Each call makes a new key, so setTask() belongs once in a write, before any job row or secret
  // is stored under that key.
  task.taskId = base::Crypto::uuidString();
}

std::string ResourceHandler::getTaskId(const base::Value& result) const {
  return result["key_task"]["_task_id"].stringValue();
}

std::string ResourceHandler::getTableName(const base::Value& result) const {
  return result["key_task"]["_task_table_name"].stringValue();
}

// Runs after generateJson() and setTask(), so either of them may still change the command or URL
// read here. The array passed as `jobList` is shared with the caller, which is how the appended
// row reaches storeTask().
void ResourceHandler::generateMainJob(base::Value jobList, const base::Value& json,
                                      TaskEntity& task, const base::Value&) {
  JobInfoEntity job;
  job.command = command_;
  job.URL = url_;
  if (!json.isNil()) {
    std::string body = base::format("%@", json);
    // Secret fields stay in this process's memory; the row holds a placeholder. They are
    // looked for at the top level and one level down (a body such as {"json": {"password"}}).
    base::Value parsed = base::Json::parse(body);
    // A body that is not a JSON object skips the search for secrets and is stored as it was given.
    if (auto fields = parsed.dictionaryRef()) {
      base::Value secrets = base::Value::dictionary();
      takeSecrets(*this, parsed, secrets);
      for (const auto& [key, value] : fields->entries()) {
        if (!value.isDictionary()) continue;
        base::Value nested = value;  // shares the object, so the placeholders land in `parsed`
        base::Value inner = base::Value::dictionary();
        if (takeSecrets(*this, nested, inner)) secrets.set(key, inner);
      }
      if (secrets.count() > 0) {
        // Put under the task key before storeTask() writes the rows and wakes the runner, so the
        // secrets are already there when the job is picked up.
        base::SecretMap::put(task.taskId, base::Json::write(secrets));
        // The body is written out again only when a secret was taken; otherwise the row keeps the
        // exact text that generateJson() returned.
        body = base::Json::write(parsed);
      }
    }
    job.json = std::move(body);
  }
  job.taskId = task.taskId;
  job.setStatus(kRunnableJobStatus - static_cast<int>(jobList.count()));
  job.header = JobInfoEntity::kHeaderJson;
  job.isMainJob = true;
  jobList.append(JobInfoEntity::generateJobDic(job));
}

// These defaults do nothing, so a subclass overrides just the steps it needs.
void ResourceHandler::saveToDataBase(const base::Value&, int) {}
base::Value ResourceHandler::generateJson(const base::Value&) { return {}; }
void ResourceHandler::generateDic(const base::Value&) {}
void ResourceHandler::saveResultFromDic(const base::Value&, int, bool) {}
void ResourceHandler::sentTaskSuccessed(const base::Value&, int) {}
int ResourceHandler::getRefreshMessageType(const base::Value&) { return 0; }

void ResourceHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  TLOG_WARN("send task Failed . messagetype:%d", type);
  const std::string taskId = getTaskId(result);
  const std::string table = getTableName(result);
  // Without a table name there is no row to mark, so the failure is logged and nothing else
  // happens.
  if (table.empty()) return;
  const std::string keyColumn = BaseDAO::getColumByTableName(table, 0);
  const std::string statusColumn = table + "_status";
  // Only names from the table's own column map reach the statement (an unknown table or one
  // without a status column is left alone); the key is bound.
  if (keyColumn.empty() || !DatabaseTablesSingleton::sharedInstance()->hasColumn(table, statusColumn)) return;
  // Table and column names cannot be bound as SQL parameters, hence the check against the column
  // map before they are formatted in. The change is relative to the stored status: a row at 1000
  // goes to 1200, so the earlier state can still be read from the number.
  const std::string sql = base::format("UPDATE %@ SET %@ = %@ + 200 WHERE %@ = :taskId", table,
                                       statusColumn, statusColumn, keyColumn);
  baseDao->update(sql, base::Value::dictionary({{"taskId", taskId}}), getRefreshMessageType(result),
                  false);
}

bool ResourceHandler::isSecretBodyField(const std::string& key) const {
  return OutboxRunner::isSecretFieldName(key);
}

