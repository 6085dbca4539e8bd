#include "TabrinData/MessageHandle/ResourceHandle/UpdateLocationHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/LocationHelper.h"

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

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    // The position the location service keeps, whatever the argument: "x" the latitude, "y" the
    // longitude, each in the "%f" form.
    MessageRoutes::handler<UpdateLocationHandler>(kTaskMsgUploadLocation, [](int type, const base::Value&) {
      const auto helper = LocationHelper::sharedInstance();
      const base::Value position = base::Value::dictionary({
          {"x", base::format("%f", helper->currentLatitude())},
          {"y", base::format("%f", helper->currentLongitude())},
      });
      base::make<UpdateLocationHandler>()->handleCommonResource(position, type);
    }),
}));

}  // namespace
