#include "TabrinData/MessageHandle/ResourceHandle/UpdateLocationHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(UpdateLocationHandler, ResourceHandler)

UpdateLocationHandler::UpdateLocationHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
  setUrl(ApiURL::user("/trac/person"));
}

void UpdateLocationHandler::generateDic(const base::Value& resource) { setResourceDic(resource); }

base::Value UpdateLocationHandler::generateJson(const base::Value& resource) {
  base::Value body = RequestBody::jsonText(resource);
  TLOG_TRACE("jason:%@", body);
  return body;
}

void UpdateLocationHandler::sentTaskSuccessed(const base::Value&, int) {}
void UpdateLocationHandler::sentTaskFailedwithData(const base::Value&, int) {}
