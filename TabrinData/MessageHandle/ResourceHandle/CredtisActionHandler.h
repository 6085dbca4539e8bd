// The credits-cost table "_credits_action" (what each chargeable action costs and earns) and
// the credits actions of the screens: a CreditsAction's request sent through the outbox. A
// refused action with status 98 (the rules changed) asks for the credits list again.
//
// The credits list's reply also carries the sign-in chest of consecutive logins; the screens'
// layer installs what shows it (a popup), and without a presenter nothing is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class CreditActionDao;

class CredtisActionHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(CredtisActionHandler)

 public:
  CredtisActionHandler();
  ~CredtisActionHandler() override;
  // The action's request: its URL and method.
  void initWithAction(const base::Value& action);

  // "actions" "actions" of the credits reply replace the whole table; nothing is reported.
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  // The cost of an action kind ("_credits_action_decrease_credit_max" of its last rule), or nil.
  base::Value getActionCredtis(int actionType);
  void sentTaskFailedwithData(const base::Value& result, int type) override;

  // ---- the sign-in chest ----
  struct SignInChest {
    std::string chestId;
    int chestType = 0;
    int loginTimes = 0;
    int nowCredit = 0;
    std::string title;  // "连续登录%d天奖励" with the login count
  };
  using SignInChestPresenter = std::function<void(const SignInChest& chest)>;
  static SignInChestPresenter setSignInChestPresenter(SignInChestPresenter presenter);
  // Shows the chest of a credits reply when it has the login count and a chest id.
  static void showSignInChest(const base::Value& reply);

 private:
  std::shared_ptr<CreditActionDao> dao;
};
