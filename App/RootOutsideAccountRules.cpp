// The root's rules for outside accounts: a request to authorise one (700011, the weibo type as
// result) starts the session manager's authorisation; an authorisation no screen claimed
// (700004) logs the signed-in account in with it when the account has that outside account
// bound, and otherwise ends in the failure toast of 700012.
#include "App/RootRules.h"
#include "App/RootViewController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Weibo/Controllers/WeiboManager.h"

namespace {

using Ending = RootRules::Ending;

Ending authoriseAsked(RootViewController&, int, int weiboType, const base::Value&) {
  if (auto manager = WeiboManager::current()) manager->authoriseForWeiboType(weiboType);
  return Ending::Tail;
}

Ending authorisedUnclaimed(RootViewController& root, int, int weiboType, const base::Value&) {
  auto manager = WeiboManager::current();
  const base::Value info = manager ? manager->thirdPartyAccountInfoForWeiboType(weiboType) : base::Value();
  auto account = DMAccount::currentAccount();
  if (info.isDictionary() && account && account->isBindWithThirdPartyAccount(info["open_id"].stringValue(), weiboType)) {
    root.sendMessage(kTaskMsgOutsideAccountLogin,
                     base::Value(ApiURL::make("/campus/login?expires_time=%@", {info["expires_time"].stringValue()})));
  } else {
    Global::sendMessageToControllers(kTaskMsgOutsideAccountLogin, -1, base::Value());
  }
  return Ending::Tail;
}

BASE_REGISTER_AT_START(RootRules::add({
    RootRules::rule(kTaskMsgOutsideAccountLinked, authoriseAsked),
    RootRules::rule(kTaskMsgOutsideAuthorized, authorisedUnclaimed),
}));

}  // namespace
