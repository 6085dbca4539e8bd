/*
 * Links the phone-number messages to the table. The root passes a good page reply on as a save
 * message, and the resource side then stores the page or answers a read. Message types it does not
 * know get false.
 */
#include "UI/MyCampus/PhoneNumber/PublicPhoneNumberExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "UI/MyCampus/PhoneNumber/DAO/PhoneInfoDao.h"
#include "UI/MyCampus/PhoneNumber/Handlers/PhoneInfoHandler.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<PublicPhoneNumberExtension>());
  return true;
}());

}  // namespace

void PublicPhoneNumberExtension::updateDBOnLaunching(TFDatabase& db) { PhoneInfoDao::createTable(db); }

bool PublicPhoneNumberExtension::autoHttpGetTaskMsg(int type) {
  return type == kTaskMsgPhoneNumbers || type == kTaskMsgPhoneNumbersBefore;
}

bool PublicPhoneNumberExtension::handleResourceMessage(TFMessage& message) {
  const int type = message.taskMsg();
  const base::Value& arg = message.argument();
  switch (type) {
    case kTaskMsgSavePhoneNumbers:
      // The flag travels in the reply itself; when it is true the category's old rows are removed
      // before the page is saved.
      base::make<PhoneInfoHandler>()->saveResultFromDic(arg, type, arg["refresh_flag"].boolValue());
      return true;
    case kTaskMsgSavePhoneNumbersBefore:
      // An older page extends the list, so it passes false and the rows already stored stay.
      base::make<PhoneInfoHandler>()->saveResultFromDic(arg, type, false);
      return true;
    case kTaskMsgReadPhoneNumbers:
      // The argument is the bare category number, and the rows go back inside the message to the
      // sender.
      message.setReturnResult(std::make_shared<PhoneInfoDao>()->rowsOfType(arg.intValue()));
      return true;
    default:
      return false;
  }
}

bool PublicPhoneNumberExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type,
                                                        int result, base::Value arg) {
  if (type == kTaskMsgPhoneNumbers) {
    // A failed page still counts as handled, but without a save message the stored rows stay as
    // they were.
    if (result == 0) Global::sendMessage(kTaskMsgSavePhoneNumbers, arg);
    return true;
  }
  if (type == kTaskMsgPhoneNumbersBefore) {
    if (result == 0) Global::sendMessage(kTaskMsgSavePhoneNumbersBefore, arg);
    return true;
  }
  return false;
}
