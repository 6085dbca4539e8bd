#include "TabrinData/MessageHandle/ResourceHandle/AppPushHandler.h"

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMApplePush.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(AppPushHandler, ResourceHandler)

AppPushHandler::AppPushHandler() {
  setUrl(ApiURL::user("/applepush"));
  setCommand("POST");
}

void AppPushHandler::generateDic(const base::Value& resource) {
  auto push = resource.objectAs<DMApplePush>();
  setResourceDic(push ? DMApplePush::convertToDic(*push) : base::Value());
}

base::Value AppPushHandler::generateJson(const base::Value&) {
  // Without a record there is nothing to register: the write stops before any row.
  if (!resourceDic().isDictionary()) return base::Value(kCancelTask);
  return base::Value(base::Json::write(resourceDic()));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<AppPushHandler>(kTaskMsgRegisterPushToken),
}));

}  // namespace
