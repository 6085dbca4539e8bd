#include "TabrinData/MessageHandle/ResourceHandle/UpdateLocationHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandle/OutboxURLGuard.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(UpdateLocationHandler, ResourceHandler)

UpdateLocationHandler::UpdateLocationHandler() {
  setCommand("POST");
  setUrl(base::format("%@/%@/trac/person", UpLoadResource::apiBase(), campusSingleton->currentUserID()));
}

void UpdateLocationHandler::handleCommonResource(base::Value resource, int type) {
  if (OutboxURLGuard::refuses(*this, type)) return;
  ResourceHandler::handleCommonResource(std::move(resource), type);
}

void UpdateLocationHandler::generateDic(const base::Value& resource) { setResourceDic(resource); }

base::Value UpdateLocationHandler::generateJson(const base::Value& resource) {
  base::Value body = RequestBody::jsonText(resource);
  TLOG_TRACE("jason:%@", body);
  return body;
}

void UpdateLocationHandler::sentTaskSuccessed(const base::Value&, int) {}
void UpdateLocationHandler::sentTaskFailedwithData(const base::Value&, int) {}
