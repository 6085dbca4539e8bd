#include "TabrinData/MessageHandle/ResourceHandle/PMSMSRequestHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"

BASE_REGISTER_CLASS(PMSMSRequestHandler, ResourceHandler)

namespace {
constexpr int kFriendsRefreshType = ::kTaskMsgFriendsRefresh;
}  // namespace

PMSMSRequestHandler::PMSMSRequestHandler() {
  setCommand("POST");
  setUrl(ApiURL::user("/sms/request"));
}

void PMSMSRequestHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  recordHandlerClass(type);
  const base::Value json = generateJson(resource);
  if (json.isString() && json.string() == kCancelTask) return;

  TaskEntity task;
  setTask(task, resource, type);

  base::Value jobs = base::Value::array();
  base::Value body = resource.isDictionary() ? resource.copy() : base::Value::dictionary();
  body.removeKey("mContents");
  const base::Value contents = resource["mContents"];
  if (contents.isArray() && contents.count() > 0) {
    base::Value items = base::Value::array();
    for (const auto& element : *contents.arrayRef()) {
      auto item = element.objectAs<ContentInfo>();
      if (!item) continue;
      if (item->contentKind() == ContentInfo::kFile) {
        appendUploadJob(jobs, ContentInfo::generateContentFileDic(*item), task.taskId);
        items.append(base::Value::dictionary({{"type", item->contentType}, {"item", "[%s]"}}));
      } else if (item->contentKind() == ContentInfo::kText) {
        items.append(base::Value::dictionary({{"type", item->contentType}, {"message", item->contentMessage}}));
      }
    }
    body.set("mContents", items);
  }

  generateMainJob(jobs, base::Value(base::Json::write(body)), task, resource);
  storeTask(task, jobs, type);
}

void PMSMSRequestHandler::sentTaskSuccessed(const base::Value& result, int) {
  showToast("发送成功");
  const base::Value friendDic = result["friend"];
  if (!friendDic.isDictionary() || !friendDic["id"].isPresent()) return;
  FriendDAO().updateByPrimeKeyValue(friendDic, friendDic["id"], kFriendsRefreshType, false);
}

void PMSMSRequestHandler::sentTaskFailedwithData(const base::Value& result, int) {
  const int status = result["status"].intValue();
  if (status == 6) {
    showToast("只有是电信号，才能开通此功能");
  } else if (status != 0) {
    showToast("操作执行失败");
  }
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<PMSMSRequestHandler>(kTaskMsgSmsInviteRequest),
}));

}  // namespace
