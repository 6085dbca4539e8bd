/*
 * Stores the cost rules of a credits reply, looks costs up in them, and queues credits actions. An
 * action's handler lives for one message: initWithAction gives it the URL and method, so it has to
 * run before handleCommonResource. An action refused with status 98 leads to a message that asks
 * for the rules again. The reply with the rules may also carry a sign-in chest, which goes to a
 * presenter kept in process-wide state under a mutex.
 */
#include "TabrinData/MessageHandle/ResourceHandle/CredtisActionHandler.h"

#include <mutex>

#include "Platform/Base/Format.h"
#include "TabrinCampusDatabase/DAO/CreditActionDao.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

BASE_REGISTER_CLASS(CredtisActionHandler, ResourceHandler)

namespace {

// The server refuses an action whose cost changed since the rules were fetched.
constexpr int kRulesChangedStatus = 98;

// The one slot for the presenter; installing and showing both take the mutex before they touch it.
struct Presenter {
  std::mutex mutex;
  CredtisActionHandler::SignInChestPresenter presenter;
};

Presenter& presenterHolder() {
  // Built on first use, which C++ makes thread-safe for a local static, and never deleted, so it
  // remains valid for code that runs while the process exits.
  static Presenter* holder = new Presenter();
  return *holder;
}

}  // namespace

CredtisActionHandler::CredtisActionHandler() : dao(std::make_shared<CreditActionDao>()) {}

CredtisActionHandler::~CredtisActionHandler() = default;

void CredtisActionHandler::initWithAction(const base::Value& action) {
  auto record = action.objectAs<CreditsAction>();
  if (!record) return;
  setUrl(record->url);
  setCommand(record->method);
}

void CredtisActionHandler::saveResultFromDic(const base::Value& dic, int, bool) {
  // The old rules go first, so a rule the server no longer lists doesn't stay behind. An empty
  // list leaves an empty table.
  dao->excute("delete from _credits_action", 0, false);
  const base::Value rules = dic["actions"]["actions"];
  if (rules.count() > 0) dao->save(rules, 0, false);
}

base::Value CredtisActionHandler::getActionCredtis(int actionType) {
  // The kind is searched as text: 255 becomes "255".
  const base::Value rows = dao->search(
      base::Value::dictionary({{"_credits_action_action_type", std::to_string(actionType)}}), 0, true);
  // Nil lets the caller tell "no rule for this kind" from a cost of 0. If several rows match, the
  // last one decides.
  if (rows.count() == 0) return {};
  return rows[rows.count() - 1]["_credits_action_decrease_credit_max"];
}

void CredtisActionHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  ResourceHandler::sentTaskFailedwithData(result, type);
  // The base has dealt with the failure by now; this only asks for the rules and doesn't itself
  // repeat the refused action.
  if (result["status"].intValue() == kRulesChangedStatus) {
    Global::sendMessage(kTaskMsgCreditsActions, base::Value(ApiURL::user("/credit?after=1&limit=500")));
  }
}

CredtisActionHandler::SignInChestPresenter CredtisActionHandler::setSignInChestPresenter(
    SignInChestPresenter presenter) {
  Presenter& holder = presenterHolder();
  std::lock_guard<std::mutex> lock(holder.mutex);
  // After the swap the parameter holds the former presenter, so the caller gets it back and can
  // restore it later. Passing an empty function removes the presenter.
  std::swap(holder.presenter, presenter);
  return presenter;
}

void CredtisActionHandler::showSignInChest(const base::Value& reply) {
  const base::Value actions = reply["actions"];
  // Many a credits reply may have no chest, so a missing key just ends the call. The type and
  // credit fields aren't checked.
  if (!actions["loginTimes"].isPresent() || !actions["chest_id"].isPresent()) return;
  SignInChest chest;
  chest.chestId = actions["chest_id"].stringValue();
  chest.chestType = actions["chestType"].intValue();
  chest.loginTimes = actions["loginTimes"].intValue();
  chest.nowCredit = actions["now_credit"].intValue();
  // Seven logins in a row give "连续登录7天奖励".
  chest.title = base::format("连续登录%d天奖励", chest.loginTimes);
  // Copied under the lock and called after its release. A presenter that calls
  // setSignInChestPresenter would otherwise lock the same non-recursive mutex twice, and a slow
  // one would hold up other threads.
  SignInChestPresenter presenter;
  {
    Presenter& holder = presenterHolder();
    std::lock_guard<std::mutex> lock(holder.mutex);
    presenter = holder.presenter;
  }
  if (presenter) presenter(chest);
}

// ---- routes ----

namespace {

// The resource is nil because the action is described by its URL and method alone; the message
// type is passed on as the task's type.
MessageRoutes::Row creditsAction(int type) {
  return MessageRoutes::handler<CredtisActionHandler>(type, [](int t, const base::Value& arg) {
    auto handler = base::make<CredtisActionHandler>();
    handler->initWithAction(arg);
    handler->handleCommonResource(base::Value(), t);
  });
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<CredtisActionHandler>(kTaskMsgSaveCreditsRules, [](int type, const base::Value& arg) {
      // The chest is looked for in the same reply, after the call that stores the rules.
      base::make<CredtisActionHandler>()->saveResultFromDic(arg, type, true);
      CredtisActionHandler::showSignInChest(arg);
    }),
    MessageRoutes::read<CredtisActionHandler>(kTaskMsgActionCredits, [](int, const base::Value& arg) {
      return base::make<CredtisActionHandler>()->getActionCredtis(arg.intValue());
    }),
    creditsAction(kTaskMsgCreditsAction255),
    creditsAction(kTaskMsgCreditsAction257),
    creditsAction(kTaskMsgCreditsAction258),
    creditsAction(kTaskMsgCreditsAction268),
    creditsAction(kTaskMsgCreditsAction270),
    creditsAction(kTaskMsgCreditsAction282),
    creditsAction(kTaskMsgCreditsAction413),
    creditsAction(kTaskMsgCreditsAction468),
    creditsAction(kTaskMsgCreditsAction581),
    creditsAction(kTaskMsgRelationUnlock),
    creditsAction(kTaskMsgCreditsAction596),
    creditsAction(kTaskMsgOpenFestivalItem),
    creditsAction(kTaskMsgLevelTitle),
    creditsAction(kTaskMsgCreditsAction599),
    creditsAction(kTaskMsgPostPutOnHomePageTop),
    creditsAction(kTaskMsgCreditsAction601),
    creditsAction(kTaskMsgCreditsAction602),
    creditsAction(kTaskMsgCreditsAction603),
    creditsAction(kTaskMsgOpenChest),
}));

}  // namespace
