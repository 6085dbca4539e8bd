#include "TabrinData/MessageHandle/ResourceHandler.h"

#include "Platform/Base/StringUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecretMap.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(ResourceHandler, base::Object)

namespace {

// Missing, or only white space and line breaks.
bool isBlank(const base::Value& v) {
  if (!v.isPresent()) return true;
  const std::string text = v.stringValue();
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string lastPathComponent(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The upload descriptor of one attachment (destination folder "2"): the file's sync entry
// under "json" and the multipart slot "[%fd]" under "file".
base::Value uploadDescriptor(const base::Value& item) {
  std::string path = item["item_url"].stringValue();
  const int kind = item["item_fileType"].intValue();
  const std::uint64_t size = base::FileUtil::fileSize(path).value_or(0);
  const double now = static_cast<double>(std::time(nullptr));
  double millis = base::FileUtil::modificationDate(path).value_or(0) * 1000.0;
  if (millis == 0 || millis < now) millis = now * 1000.0;

  base::Value meta = base::Value::dictionary();
  if (item["item_duration"].isPresent()) {
    const int duration = item["item_duration"].intValue();
    meta.set("duration", kind == 4 ? duration * 1000 : duration);
  }
  meta.set("fileSize", static_cast<long long>(size));
  if (kind == 6) meta.set("duration", static_cast<long long>(std::ceil(static_cast<double>(size) / 1600.0)));
  if (kind == 3) {
    const std::string ext = base::asciiLowercase(base::pathExtension(path));
    if (ext != "jpg" && ext != "gif") path += ".jpg";
  }
  const base::Value name = item["name"];
  const std::string fileName = name.isPresent() && !name.stringValue().empty()
                                   ? base::format("%@.%@", name, base::pathExtension(path))
                                   : lastPathComponent(path);
  base::Value file = base::Value::dictionary({
      {"disable", base::Value::null()},
      {"file_id", base::Value::null()},
      {"local_date", base::format("%f", millis).substr(0, 13)},
      {"local_uri", path},
      {"meta_data", base::Json::write(meta)},
      {"name", fileName},
      {"parent_id", "2"},
      {"sub_uri", base::Value::null()},
      {"time", base::Value::null()},
      {"type", kind},
      {"update_time", base::Value::null()},
      {"uri", base::Value::null()},
      {"user_id", base::Value::null()},
      {"enterprise_id", "1"},
  });
  return base::Value::dictionary(
      {{"json", base::Value::dictionary({{"after", base::Value::null()},
                                         {"all", base::Value::null()},
                                         {"before", base::Value::null()},
                                         {"syncFiles", base::Value::array({file})}})},
       {"file", "[%fd]"}});
}

}  // namespace

ResourceHandler::ResourceHandler()
    : jobDao(std::make_shared<JobDAO>()),
      taskDao(std::make_shared<TaskDAO>()),
      baseDao(std::make_shared<BaseDAO>()),
      campusSingleton(CampusSingleton::sharedInstance()) {}

ResourceHandler::~ResourceHandler() = default;

void ResourceHandler::handleCommonResource(base::Value resource, int type) {
  generateDic(resource);
  saveToDataBase(resource, type);
  const std::string handlerClass = getClass()->name();
  campusSingleton->messageHandlerDic().set(base::format("%d", type), handlerClass);

  base::Value json = generateJson(resource);
  if (json.isString() && json.string() == kCancelTask) return;

  TaskEntity task;
  setTask(task, resource, type);
  if (task.handlerClass.empty()) task.handlerClass = handlerClass;

  base::Value jobs = base::Value::array();
  const base::Value attachments =
      resourceDic_[base::format("%@_attachment", task.tableName)];
  if (!isBlank(attachments)) {
    const base::Value items = attachments.isArray() ? attachments : base::Json::parse(attachments.stringValue());
    const std::string uploadURL =
        base::format("%@/%@/file", UpLoadResource::apiBase(), campusSingleton->currentUserID());
    if (auto list = items.arrayRef()) {
      for (const auto& item : *list) {
        if (!item.isDictionary() || !isBlank(item["contentItem"])) continue;
        JobInfoEntity job;
        job.command = "POST";
        job.URL = uploadURL;
        job.json = base::Json::write(uploadDescriptor(item));
        job.fileURL = item["item_url"].stringValue();
        job.taskId = task.taskId;
        job.setStatus(kRunnableJobStatus - static_cast<int>(jobs.count()));
        job.header = JobInfoEntity::kHeaderMultipart;
        job.isMainJob = false;
        jobs.append(JobInfoEntity::generateJobDic(job));
      }
    }
  }
  generateMainJob(jobs, json, task, resource);

  // The task and all its jobs in one transaction: 50 is reported when stored and the outbox
  // is woken (51) only then.
  if (!taskDao->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs)) {
    TLOG_ERROR("outbox rows refused for task %@ (type %d)", task.taskId, type);
  }
}

void ResourceHandler::setTask(TaskEntity& task, const base::Value&, int type) {
  task.status = kTaskReadyStatus;
  task.userId = campusSingleton->currentUserID();
  task.type = base::format("%d", type);
  task.taskId = base::Crypto::uuidString();
}

std::string ResourceHandler::getTaskId(const base::Value& result) const {
  return result["key_task"]["_task_id"].stringValue();
}

std::string ResourceHandler::getTableName(const base::Value& result) const {
  return result["key_task"]["_task_table_name"].stringValue();
}

void ResourceHandler::generateMainJob(base::Value jobList, const base::Value& json,
                                      TaskEntity& task, const base::Value&) {
  JobInfoEntity job;
  job.command = command_;
  job.URL = url_;
  if (!json.isNil()) {
    std::string body = base::format("%@", json);
    // Secret fields stay in this process's memory; the row holds a placeholder.
    base::Value parsed = base::Json::parse(body);
    if (auto fields = parsed.dictionaryRef()) {
      base::Value secrets = base::Value::dictionary();
      for (const auto& [key, value] : fields->entries()) {
        if (isSecretBodyField(key) && value.isPresent()) secrets.set(key, value);
      }
      if (secrets.count() > 0) {
        for (const auto& key : secrets.dictionaryRef()->keys()) parsed.set(key, OutboxRunner::kSecretPlaceholder);
        base::SecretMap::put(task.taskId, base::Json::write(secrets));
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
  if (table.empty()) return;
  const std::string keyColumn = BaseDAO::getColumByTableName(table, 0);
  const std::string statusColumn = table + "_status";
  // Only names from the table's own column map reach the statement (an unknown table or one
  // without a status column is left alone); the key is bound.
  if (keyColumn.empty() || !DatabaseTablesSingleton::sharedInstance()->hasColumn(table, statusColumn)) return;
  const std::string sql = base::format("UPDATE %@ SET %@ = %@ + 200 WHERE %@ = :taskId", table,
                                       statusColumn, statusColumn, keyColumn);
  baseDao->update(sql, base::Value::dictionary({{"taskId", taskId}}), getRefreshMessageType(result),
                  false);
}

bool ResourceHandler::isSecretBodyField(const std::string& key) const {
  const std::string name = base::asciiLowercase(key);
  return name.find("password") != std::string::npos || name.find("passwd") != std::string::npos ||
         name.find("pwd") != std::string::npos;
}

bool ResourceHandler::dispatchTaskOutcome(int type, int result, const base::Value& arg) {
  std::string className = arg["key_task"][TaskEntity::kColHandler].stringValue();
  if (className.empty()) {
    className = CampusSingleton::sharedInstance()->messageHandlerDic()[base::format("%d", type)]
                    .stringValue();
  }
  if (className.empty()) return false;
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(ResourceHandler::staticClass())) {
    TLOG_WARN("no outcome handler class %@ for type %d", className, type);
    return false;
  }
  auto handler = base::cast<ResourceHandler>(cls->createInstance());
  if (!handler) return false;
  if (result == 0) {
    handler->sentTaskSuccessed(arg, type);
  } else {
    handler->sentTaskFailedwithData(arg, type);
  }
  return true;
}
