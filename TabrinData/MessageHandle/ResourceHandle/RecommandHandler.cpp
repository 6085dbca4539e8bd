#include "TabrinData/MessageHandle/ResourceHandle/RecommandHandler.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(RecommandHandler, ResourceHandler)

RecommandHandler::RecommandHandler() {
  setCommand("POST");
  setRefusesWithoutURL(true);
}

void RecommandHandler::initWithPraisePerson(const std::string& userId, int type) {
  setUrl(ApiURL::user("/campus/myspace/praise/space/%@?version=1", {userId}));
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

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<RecommandHandler>(kTaskMsgPraisePerson, [](int type, const base::Value& arg) {
      auto handler = base::make<RecommandHandler>();
      handler->initWithPraisePerson(arg.stringValue(), type);
      handler->handleCommonResource(base::Value(), type);
    }),
    MessageRoutes::handler<RecommandHandler>(kTaskMsgPraisePersonReply, [](int type, const base::Value& arg) { RecommandHandler::parseResponse(arg, type); }),
}));

}  // namespace
