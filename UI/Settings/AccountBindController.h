// The screen "绑定账号": binds further sign-in identities to the account: a phone number (SMS
// code and password, 700015 then 700017) or a QQ, Sina Weibo or Renren account (authorised by
// the outside-account manager, then 700010 to "/campus/auth/bind" with "%02d_%@" of the kind
// and the service's id). The tab strip offers only the kinds not bound yet; after a binding it
// is rebuilt from the account's names, and when every kind is bound the screen closes.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Settings/MobileBindView.h"

class SwitchButton;
class ThirdPartyAuthoriser;
class ThirdPartyBindView;
namespace ui {
class ProgressHUD;
}

class AccountBindController : public TabrinContainerController, public MobileBindViewDelegate {
  BASE_DECLARE_CLASS(AccountBindController)

 public:
  static constexpr double kCategoryHeight = 60;

  AccountBindController();
  ~AccountBindController() override;

  // The outside-account manager that authorises QQ, Sina Weibo and Renren accounts; without
  // one those pages' buttons do nothing.
  static void setThirdPartyAuthoriser(std::shared_ptr<ThirdPartyAuthoriser> authoriser);
  static std::shared_ptr<ThirdPartyAuthoriser> thirdPartyAuthoriser();

  // The one road that binds an authorised outside account to the user's account, for every
  // screen that binds one: 700010 with the address of "/campus/auth/bind" and
  // {"account_name": "%02d_<open id>", "password": the token, "expires_time"}, sent through the
  // bus directly so that leaving the screen does not cancel it. Answers the name being bound.
  static std::string sendOutsideBind(int type);
  // Whether a 700010 result answers such a binding: its request's address is that of
  // "/campus/auth/bind" (the type serves other writes too).
  static bool isOutsideBindAnswer(const base::Value& arg);
  // The toast of a binding the server refused (452, 453, 457); null for any other result.
  static const char* outsideBindRefusal(int result);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  void layoutCategoryView();
  void actionSwitch(SwitchButton& button);
  void updateView();
  void actionBind();
  void doBindWithWeiboType(int type);
  void reportHasBindWithType(int type);
  void popOut();

  void requestValidCode() override;
  void bindMobile() override;

  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<ui::View>& categoryView() const { return categoryView_; }
  const std::shared_ptr<ui::View>& switchContentView() const { return switchContentView_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::shared_ptr<ThirdPartyBindView>& thirdPartyBindView();
  const std::shared_ptr<MobileBindView>& mobileBindView();
  // Null until the page was first shown.
  const std::shared_ptr<MobileBindView>& existingMobileBindView() const { return mobileBindView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  const std::string& bindingAccount() const { return bindingAccount_; }

 private:
  void configSwitchBtn(SwitchButton& button, int accountType);

  std::shared_ptr<ui::View> categoryView_;
  std::shared_ptr<ui::View> switchContentView_;
  std::shared_ptr<ThirdPartyBindView> thirdPartyBindView_;
  std::shared_ptr<MobileBindView> mobileBindView_;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
  std::string bindingAccount_;
  // An outside account's binding was sent and its answer (700010, a type other features use
  // too) has not come yet.
  bool awaitingOutsideBind_ = false;
  // The kind of that outside account, named to the student once it is bound.
  int bindingKind_ = 0;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
};
