// The login screen against the demo server over loopback HTTPS, driven by a finger on the
// screens: the entry card, the login form's checks and its login, the registration (SMS code,
// step one, step two with the school picker, the profile as multipart, the success page), and
// the password reset. After each flow nothing but the secure store holds
// the password: not the database (with its journals), the other app folders, nor the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Login/ModifyPwdController.h"
#include "UI/Login/NewLoginController.h"
#include "UI/Login/NewLoginView.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/support/SecretScan.h"

namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::renderScreen;

class LoginScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    ASSERT_TRUE(core.startServer());
    core.useServer();
    base::Settings::set("xmpp_port", base::Value(1));
    net::Reachability::setOverride(net::Reachability::Status::NotReachable);
    sample = core.server().accounts().front();
    app.launch();
    ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
    watch = base::make<coretest::WatchScreen>();
    driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  }
  void TearDown() override {
    core.task().fastForwardBy(3.0);
    driver.reset();
    watch.reset();
    app.stop();
    net::Reachability::setOverride(std::nullopt);
  }

  bool waitFor(const std::function<bool()>& condition) { return core.task().runUntil(condition); }
  void settle(double seconds = 0.5) { core.task().fastForwardBy(seconds); }

  // A guest asks for something that needs an account: the root lays the login screen over.
  std::shared_ptr<NewLoginController> openLogin() {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value());
    EXPECT_TRUE(waitFor([&] { return app.root->loginNaviController() != nullptr; }));
    settle();
    auto nav = app.root->loginNaviController();
    return nav ? std::dynamic_pointer_cast<NewLoginController>(nav->viewControllers().front()) : nullptr;
  }
  void tap(const std::shared_ptr<ui::View>& view) {
    ASSERT_TRUE(view);
    ASSERT_TRUE(driver->tap(*view));
    settle();
  }
  void type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    tap(field);
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(driver->typeText(text));
  }
  // The visible system alert's message, after a tap on its only button (which must be
  // `button`); "" when none is up.
  std::string dismissAlert(const std::string& button) {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    if (!alert) return "";
    const std::string message = alert->message();
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(button)) << message;
    settle();
    return message;
  }
  bool toasted(const std::string& text) const {
    return std::find(app.toasts.begin(), app.toasts.end(), text) != app.toasts.end();
  }
  bool loggedInAs(const std::string& userId) const {
    return CampusSingleton::sharedInstance()->currentUserID() == userId;
  }
  std::vector<demo::RecordedRequest> requestsTo(const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  void expectNowhere(const std::string& secret) {
    settle(2.0);
    EXPECT_EQ(secretscan::placesHolding(secret, log), std::vector<std::string>{}) << secret;
  }

  coretest::CoreTestEnvironment core;
  secretscan::LogCapture log;
  demo::DemoServer::Account sample;
  apptest::AppRun app;
  std::shared_ptr<coretest::WatchScreen> watch;
  std::unique_ptr<ui::TouchDriver> driver;
};

TEST_F(LoginScreensTest, TheLoginFormChecksItsInputThenLogsInAndCloses) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  EXPECT_EQ(card->frame(), gfx::Rect(15, (568 - 20 - 174) / 2, 290, 174));
  auto entry = renderScreen("login-entry");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(probe(*entry, 160, 540).near(77, 77, 77, 12)) << "the home's light page under the dimmed layer";
  EXPECT_TRUE(probe(*entry, 30, 187 + 134 + 10).near(240, 240, 240, 8)) << "the tabs' strip";
  EXPECT_TRUE(probe(*entry, 30, 187 + 20).near(0x2f, 0x8f, 0xcf, 16)) << "the head picture";

  // The outside-account panel opens and closes again; the tabs stay.
  tap(card->loginTypeBtn());
  EXPECT_EQ(card->frame().height(), 214);
  EXPECT_EQ(card->thirdLoginView()->alpha(), 1);
  tap(card->loginTypeBtn());
  EXPECT_EQ(card->tabrinLoginView()->alpha(), 1);

  tap(card->loginBtn());
  ASSERT_TRUE(card->phoneField());
  EXPECT_EQ(card->frame().height(), 320);

  struct Case {
    const char* mobile;
    const char* password;
    const char* alert;
  };
  const Case cases[] = {
      {"", "", "亲,请输入账号!"},
      {"   ", "x", "亲,账号输入有误,请确认输入!"},
      {"13900000001", "", "亲,请输入密码!"},
      {"13900000001", "   ", "亲,密码输入有误,请确认输入!"},
  };
  for (const Case& c : cases) {
    card->phoneField()->setText(c.mobile);
    card->pswField()->setText(c.password);
    tap(card->loginNowBtn());
    EXPECT_EQ(dismissAlert("好的"), c.alert) << c.mobile << "/" << c.password;
  }
  EXPECT_TRUE(requestsTo("/login").empty()) << "nothing goes out before the checks pass";

  // The keyboard moves the card up once for the form, and back down on Return.
  card->phoneField()->setText("");
  card->pswField()->setText("");
  type(card->phoneField(), sample.mobile);
  EXPECT_EQ(login->yOffset(), -140);
  type(card->pswField(), "wrong-password");
  settle();
  auto form = renderScreen("login-form");
  ASSERT_TRUE(form);
  ASSERT_TRUE(driver->pressReturn());
  settle();
  EXPECT_EQ(login->yOffset(), 0);
  const gfx::Rect button = card->loginNowBtn()->convertRectToView(card->loginNowBtn()->bounds(), nullptr);
  auto formAfter = renderScreen("login-form-down");
  EXPECT_TRUE(hasInk(*formAfter, button, 0xf0, 0x8a, 0x24, 40)) << "the orange login button";

  // Refused credentials: the alert of the HTTP layer's refusal; the screen stays.
  tap(card->loginNowBtn());
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "努力登录中...");
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  EXPECT_EQ(dismissAlert("确定"), "亲,账号或密码错误,请确认后输入!");
  EXPECT_TRUE(login->canDisappear());
  EXPECT_FALSE(loggedInAs(sample.userId));

  // The right password: logged in, the success text, 700042 once, and the screen goes.
  card->pswField()->setText(sample.password);
  tap(card->loginNowBtn());
  ASSERT_TRUE(waitFor([&] { return login->progressHUB()->detailsLabelText() == "亲,登录成功!"; }));
  EXPECT_EQ(watch->count(kTaskMsgLoginSucceeded), 1);
  auto logins = requestsTo("/login");
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins.back().user, sample.userId);
  ASSERT_TRUE(waitFor([&] { return loggedInAs(sample.userId); }));
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  EXPECT_TRUE(login->didLoginSucceed());
  expectNowhere(sample.password);
}

TEST_F(LoginScreensTest, ARegistrationWithItsCodeAndSchoolCreatesTheAccountAndItsProfile) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  tap(card->registerBtn());
  ASSERT_TRUE(card->phoneForRegisterField());
  EXPECT_EQ(card->frame().height(), 370);
  EXPECT_FALSE(login->canDisappear()) << "the registration tab holds the screen open";

  // Only eleven ASCII digits ask for a code.
  for (const char* bad : {"1391234567", "139123456789", "1391234567a", "１３９１２３４５６７８"}) {
    card->phoneForRegisterField()->setText(bad);
    tap(card->getValidCodeBtn());
    EXPECT_EQ(dismissAlert("确定"), "请填写正确的手机号") << bad;
  }
  // A number that has an account already.
  card->phoneForRegisterField()->setText(sample.mobile);
  ASSERT_TRUE(driver->tap(*card->getValidCodeBtn()));
  EXPECT_FALSE(card->getValidCodeBtn()->isEnabled());
  ASSERT_TRUE(waitFor([&] { return card->getValidCodeBtn()->isEnabled(); }));
  EXPECT_TRUE(toasted("该手机号已有账号，请用原密码直接登录。\n若忘记密码，请重新设置。"));

  // A new number: the code goes out and the button counts down.
  const std::string mobile = "13912345678";
  card->phoneForRegisterField()->setText("");
  type(card->phoneForRegisterField(), mobile);
  tap(card->getValidCodeBtn());
  ASSERT_TRUE(waitFor([&] { return card->isSuccessGetCode(); }));
  EXPECT_TRUE(toasted("短信验证码发送成功，请注意查收"));
  EXPECT_EQ(requestsTo("/code").back().queryValue("type"), "0");
  core.task().fastForwardBy(1.0);
  EXPECT_EQ(card->getValidCodeBtn()->titleForState(ui::kControlStateNormal), "还需等待59秒");

  struct Case {
    const char* code;
    const char* name;
    const char* password;
    const char* alert;
  };
  const Case cases[] = {
      {"24681", "新同学", "secret-77", "亲,请输正确的验证码!"},
      {"246810", "  ", "secret-77", "亲,请输入姓名!"},
      {"246810", "新同学😀", "secret-77", "亲,姓名不能包含表情的,请稍做修改!~"},
      {"246810", "新同学", "", "亲,请输入密码!"},
      {"246810", "新同学", "      ", "亲,密码输入有误,请确认输入!"},
      {"246810", "新同学", "12345", "亲,密码长度不符合,请确认输入!"},
      {"246810", "新同学", "12345678901234567", "亲,密码长度不符合,请确认输入!"},
  };
  for (const Case& c : cases) {
    card->validCodeFieldForRegister()->setText(c.code);
    card->nameField()->setText(c.name);
    card->newPwdField()->setText(c.password);
    tap(card->nextBtn());
    EXPECT_EQ(dismissAlert("确定"), c.alert) << c.code << "/" << c.name << "/" << c.password;
  }
  EXPECT_TRUE(requestsTo("/register").empty());
  renderScreen("register-step-one");

  // The countdown runs out: the SMS alternative shows and the card grows.
  core.task().fastForwardBy(60.0);
  EXPECT_EQ(card->getValidCodeBtn()->titleForState(ui::kControlStateNormal), "获取验证码");
  EXPECT_FALSE(card->sendMsgBtn()->isHidden());
  EXPECT_EQ(card->frame().height(), 410);

  // A wrong code is the server's to refuse.
  const std::string password = "Fresh-Secret-9";
  card->validCodeFieldForRegister()->setText("999999");
  card->nameField()->setText("新同学");
  card->newPwdField()->setText(password);
  ASSERT_TRUE(driver->tap(*card->nextBtn()));
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "信息处理中...");
  ASSERT_TRUE(waitFor([&] { return login->progressHUB()->detailsLabelText() == "验证码错误!"; }));
  EXPECT_TRUE(login->canDisappear());
  // The overlay stays two seconds over the form.
  ASSERT_TRUE(waitFor([&] { return !login->progressHUB()->isShowing(); }));

  card->validCodeFieldForRegister()->setText(demo::DemoServer::kSmsCode);
  tap(card->nextBtn());
  ASSERT_TRUE(waitFor([&] { return card->viewType() == NewLoginView::kTypeRegisterSecond; }));
  const auto accounts = core.server().accounts();
  auto created = std::find_if(accounts.begin(), accounts.end(), [&](const auto& a) { return a.mobile == mobile; });
  ASSERT_NE(created, accounts.end());
  EXPECT_EQ(card->frame().height(), 360);
  settle(1.5);
  renderScreen("register-step-two");

  // Step two's checks.
  tap(card->registerNowBtn());
  EXPECT_EQ(dismissAlert("确定"), "亲,请选择你的性别,我们暂时不支持无性别的童鞋哦!");
  tap(card->choiceButton(NewLoginView::kFemaleTag));
  tap(card->schoolBtn());
  EXPECT_EQ(dismissAlert("确定"), "请选择学校类型");
  tap(card->choiceButton(NewLoginView::kHighSchoolTag));
  tap(card->registerNowBtn());
  EXPECT_EQ(dismissAlert("确定"), "亲,请确认输入学校信息");
  // The terms box and the submit button go together.
  tap(card->checkBtn());
  EXPECT_FALSE(card->registerNowBtn()->isEnabled());
  tap(card->checkBtn());
  EXPECT_TRUE(card->registerNowBtn()->isEnabled());

  // The high school: province (a province-level city), then its schools.
  tap(card->schoolBtn());
  auto nav = app.root->loginNaviController();
  auto pickerOnTop = [&](const char* title) -> std::shared_ptr<ui::Button> {
    auto picker = std::dynamic_pointer_cast<BasicInfSelectController>(nav->topViewController());
    if (!picker || !picker->mainScrollView()) return nullptr;
    for (const auto& v : picker->mainScrollView()->subviews()) {
      auto b = std::dynamic_pointer_cast<ui::Button>(v);
      if (b && b->titleForState(ui::kControlStateNormal) == title) return b;
    }
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return pickerOnTop("北京") != nullptr; }));
  settle(1.0);
  renderScreen("school-picker-provinces");
  tap(pickerOnTop("北京"));
  ASSERT_TRUE(waitFor([&] { return pickerOnTop("北京演示中学") != nullptr; }));
  settle(1.0);
  auto schools = renderScreen("school-picker-schools");
  ASSERT_TRUE(schools);
  EXPECT_TRUE(probe(*schools, 20, 90).near(159, 213, 219, 12)) << "a school's button";
  tap(pickerOnTop("北京演示中学"));
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(card->schoolLabel()->text(), "北京演示中学");

  // The profile as multipart, then the login, then the success page.
  tap(card->registerNowBtn());
  ASSERT_TRUE(waitFor([&] { return card->viewType() == NewLoginView::kTypeRegisterSuccess; }));
  std::vector<demo::RecordedRequest> profiles;
  for (const auto& r : core.server().requests())
    if (r.method == "POST" && r.path == "/" + created->userId + "/campus/student") profiles.push_back(r);
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_NE(profiles[0].header("Content-Type").find("multipart/form-data"), std::string::npos);
  std::string sent = profiles[0].body;
  for (const auto& part : profiles[0].parts) sent += part.content;
  EXPECT_NE(sent.find("北京演示中学"), std::string::npos);
  EXPECT_NE(sent.find("81101"), std::string::npos);
  EXPECT_EQ(sent.find(password), std::string::npos);
  EXPECT_EQ(requestsTo("/login").back().user, created->userId);
  ASSERT_TRUE(waitFor([&] { return loggedInAs(created->userId); }));
  settle(1.5);
  renderScreen("register-success");
  tap(card->experienceBtn());
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  expectNowhere(password);
}

TEST_F(LoginScreensTest, APasswordResetWithItsCodeLetsTheNewPasswordLogIn) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  tap(login->newLoginView()->loginBtn());
  tap(login->newLoginView()->forgetPwdBtn());
  settle(1.0);
  auto nav = app.root->loginNaviController();
  auto reset = std::dynamic_pointer_cast<ModifyPwdController>(nav->topViewController());
  ASSERT_TRUE(reset);
  auto page = reset->fetchPwdView();
  ASSERT_TRUE(page->fetchPwdField());

  // A number without an account.
  page->phoneFieldForFetchPwd()->setText("13800000000");
  tap(page->getValidCodeBtn());
  ASSERT_TRUE(waitFor([&] { return toasted("用户不存在！请检查手机号码是否输入有误~"); }));
  EXPECT_TRUE(page->getValidCodeBtn()->isEnabled());

  // A code typed before one was asked for is refused.
  page->phoneFieldForFetchPwd()->setText(sample.mobile);
  page->validCodeFieldForFetchPwd()->setText(demo::DemoServer::kSmsCode);
  page->fetchPwdField()->setText("good-pass-1");
  tap(page->fetchPwdBtn());
  EXPECT_EQ(dismissAlert("确定"), "亲,请输入正确的验证码!");

  tap(page->getValidCodeBtn());
  ASSERT_TRUE(waitFor([&] { return page->isSuccessGetCode(); }));
  EXPECT_EQ(requestsTo("/code").back().queryValue("type"), "1");

  struct Case {
    const char* code;
    const char* password;
    const char* alert;
    const char* button;
  };
  const Case cases[] = {
      {"24681", "good-pass-1", "亲,请输入正确的验证码!", "确定"},
      {"2468100", "good-pass-1", "亲,请输入正确的验证码!", "确定"},
      {"246810", "", "亲,请输入新密码!", "确定"},
      {"246810", "       ", "亲,密码不能为全空格,请确认输入!", "确定"},
      {"246810", "pass😀word", "亲,密码不能包含表情的,请重新输入!", "好的"},
      {"246810", "12345", "亲,密码长度不符,请确认输入!", "确定"},
      {"246810", "12345678901234567", "亲,密码长度不符,请确认输入!", "确定"},
  };
  for (const Case& c : cases) {
    page->validCodeFieldForFetchPwd()->setText(c.code);
    page->fetchPwdField()->setText(c.password);
    tap(page->fetchPwdBtn());
    EXPECT_EQ(dismissAlert(c.button), c.alert) << c.code << "/" << c.password;
  }
  EXPECT_TRUE(requestsTo("/resetpwd").empty());
  renderScreen("password-reset");

  const std::string fresh = "new pass 7";  // blanks between letters are fine
  page->validCodeFieldForFetchPwd()->setText(demo::DemoServer::kSmsCode);
  page->fetchPwdField()->setText(fresh);
  ASSERT_TRUE(driver->tap(*page->fetchPwdBtn()));
  EXPECT_EQ(reset->progressHUB()->labelText(), "亲,密码重置中...");
  ASSERT_TRUE(waitFor([&] { return reset->progressHUB()->labelText() == "亲,密码重置成功!"; }));
  // Back on the login screen a second later.
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(requestsTo("/resetpwd").size(), 1u);

  // The new password logs in.
  auto card = login->newLoginView();
  card->phoneField()->setText(sample.mobile);
  card->pswField()->setText(fresh);
  tap(card->loginNowBtn());
  ASSERT_TRUE(waitFor([&] { return loggedInAs(sample.userId); }));
  expectNowhere(fresh);
}

TEST_F(LoginScreensTest, ATapOnTheDimmedLayerClosesAnIdleScreenOnly) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  // Inside the card nothing happens.
  driver->tap(gfx::Point(160, 300));
  settle(1.0);
  EXPECT_TRUE(app.root->loginNaviController());
  // The registration tab holds the screen.
  tap(login->newLoginView()->registerBtn());
  driver->tap(gfx::Point(10, 20));
  settle(1.0);
  EXPECT_TRUE(app.root->loginNaviController());
  // The close button closes it whatever it holds.
  tap(login->newLoginView()->closeBtn());
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
}

}  // namespace
