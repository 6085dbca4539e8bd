#include "TabrinData/Extensions/GuidenceExtension.h"

#include <memory>

#include "Platform/Base/FileUtil.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"

bool GuidenceExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgCampusNavigation; }

void GuidenceExtension::downloadDidFinishWithRequest(net::HttpRequest& request) {
  const std::optional<std::string> text = base::FileUtil::readText(request.downloadDestinationPath());
  Global::sendMessageToControllers(kTaskMsgGuidanceResource, 0, text ? base::Value(*text) : base::Value());
}

void GuidenceExtension::downloadDidFailWithRequest(net::HttpRequest&, const net::NetError&) {
  Global::sendMessageToControllers(kTaskMsgGuidanceResource, -1, base::Value());
}

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<GuidenceExtension>());
  return true;
}());

}  // namespace
