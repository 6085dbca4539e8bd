#include "TabrinData/MessageHandle/ResourceHandle/RecommandHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

BASE_REGISTER_CLASS(RecommandHandler, ResourceHandler)

RecommandHandler::RecommandHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void RecommandHandler::initWithPraisePerson(const std::string& userId, int type) {
  setUrl(userURL("/campus/myspace/praise/space/%@?version=1", {userId}));
  type_ = type;
}

void RecommandHandler::parseResponse(const base::Value& reply, int type) {
  std::string url = reply["VxUploadModule_url"].stringValue();
  const auto query = url.find('?');
  if (query != std::string::npos) url.resize(query);
  base::Value out = base::Value::dictionary({{"praiseId", base::lastPathComponent(url)}});
  const base::Value response = reply.valueForKeyPath("creditCount.count");
  if (!response.isNil()) out.set("response", response);
  Global::sendMessageToControllers(type, 0, out);
}
