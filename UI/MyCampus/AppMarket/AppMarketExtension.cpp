/*
 * Connects the app market's message types to its table. A read message becomes a query on AppDAO,
 * and a successful list reply at the root replaces the stored rows, which is then announced under
 * a type of its own so that a screen can read again.
 */
#include "UI/MyCampus/AppMarket/AppMarketExtension.h"

#include "Platform/Base/Object.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "UI/MyCampus/AppMarket/DAO/AppDAO.h"

namespace {

// Registers the plug-in through a static initialiser, so no other code has to name it.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<AppMarketExtension>());
  return true;
}());

}  // namespace

void AppMarketExtension::updateDBOnLaunching(TFDatabase& db) { AppDAO::createTable(db); }

bool AppMarketExtension::autoHttpGetTaskMsg(int type) { return type == kTaskMsgAppMarketList; }

bool AppMarketExtension::handleResourceMessage(TFMessage& message) {
  if (message.taskMsg() != kTaskMsgAppMarketRead) return false;
  const std::string marketType = message.argument().stringValue();
  auto dao = std::make_shared<AppDAO>();
  // The argument is read as a number for this test and as text for the query: "2" selects every
  // listed app, "1" is bound as the type.
  if (message.argument().intValue() == kAllAppsMarket) {
    dao->searchAllAppsWihtTye(kTaskMsgAppMarketRead);
  } else {
    dao->searchAllAppsWihtTye(kTaskMsgAppMarketRead, marketType);
  }
  return true;
}

bool AppMarketExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                                base::Value arg) {
  if (type != kTaskMsgAppMarketList) return false;
  // A failed list keeps the stored one; the screen goes on showing it.
  if (result == 0) std::make_shared<AppDAO>()->replaceAllApps(arg["appInfos"]["infos"], kTaskMsgAppMarketStored);
  // A failed reply also returns true, though nothing was stored.
  return true;
}
