/*
 * Registers one shared instance of the campaign extension through a start-up initialiser, so
 * nothing else here has to create it; its answers about message types are plain comparisons with
 * constants and keep no state.
 */
#include "UI/Activity/Green_Olympic_Extension.h"

#include <memory>

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"

bool Green_Olympic_Extension::autoHttpGetTaskMsg(int type) {
  return type == kTaskMsgCampaignLatestPage || type == kTaskMsgCampaignMorePage;
}

bool Green_Olympic_Extension::handleResourceMessage(TFMessage& message) {
  return message.taskMsg() == kTaskMsgCampaignClaimed500003;
}

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<Green_Olympic_Extension>());
  return true;
}());

}  // namespace
