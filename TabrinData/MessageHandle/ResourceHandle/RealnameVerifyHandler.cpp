#include "TabrinData/MessageHandle/ResourceHandle/RealnameVerifyHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(RealnameVerifyHandler, PutResourceHandler)

RealnameVerifyHandler::RealnameVerifyHandler() {
  setUrl(ApiURL::user("/campus/student/verify"));
}

void RealnameVerifyHandler::handleCommonResource(base::Value resource, int type) {
  TLOG_INFO("Handle student Resource");
  if (!resource.isArray() || resource.count() < 3) {
    TLOG_WARN("real-name form refused: expected [picture, picture, form]");
    return;
  }
  const base::Value body = base::Value::dictionary({{"file", "[%fd]"}, {"file1", "[%fd]"}, {"json", resource[2]}});
  writeMultipartTask(type, body, base::format("%@\r\n%@", resource[0], resource[1]));
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<RealnameVerifyHandler>(kTaskMsgRealnameVerify),
}));

}  // namespace
