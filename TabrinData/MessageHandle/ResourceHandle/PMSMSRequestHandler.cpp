#include "TabrinData/MessageHandle/ResourceHandle/PMSMSRequestHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandle/HandlerToast.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobInfoEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(PMSMSRequestHandler, ResourceHandler)

namespace {
constexpr int kFriendsRefreshType = 700308;
}  // namespace

PMSMSRequestHandler::PMSMSRequestHandler() {
  setCommand("POST");
  setUrl(base::format("%@/%@/sms/request", UpLoadResource::apiBase(), campusSingleton->currentUserID()));
}

void PMSMSRequestHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  campusSingleton->messageHandlerDic().set(base::format("%d", type), getClass()->name());
  const base::Value json = generateJson(resource);
  if (json.isString() && json.string() == kCancelTask) return;

  TaskEntity task;
  setTask(task, resource, type);
  task.handlerClass = getClass()->name();

  base::Value jobs = base::Value::array();
  base::Value body = resource.isDictionary() ? resource.copy() : base::Value::dictionary();
  body.removeKey("mContents");
  const base::Value contents = resource["mContents"];
  if (contents.isArray() && contents.count() > 0) {
    const std::string uploadURL =
        base::format("%@/%@/file", UpLoadResource::apiBase(), campusSingleton->currentUserID());
    base::Value items = base::Value::array();
    for (const auto& element : *contents.arrayRef()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item) continue;
      if (item->contentKind() == ContentInfo::kFile) {
        JobInfoEntity upload;
        upload.command = "POST";
        upload.URL = uploadURL;
        upload.fileURL = item->itemURL;
        upload.json = base::Json::write(
            GenerateJson::generateUploadJsonByFilePath(ContentInfo::generateContentFileDic(*item), "2"));
        upload.taskId = task.taskId;
        upload.setStatus(kRunnableJobStatus - static_cast<int>(jobs.count()));
        upload.header = JobInfoEntity::kHeaderMultipart;
        upload.isMainJob = false;
        jobs.append(JobInfoEntity::generateJobDic(upload));
        items.append(base::Value::dictionary({{"type", item->contentType}, {"item", "[%s]"}}));
      } else if (item->contentKind() == ContentInfo::kText) {
        items.append(base::Value::dictionary({{"type", item->contentType}, {"message", item->contentMessage}}));
      }
    }
    body.set("mContents", items);
  }

  JobInfoEntity main;
  main.command = command();
  main.URL = url();
  main.json = base::Json::write(body);
  main.taskId = task.taskId;
  main.header = JobInfoEntity::kHeaderJson;
  main.setStatus(kRunnableJobStatus - static_cast<int>(jobs.count()));
  main.isMainJob = true;
  jobs.append(JobInfoEntity::generateJobDic(main));
  if (!taskDao->saveTaskWithJobs(TaskEntity::generateTaskDic(task), jobs)) {
    TLOG_ERROR("outbox rows refused for task %@ (type %d)", task.taskId, type);
  }
}

void PMSMSRequestHandler::sentTaskSuccessed(const base::Value& result, int) {
  HandlerToast::show("发送成功");
  const base::Value friendDic = result["friend"];
  if (!friendDic.isDictionary() || !friendDic["id"].isPresent()) return;
  FriendDAO().updateByPrimeKeyValue(friendDic, friendDic["id"], kFriendsRefreshType, false);
}

void PMSMSRequestHandler::sentTaskFailedwithData(const base::Value& result, int) {
  const int status = result["status"].intValue();
  if (status == 6) {
    HandlerToast::show("只有是电信号，才能开通此功能");
  } else if (status != 0) {
    HandlerToast::show("操作执行失败");
  }
}
