// What the login, password and binding screens tell the user when the network or the server
// fails them, as one table: the login's alerts for no network, a time-out and a refusal by the
// server, the reset's "重置失败", the change's "密码修改失败" (the old password stays in force)
// and the outside-account binding's "该帐号已被使用". Each failure is real: a closed port, a
// reply held past the request's time limit, or the demo server answering a refusal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "UI/Login/ModifyPwdController.h"
#include "UI/Login/NewLoginController.h"
#include "UI/Login/NewLoginView.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/ChangePasswdContainer.h"
#include "UI/Settings/ChangePasswordViewController.h"
#include "UI/Settings/ThirdPartyAuthoriser.h"
#include "UI/Settings/ThirdPartyBindView.h"
#include "tests/UI/DemoAppTest.h"

namespace login_failure_texts_test {

// The outside-account manager as the test plays it: the user authorises at once.
class InstantAuthoriser : public ThirdPartyAuthoriser {
 public:
  void authoriseForWeiboType(int type) override {
    Global::sendMessageToControllers(kTaskMsgOutsideAuthorized, type, base::Value());
  }
  base::Value thirdPartyAccountInfoForWeiboType(int type) override {
    return base::Value::dictionary({{"open_id", base::format("open-%d", type)},
                                    {"token", base::format("tok-%d", type)},
                                    {"expires_time", "1500000000"}});
  }
};

demo::DemoServer::Handler status(const char* code) {
  const std::string body = std::string("{\"status\":\"") + code + "\"}";
  return [body](const demo::RecordedRequest&, const demo::DemoServer::Params&) { return demo::DemoReply::json(body); };
}

class LoginFailureTextsTest : public apptest::DemoAppTest {
 protected:
  // A case may put an authoriser of its own in place; the app's is back for the next suite.
  void TearDown() override {
    AccountBindController::setThirdPartyAuthoriser(std::move(savedAuthoriser_));
    DemoAppTest::TearDown();
  }
  std::shared_ptr<ThirdPartyAuthoriser> savedAuthoriser_ = AccountBindController::thirdPartyAuthoriser();

  // The login form of the screen the root lays over the guest's home.
  std::shared_ptr<NewLoginController> openLoginForm() {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value());
    EXPECT_TRUE(waitFor([&] { return app.root->loginNaviController() != nullptr; }));
    settle();
    auto nav = app.root->loginNaviController();
    auto login = nav ? std::dynamic_pointer_cast<NewLoginController>(nav->viewControllers().front()) : nullptr;
    if (login) tap(*login->newLoginView()->loginBtn());
    return login;
  }
  // A login with the sample account's right credentials; the alert it ends in, dismissed.
  std::string loginAlert(const std::shared_ptr<NewLoginController>& login) {
    const auto sample = account("20001");
    login->newLoginView()->phoneField()->setText(sample.mobile);
    login->newLoginView()->pswField()->setText(sample.password);
    tap(*login->newLoginView()->loginNowBtn());
    if (!waitFor([] { return ui::AlertPresenter::currentAlert() != nullptr; })) return "(no alert)";
    return dismissAlert("确定");
  }
};

TEST_F(LoginFailureTextsTest, EachFailureOfTheServerOrTheNetworkShowsItsOwnText) {
  const std::string apiBase = base::Settings::getString("api_base");
  auto engine = UpLoadResource::sharedInstance();
  std::shared_ptr<NewLoginController> login;

  struct Case {
    const char* what;
    std::function<std::string()> seen;  // makes the failure happen; what the user then sees
    const char* text;
  };
  const Case cases[] = {
      {"login without a network (nothing listens)",
       [&] {
         login = openLoginForm();
         if (!login) return std::string("(no login screen)");
         base::Settings::set("api_base", base::Value("https://127.0.0.1:1"));
         const std::string seen = loginAlert(login);
         base::Settings::set("api_base", base::Value(apiBase));
         return seen;
       },
       "亲,请检查你的网络!"},
      {"login timed out",
       [&] {
         engine->setRequestTimeout(1);
         core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/login",
                                [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                                  demo::DemoReply reply = demo::DemoReply::json("{\"status\":\"0\"}");
                                  reply.delaySeconds = 20;
                                  return reply;
                                });
         const std::string seen = loginAlert(login);
         core.server().clearRoutes();
         engine->setRequestTimeout(0);
         return seen;
       },
       "亲,网络超时!"},
      {"login refused by the server",
       [&] {
         core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/login", status("5"));
         const std::string seen = loginAlert(login);
         core.server().clearRoutes();
         return seen;
       },
       "服务器错误"},
      {"password reset refused",
       [&] {
         tap(*login->newLoginView()->forgetPwdBtn());
         settle(1.0);
         auto reset = std::dynamic_pointer_cast<ModifyPwdController>(app.root->loginNaviController()->topViewController());
         if (!reset) return std::string("(no reset screen)");
         auto page = reset->fetchPwdView();
         page->phoneFieldForFetchPwd()->setText(account("20001").mobile);
         tap(*page->getValidCodeBtn());
         if (!waitFor([&] { return page->isSuccessGetCode(); })) return std::string("(no code)");
         page->validCodeFieldForFetchPwd()->setText(demo::DemoServer::kSmsCode);
         page->fetchPwdField()->setText("good-pass-1");
         core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/resetpwd", status("1"), false);
         tap(*page->fetchPwdBtn());
         waitFor([&] { return reset->progressHUB()->labelText() != "亲,密码重置中..."; });
         core.server().clearRoutes();
         const std::string seen = reset->progressHUB()->labelText();
         // The page stays for another try; the user closes the whole login screen.
         settle(2.5);
         login->closeLoginRegisterView();
         waitFor([&] { return app.root->loginNaviController() == nullptr; });
         return seen;
       },
       "重置失败"},
      {"password change refused",
       [&] {
         logIn("20001");
         const auto sample = account("20001");
         auto container = base::make<ChangePasswdContainer>();
         app.navigation()->pushViewController(container, false);
         settle(1.0);
         auto form = std::dynamic_pointer_cast<ChangePasswordViewController>(container->currentChildViewController());
         if (!form) return std::string("(no form)");
         form->orginPasswd()->setText(sample.password);
         form->psw1Field()->setText("n3w-pass-2");
         form->psw2Field()->setText("n3w-pass-2");
         core.server().addRoute(demo::DemoServer::Host::Api, "PUT", "/{uid}", status("1"));
         tap(*form->commitButton());
         waitFor([&] { return form->progressHUB()->labelText() != "密码修改中..."; });
         core.server().clearRoutes();
         const std::string seen = form->progressHUB()->labelText();
         // The old password stays in force everywhere.
         auto current = DMAccount::currentAccount();
         EXPECT_TRUE(current && current->storedPasswordMatches(sample.password));
         EXPECT_EQ(engine->password(), sample.password);
         settle(2.0);
         app.navigation()->popViewControllerAnimated(false);
         settle();
         return seen;
       },
       "密码修改失败"},
      {"outside account used by another",
       [&] {
         AccountBindController::setThirdPartyAuthoriser(std::make_shared<InstantAuthoriser>());
         auto bind = base::make<AccountBindController>();
         app.navigation()->pushViewController(bind, false);
         settle(1.0);
         core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/auth/bind", status("457"));
         tap(*bind->thirdPartyBindView()->bindBtn());
         waitFor([&] { return toasted("该帐号已被使用"); });
         core.server().clearRoutes();
         return toasted("该帐号已被使用") ? std::string("该帐号已被使用") : std::string("(no toast)");
       },
       "该帐号已被使用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.seen(), c.text);
  }
}

}  // namespace login_failure_texts_test
