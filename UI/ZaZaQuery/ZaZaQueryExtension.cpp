#include "UI/ZaZaQuery/ZaZaQueryExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "UI/ZaZaQuery/DAO/ZaZaCheckInDAO.h"
#include "UI/ZaZaQuery/DAO/ZaZaPayDAO.h"
#include "UI/ZaZaQuery/Models/DMZaZaWebService.h"
#include "UI/ZaZaQuery/Network/ZaZaUploadResource.h"

namespace {

BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<ZaZaQueryExtension>());
  return true;
}());

void sendQuery(int type, const base::Value& arg) {
  const std::string code = arg[0].stringValue();
  if (code.empty()) return;
  ZaZaUploadResource::shareInstance()->loadData(ZaZaUploadResource::generatePostDataWithkeyCode(code, arg[1]), type);
}

void roleCheck(int result, const base::Value& reply) {
  if (result != 0) return;  // a failed request changes nothing; the next login asks again
  const bool served = ZaZaQueryExtension::isServedStudent(reply);
  if (auto account = DMAccount::currentAccount()) account->isZaZaStuent = served;
  std::make_shared<AccountDAO>()->setUserZazaUser(served ? "true" : "false");
  Global::sendMessageToControllers(kTaskMsgComponentOrderChanged, 0, base::Value());
}

}  // namespace

void ZaZaQueryExtension::updateDBOnLaunching(TFDatabase& db) {
  ZaZaPayDAO::createTable(db);
  ZaZaCheckInDAO::createTable(db);
}

bool ZaZaQueryExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgCampusCardRole; }

bool ZaZaQueryExtension::isServedStudent(const base::Value& reply) {
  return (reply["response"].longLongValue() & 1) != 0;
}

bool ZaZaQueryExtension::handleResourceMessage(TFMessage& message) {
  const base::Value& arg = message.argument();
  switch (message.taskMsg()) {
    case kTaskMsgZaZaStudentNumber:
      std::make_shared<AccountDAO>()->setUserStuentNO(arg.stringValue());
      return true;
    case kTaskMsgZaZaQuickPay:
    case kTaskMsgZaZaRangePay:
    case kTaskMsgZaZaQuickCheckIn:
    case kTaskMsgZaZaRangeCheckIn:
      sendQuery(message.taskMsg(), arg);
      return true;
    case kTaskMsgZaZaReadQuickPay:
      std::make_shared<ZaZaPayDAO>()->searchFastPayWihtType(message.taskMsg(), false);
      return true;
    case kTaskMsgZaZaReadRangePay:
      std::make_shared<ZaZaPayDAO>()->searchTimingPayWihtType(message.taskMsg(), false);
      return true;
    case kTaskMsgZaZaReadQuickCheckIn:
      std::make_shared<ZaZaCheckInDAO>()->searchFastCheckInWihtType(message.taskMsg(), false);
      return true;
    case kTaskMsgZaZaReadRangeCheckIn:
      std::make_shared<ZaZaCheckInDAO>()->searchTimingCheckInWihtType(message.taskMsg(), false);
      return true;
    default:
      return false;
  }
}

bool ZaZaQueryExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                                base::Value arg) {
  if (type == kTaskMsgCampusCardRole) {
    roleCheck(result, arg);
    return true;
  }
  const bool pay = type == kTaskMsgZaZaQuickPay || type == kTaskMsgZaZaRangePay;
  const bool checkIn = type == kTaskMsgZaZaQuickCheckIn || type == kTaskMsgZaZaRangeCheckIn;
  if (!pay && !checkIn) return false;
  auto reply = arg.objectAs<DMZaZaWebService>();
  // Only a good reply replaces the stored rows; an unreadable one or a service error keeps them.
  if (result != 0 || !reply || !reply->dataArr.isArray()) return true;
  const bool quick = type == kTaskMsgZaZaQuickPay || type == kTaskMsgZaZaQuickCheckIn;
  const std::string searchType = quick ? ZaZaRecordDAO::kQuickSearch : ZaZaRecordDAO::kRangeSearch;
  if (pay) {
    std::make_shared<ZaZaPayDAO>()->save(reply->dataArr, searchType, kTaskMsgZaZaPayStored, false);
  } else {
    std::make_shared<ZaZaCheckInDAO>()->save(reply->dataArr, searchType, kTaskMsgZaZaCheckInStored, false);
  }
  return true;
}
