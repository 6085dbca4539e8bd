/*
 * Sends a screen's password fields as a JSON body, by default as a POST to the reset address. For
 * a change, initWithResetData swaps both method and address, so it must run before
 * handleCommonResource.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ModifyPwdHandler.h"

#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/RequestBody.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(ModifyPwdHandler, ResourceHandler)

ModifyPwdHandler::ModifyPwdHandler() {
  setCommand("POST");
  setUrl(ApiURL::make("/user/resetpwd/mobile"));
  // Stays set when initWithResetData puts in a caller's URL, which may be empty text.
  setRefusesWithoutURL(true);
}

void ModifyPwdHandler::initWithResetData(const std::string& url) {
  setCommand("PUT");
  setUrl(url);
}

base::Value ModifyPwdHandler::generateJson(const base::Value& resource) {
  return RequestBody::jsonText(resource);
}

// ---- routes ----

namespace {

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<ModifyPwdHandler>(kTaskMsgResetPasswordByMobile),
    // [URL, fields]: exactly two elements, anything else sends nothing
    MessageRoutes::handler<ModifyPwdHandler>(kTaskMsgChangePasswordAtURL, [](int type, const base::Value& arg) {
      // Checked before any element is read, so both the URL and the fields exist below.
      if (!arg.isArray() || arg.count() != 2) return;
      auto handler = base::make<ModifyPwdHandler>();
      handler->initWithResetData(arg[0].stringValue());
      handler->handleCommonResource(arg[1], type);
    }),
}));

}  // namespace
