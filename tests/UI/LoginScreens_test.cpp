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
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinTextField.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Login/BasicInfSelectController.h"
#include "UI/Login/ModifyPwdController.h"
#include "UI/Login/NewLoginController.h"
#include "UI/Login/NewLoginView.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/TextView.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/ServerSetting.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Login/ItemPrivateController.h"
#include "UI/Settings/AboutViewController.h"
#include "UI/Settings/AdviceViewController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "UI/Settings/DebugViewController.h"
#include "UI/Settings/TextCell.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Settings/SearchSchoolController.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Clock.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/support/SecretScan.h"

namespace login_screens_test {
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
  // The login's end lays the home's first-entry cover tip over everything (the login pages laid
  // over the stack too); a user taps it away first.
  void closeCoverTip() {
    ASSERT_TRUE(apptest::closeHomeCoverTip(*driver, [this](const std::function<bool()>& c) { return waitFor(c); },
                                           [this] { core.task().fastForwardBy(1.0); },
                                           [&] { return watch->count(kTaskMsgLoginFollowUpDone) > 0; }));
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
  // Pushes a screen on the main navigation and waits for it to be on top.
  template <class T>
  std::shared_ptr<T> pushScreen() {
    auto screen = base::make<T>();
    app.navigation()->pushViewController(screen, true);
    EXPECT_TRUE(waitFor([&] { return app.navigation()->topViewController() == screen; }));
    settle(1.0);
    return screen;
  }
  // The button titled `title` on the picker at the top of the login navigation, or null.
  std::shared_ptr<ui::Button> pickerButton(const std::string& title) {
    auto nav = app.root->loginNaviController();
    auto picker = nav ? std::dynamic_pointer_cast<BasicInfSelectController>(nav->topViewController()) : nullptr;
    if (!picker || !picker->mainScrollView()) return nullptr;
    for (const auto& v : picker->mainScrollView()->subviews()) {
      auto b = std::dynamic_pointer_cast<ui::Button>(v);
      if (b && b->titleForState(ui::kControlStateNormal) == title) return b;
    }
    return nullptr;
  }
  void pick(const std::string& title) {
    ASSERT_TRUE(waitFor([&] { return pickerButton(title) != nullptr; })) << title;
    settle(0.5);
    tap(pickerButton(title));
  }
  // Logs the sample account in through the login card, which then closes.
  void logInSample() {
    auto login = openLogin();
    ASSERT_TRUE(login);
    tap(login->newLoginView()->loginBtn());
    login->newLoginView()->phoneField()->setText(sample.mobile);
    login->newLoginView()->pswField()->setText(sample.password);
    tap(login->newLoginView()->loginNowBtn());
    ASSERT_TRUE(waitFor([&] { return loggedInAs(sample.userId); }))
        << dismissAlert("确定") << " / " << (app.toasts.empty() ? "" : app.toasts.back()) << " / "
        << login->progressHUB()->detailsLabelText();
    ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  }
  // The registration card for `mobile`, its SMS code asked for and sent.
  void askForCode(const std::shared_ptr<NewLoginView>& card, const std::string& mobile) {
    tap(card->registerBtn());
    type(card->phoneForRegisterField(), mobile);
    tap(card->getValidCodeBtn());
    ASSERT_TRUE(waitFor([&] { return card->isSuccessGetCode(); }));
  }
  // Step one filled in for a new number: its code, a name and `password`.
  void fillStepOne(const std::shared_ptr<NewLoginView>& card, const std::string& mobile,
                   const std::string& password) {
    ASSERT_NO_FATAL_FAILURE(askForCode(card, mobile));
    card->validCodeFieldForRegister()->setText(demo::DemoServer::kSmsCode);
    card->nameField()->setText("新同学");
    card->newPwdField()->setText(password);
  }
  // Registration step one for a new number, up to step two.
  void registerUpToStepTwo(const std::shared_ptr<NewLoginController>& login, const std::string& mobile,
                           const std::string& password) {
    auto card = login->newLoginView();
    ASSERT_NO_FATAL_FAILURE(fillStepOne(card, mobile, password));
    tap(card->nextBtn());
    ASSERT_TRUE(waitFor([&] { return card->viewType() == NewLoginView::kTypeRegisterSecond; }));
    settle(1.5);
  }
  // The SMS composer the login screen presented (on its topmost ancestor), or null.
  static std::shared_ptr<ui::MessageComposeViewController> composerOf(const std::shared_ptr<NewLoginController>& login) {
    std::shared_ptr<ui::ViewController> top = login;
    while (top->parentViewController()) top = top->parentViewController();
    return std::dynamic_pointer_cast<ui::MessageComposeViewController>(top->presentedViewController());
  }
  // Every text the client sent in a request: its body and its multipart parts.
  static std::string sentText(const demo::RecordedRequest& r) {
    std::string sent = r.body;
    for (const auto& part : r.parts) sent += part.content;
    return sent;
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
  // The head picture (a photograph) over the card's top.
  const gfx::Rect head(15, 187, 290, 134);
  for (const gfx::Point at : {gfx::Point(30, 187 + 20), gfx::Point(160, 187 + 70), gfx::Point(200, 187 + 100)}) {
    EXPECT_TRUE(controls_test::showsPictureAt(*entry, "new_login_main_image.jpg", head, at.x, at.y))
        << "the head picture at " << at.x << "," << at.y << ": " << probe(*entry, at.x, at.y);
  }

  // Its white "其它方式登陆" on a dim chip over the photograph.
  EXPECT_TRUE(probe(*entry, 280, 187 + 120).near(0, 0, 0, 130)) << probe(*entry, 280, 187 + 120);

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

  // A number field takes a number's 11 digits and no more: the stored number typed again over
  // it stays the number, and letters never go in.
  card->phoneField()->setText(sample.mobile);
  tap(card->phoneField());
  ASSERT_TRUE(card->phoneField()->isFirstResponder());
  EXPECT_FALSE(driver->typeText(sample.mobile)) << "a twelfth digit is refused";
  EXPECT_EQ(card->phoneField()->text(), sample.mobile);
  card->phoneField()->setText("");
  EXPECT_FALSE(driver->typeText("13a"));
  EXPECT_EQ(card->phoneField()->text(), "");
  ASSERT_TRUE(card->phoneField()->resignFirstResponder());
  settle();

  // The keyboard moves the card up once for the form, and back down on Return.
  card->phoneField()->setText("");
  card->pswField()->setText("");
  type(card->phoneField(), sample.mobile);
  EXPECT_EQ(login->yOffset(), -140);
  type(card->pswField(), "wrong-password");
  settle();
  auto form = renderScreen("login-form");
  ASSERT_TRUE(form);
  // Return in the password field logs in, as the login button does. Refused credentials: the
  // alert of the HTTP layer's refusal; the screen stays.
  ASSERT_TRUE(driver->pressReturn());
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "努力登录中...");
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  EXPECT_EQ(dismissAlert("确定"), "亲,账号或密码错误,请确认后输入!");
  EXPECT_TRUE(login->canDisappear());
  EXPECT_FALSE(loggedInAs(sample.userId));
  settle();
  EXPECT_EQ(login->yOffset(), 0) << "and the card went back down";
  const gfx::Rect button = card->loginNowBtn()->convertRectToView(card->loginNowBtn()->bounds(), nullptr);
  auto formAfter = renderScreen("login-form-down");
  EXPECT_TRUE(hasInk(*formAfter, button, 0xf0, 0x8a, 0x24, 40)) << "the orange login button";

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
  // A number that has an account already. The reply is held so the button is seen disabled
  // while the request is in flight.
  card->phoneForRegisterField()->setText(sample.mobile);
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/code");
  ASSERT_TRUE(driver->tap(*card->getValidCodeBtn()));
  EXPECT_FALSE(card->getValidCodeBtn()->isEnabled());
  core.server().releaseHeldReplies();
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
      {"246810", "新同学", "😀😀😀😀😀😀", "亲,密码不能包含表情的,请重新输入!"},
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
  // The password is drawn as bullets while it is typed, as on the login card.
  card->newPwdField()->setText("");
  type(card->newPwdField(), "secret-77");
  EXPECT_EQ(card->newPwdField()->text(), "secret-77");
  EXPECT_EQ(card->newPwdField()->displayText(), "•••••••••");
  card->newPwdField()->resignFirstResponder();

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
  core.server().holdReplies(demo::DemoServer::Host::Api, "POST", "/register");
  ASSERT_TRUE(driver->tap(*card->nextBtn()));
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "信息处理中...");
  core.server().releaseHeldReplies();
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
  closeCoverTip();
  tap(card->experienceBtn());
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  expectNowhere(password);
}

// Step one after a log-out, which stops the outbox: the outbox is started before the write is
// handed over, so it takes the write however soon the database has stored it (the card's owner
// here starts it only once the database has done all it was given).
TEST_F(LoginScreensTest, StepOneAfterALogOutIsTakenHoweverSoonItIsStored) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  ASSERT_NO_FATAL_FAILURE(fillStepOne(card, "13912340077", "step-one-77"));
  struct LateOwner : NewLoginViewDelegate {
    std::shared_ptr<NewLoginController> owner;
    void sendRegister() override {
      auto database = DataBaseManager::sharedInstance()->databaseQueue();
      for (int i = 0; i < 3; ++i) database->sync([] {});
      owner->sendRegister();
    }
  };
  auto late = std::make_shared<LateOwner>();
  late->owner = login;
  card->setM_delegate(late);
  OutboxRunner::sharedInstance()->stop();  // as a log-out leaves it
  tap(card->nextBtn());
  card->setM_delegate(std::static_pointer_cast<NewLoginViewDelegate>(login));
  ASSERT_TRUE(waitFor([&] { return card->viewType() == NewLoginView::kTypeRegisterSecond; }))
      << login->progressHUB()->detailsLabelText();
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

TEST_F(LoginScreensTest, TheDeviceRecordRefusesANewAccountOverTheLimitAndCountsEachLogin) {
  auto record = CampusSingleton::sharedInstance()->appSenseInfo();
  ASSERT_TRUE(record);
  // The launch's server setting (the demo's is empty) has arrived before the test sets its own.
  ASSERT_TRUE(waitFor([&] { return record->server_setting() != nullptr; }));
  auto limit = base::make<ServerSetting>();
  limit->maxUserCountPerDid = 1;
  limit->didStatisticsExpireTime = 86400000;
  record->setHistory_begin_time(base::Clock::now() * 1000);
  record->setHistroy_user_list(std::vector<std::string>{"13900000007", "13900000008"});
  record->setServer_setting(limit);

  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  tap(card->loginBtn());
  card->phoneField()->setText(sample.mobile);
  card->pswField()->setText(sample.password);
  tap(card->loginNowBtn());
  EXPECT_TRUE(toasted("当前设备超过最大登录数"));
  EXPECT_FALSE(login->progressHUB()->isShowing());
  EXPECT_TRUE(login->canDisappear());
  settle(1.0);
  EXPECT_TRUE(requestsTo("/login").empty()) << "nothing is sent for a refused account";

  // One more account allowed: the login goes through and the login save lists it.
  limit = base::make<ServerSetting>();
  limit->maxUserCountPerDid = 2;
  limit->didStatisticsExpireTime = 86400000;
  record->setServer_setting(limit);
  tap(card->loginNowBtn());
  ASSERT_TRUE(waitFor([&] { return loggedInAs(sample.userId); }));
  ASSERT_TRUE(waitFor([&] { return record->histroy_user_list()->size() == 3; }));
  EXPECT_EQ(record->histroy_user_list()->back(), sample.mobile);
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));

  // The developer screen prints the record (account keys shown in this debug build).
  auto debug = pushScreen<DebugViewController>();
  ASSERT_EQ(debug->tiles().size(), 1u);
  EXPECT_EQ(debug->tiles()[0]->textLabel()->text(), "服务器设置");
  EXPECT_EQ(debug->outputView()->text(), "");
  tap(debug->tiles()[0]);
  const std::string shown = debug->outputView()->text();
  EXPECT_NE(shown.find("histroy_user_list : (3) \n\t13900000007 \n\t13900000008 \n\t" + sample.mobile + " \n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("\tmaxUserCountPerDid : 2  \n"), std::string::npos) << shown;
  auto page = renderScreen("developer-screen");
  ASSERT_TRUE(page);
  const gfx::Rect tile = debug->tiles()[0]->convertRectToView(debug->tiles()[0]->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*page, tile, 0, 0, 255, 10)) << "the blue tile";
  const gfx::Rect pane = debug->outputView()->convertRectToView(debug->outputView()->bounds(), nullptr);
  EXPECT_TRUE(probe(*page, pane.maxX() - 4, pane.maxY() - 4).near(0, 0, 0, 8)) << "the black pane";
}

TEST_F(LoginScreensTest, FeedbackIsSentWithItsRecordAndAFailureKeepsTheText) {
  auto screen = pushScreen<AdviceViewController>();
  auto box = screen->inputTextView();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->frame(), gfx::Rect(40, 40, screen->contentView()->bounds().width() - 80, AdviceViewController::kBoxHeight));

  // The empty box says what to write, legibly, until the user types.
  auto hinted = std::dynamic_pointer_cast<ui::PlaceholderTextView>(box);
  ASSERT_TRUE(hinted);
  EXPECT_EQ(std::string(AdviceViewController::kHint), hinted->placeholder());
  EXPECT_TRUE(hinted->isShowingPlaceholder());
  auto empty = renderScreen("feedback-empty");
  ASSERT_TRUE(empty);
  const gfx::Rect hintLine = box->convertRectToView(gfx::Rect(8, 8, box->bounds().width() - 16, 20), nullptr);
  EXPECT_TRUE(hasInk(*empty, hintLine, 110, 110, 110, 30)) << "the hint in the empty box";

  // An empty text sends nothing.
  tap(screen->sendBtn());
  settle(1.0);
  auto support = [&] {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.method == "POST" && r.path == "/0/support") out.push_back(r);
    return out;
  };
  EXPECT_TRUE(support().empty());

  // The keyboard shrinks the box; a tap outside it grows it back.
  tap(box);
  ASSERT_TRUE(box->isFirstResponder());
  EXPECT_EQ(box->frame(), gfx::Rect(40, 40, screen->contentView()->bounds().width() - 80,
                                    AdviceViewController::kBoxHeightWithKeyboard));
  EXPECT_EQ(screen->textBackGoundView()->frame(), box->frame());
  ASSERT_TRUE(driver->typeText("  "));
  settle();
  auto shrunk = renderScreen("feedback-typing");
  ASSERT_TRUE(shrunk);
  const gfx::Rect send = screen->sendBtn()->convertRectToView(screen->sendBtn()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shrunk, send, 0xf0, 0x8c, 0x1e, 40)) << "the orange send button";
  const gfx::Rect boxOnScreen = box->convertRectToView(box->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*shrunk, gfx::Rect(boxOnScreen.maxX() - 4, boxOnScreen.y() + 20, 4, 40), 0xbf, 0xc6, 0xcc, 24))
      << "the input box's frame runs along the whole box";
  driver->tap(gfx::Point(send.minX() - 20, send.maxY() + 30));
  settle();
  EXPECT_FALSE(box->isFirstResponder());
  EXPECT_EQ(box->frame().height(), AdviceViewController::kBoxHeight);

  // The server refuses once: the toast, and the text stays for another try.
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/support",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::json("{\"status\":\"1\"}");
                         }, false);
  tap(box);
  ASSERT_TRUE(driver->typeText("食堂的饭很好吃"));
  EXPECT_FALSE(driver->pressReturn()) << "Return sends and enters nothing";
  ASSERT_TRUE(waitFor([&] { return toasted("发送失败!"); }));
  EXPECT_EQ(box->text(), "  食堂的饭很好吃") << "Return sends and adds no newline";
  EXPECT_EQ(app.navigation()->topViewController(), screen);

  // Blanks count as text: a guest's feedback goes out with its record.
  core.server().clearRoutes();
  tap(screen->sendBtn());
  ASSERT_TRUE(waitFor([&] { return toasted("发送建议成功!"); }));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  auto sent = support();
  ASSERT_EQ(sent.size(), 2u);
  const std::string text = sentText(sent.back());
  for (const char* piece : {"\"name\":\"游客\"", "\"uid\":\"0\"", "\"desc\":\"  食堂的饭很好吃\"", "\"env\":\"ipone\"",
                            "\"utime\":\"1400000"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
}

TEST_F(LoginScreensTest, TheAboutAndTermsPagesShowWhatShipsWithTheApp) {
  auto about = pushScreen<AboutViewController>();
  std::vector<std::string> texts;
  std::function<void(const ui::View&)> collect = [&](const ui::View& v) {
    if (auto label = dynamic_cast<const ui::Label*>(&v)) texts.push_back(label->text());
    for (const auto& child : v.subviews()) collect(*child);
  };
  collect(*about->view());
  for (const char* wanted : {"关于四方校园", "四方校园", "3.2.0版", AboutViewController::kDescription})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
  EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                         [](const std::string& t) { return t.find("Copyright") != std::string::npos; }),
            texts.end())
      << "the maker's notice";
  auto page = renderScreen("about-screen");
  ASSERT_TRUE(page);
  EXPECT_TRUE(hasInk(*page, about->contentView()->convertRectToView(gfx::Rect(135, 40, 50, 50), nullptr), 0x2f, 0x8f,
                     0xcf, 30))
      << "the icon is drawn";
  // The agreement the page names is there behind its line: a finger on it opens the terms page.
  const ui::Button* agreement = nullptr;
  std::function<void(const ui::View&)> findLine = [&](const ui::View& v) {
    auto button = dynamic_cast<const ui::Button*>(&v);
    if (button && button->titleForState(ui::kControlStateNormal) == AboutViewController::kAgreementLine) agreement = button;
    for (const auto& child : v.subviews()) findLine(*child);
  };
  findLine(*about->view());
  ASSERT_TRUE(agreement) << "the agreement's line";
  EXPECT_NE(std::string(AboutViewController::kAgreementLine).find("塔柏软件用户协议"), std::string::npos);
  ASSERT_TRUE(driver->tap(*agreement));
  settle(1.0);
  EXPECT_TRUE(std::dynamic_pointer_cast<ItemPrivateController>(app.navigation()->topViewController()))
      << "the terms page";
  app.navigation()->popToRootViewControllerAnimated(false);
  settle(1.0);

  // The terms page: the file inside the app, never the network.
  auto terms = pushScreen<ItemPrivateController>();
  auto web = std::dynamic_pointer_cast<TabrinWebView>(terms->currentWebView());
  ASSERT_TRUE(web);
  // The agreement's text is the page: no URL is loaded (a file's least of all), and the page
  // reaches no bridge (the engine's drawing of it: tests/UI/EnginePages_test.cpp).
  EXPECT_TRUE(web->headlessEngine()->loads().empty());
  EXPECT_NE(web->headlessEngine()->lastHTML().find("用户协议"), std::string::npos);
  EXPECT_TRUE(web->restrictToWebSchemes());
  EXPECT_TRUE(web->scalesPageToFit());
  renderScreen("terms-page");
}

TEST_F(LoginScreensTest, TheUniversityRoadPicksTheSchoolFromTheSearch) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  const std::string password = "Uni-Secret-4";
  registerUpToStepTwo(login, "13912340001", password);
  auto card = login->newLoginView();
  tap(card->choiceButton(NewLoginView::kMaleTag));
  tap(card->choiceButton(NewLoginView::kCollegeTag));
  tap(card->schoolBtn());
  auto nav = app.root->loginNaviController();
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "SearchSchoolController"; }));
  auto search = std::dynamic_pointer_cast<SearchSchoolController>(nav->topViewController());
  ASSERT_TRUE(search);
  EXPECT_EQ(search->title(), "选择学校");
  type(search->searchField(), "大学");
  std::shared_ptr<ui::Button> tile;
  ASSERT_TRUE(waitFor([&] {
    tile = search->makeTopRankViewForIndex(0);
    return !tile->titleForState(ui::kControlStateNormal).empty();
  }));
  const std::string school = tile->titleForState(ui::kControlStateNormal);
  search->SelectTheData(*tile);
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(card->schoolLabel()->text(), school);
  EXPECT_EQ(login->collegeStr(), school);

  tap(card->registerNowBtn());
  ASSERT_TRUE(waitFor([&] { return card->viewType() == NewLoginView::kTypeRegisterSuccess; }));
  bool found = false;
  for (const auto& r : core.server().requests())
    if (r.method == "POST" && r.path.find("/campus/student") != std::string::npos) {
      const std::string sent = sentText(r);
      found = sent.find(school) != std::string::npos && sent.find("gender\\\":\\\"1") != std::string::npos;
    }
  EXPECT_TRUE(found) << "the profile carries the searched school and the gender";
  settle(1.5);
  closeCoverTip();
  tap(card->experienceBtn());
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  expectNowhere(password);
}

TEST_F(LoginScreensTest, TheProfileCompletionPageKeepsTheHomeTownApartFromTheSchool) {
  logInSample();
  watch->seen.clear();
  // A feature that needs the school data names the screen the page lies over.
  Global::sendMessageToControllers(kTaskMsgShowRegistration, 0, base::Value(app.navigation()->topViewController()));
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() != nullptr; }));
  settle(1.0);
  auto nav = app.root->loginNaviController();
  auto login = std::dynamic_pointer_cast<NewLoginController>(nav->viewControllers().front());
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  ASSERT_EQ(card->viewType(), NewLoginView::kTypeImprove);
  ASSERT_TRUE(card->infoTableView());
  EXPECT_EQ(card->frame().height(), 400);
  auto row = [&](std::size_t section) {
    return card->infoTableView()->cellForRowAtIndexPath(ui::IndexPath{section, 0});
  };
  ASSERT_TRUE(row(3));
  EXPECT_EQ(row(0)->textLabel()->text(), "我的学校");

  // Department and year wait for a school kind; the home town does not.
  tap(row(1));
  tap(row(2));
  EXPECT_EQ(nav->topViewController(), login);

  // Home town: a province with cities, then the city.
  tap(row(3));
  pick("江苏");
  EXPECT_EQ(nav->topViewController()->title(), "家乡省市");
  pick("南京");
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(row(3)->detailTextLabel()->text(), "江苏 南京");

  // School: the kind from the alert, then a province-level city and its high schools.
  tap(row(0));
  auto alert = card->schoolKindAlert();
  ASSERT_TRUE(alert);
  settle(0.5);
  auto high = alert->tableView().cellForRowAtIndexPath(ui::IndexPath{0, 1});
  ASSERT_TRUE(high);
  EXPECT_EQ(high->textLabel()->text(), "高中");
  // The alert lies in a window of its own: a finger on that window.
  ui::Window* alertWindow = high->window();
  ASSERT_TRUE(alertWindow);
  auto alertWindowRef = std::static_pointer_cast<ui::Window>(alertWindow->shared_from_this());
  ui::TouchDriver alertFinger(alertWindowRef);
  ASSERT_TRUE(alertFinger.tap(*high));
  settle();
  pick("北京");
  pick("北京演示中学");
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(row(0)->detailTextLabel()->text(), "北京演示中学");

  // Department (of the chosen school) and year.
  tap(row(1));
  pick("高三(1)班");
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(row(1)->detailTextLabel()->text(), "高三(1)班");
  tap(row(2));
  pick("2013");
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(row(2)->detailTextLabel()->text(), "2013年");
  settle(1.0);
  auto page = renderScreen("profile-completion");
  ASSERT_TRUE(page);
  const gfx::Rect done = card->doneBtn()->convertRectToView(card->doneBtn()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*page, done, 0x0e, 0x7c, 0x8c, 30)) << "the cyan 确定";

  // The choices go out as the own profile; the birth place is the home town, not the school's.
  tap(card->doneBtn());
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; }));
  std::vector<demo::RecordedRequest> puts;
  for (const auto& r : core.server().requests())
    if (r.method == "PUT" && r.path == "/" + sample.userId + "/campus/student") puts.push_back(r);
  ASSERT_EQ(puts.size(), 1u);
  const std::string sent = sentText(puts[0]);
  // The profile travels as JSON text inside the body (quotes escaped). The core keeps departments
  // for universities only, so the high school's class stays out of it.
  for (const char* piece : {R"(birth_province\":\"江苏)", R"(birth_city\":\"南京)", R"(school_name\":\"北京演示中学)",
                            R"(type\":\"3)", R"(year\":\"2013)"})
    EXPECT_NE(sent.find(piece), std::string::npos) << piece << " in " << sent;
  EXPECT_EQ(sent.find(R"(birth_province\":\"北京)"), std::string::npos) << "the school's province is no birth place";
}

TEST_F(LoginScreensTest, ARegistrationBySmsFromThePhoneFillsStepOneWithTheNumberAndCode) {
  // The carrier: the phone's SMS goes out through the "sms" handler; the server's poll finds it.
  const std::string phone = "13912340077";
  std::string delivered;
  ui::Application::sharedApplication().registerURLHandler("sms", [&](const std::string& url) {
    delivered = url;
    return true;
  });
  core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/user/code",
                         [&](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                           const std::string text = r.queryValue("code") + "%2F" + r.queryValue("id") + "%2Fcampus%2F";
                           if (delivered.find(text) == std::string::npos)
                             return demo::DemoReply::json(R"({"status":"0","user":{}})");
                           return demo::DemoReply::json(std::string(R"({"status":"0","user":{"mobile":")") + phone +
                                                        R"(","code":"246810","name":""}})");
                         }, false);

  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  ASSERT_NO_FATAL_FAILURE(askForCode(card, "13912340066"));
  core.task().fastForwardBy(61.0);
  ASSERT_FALSE(card->sendMsgBtn()->isHidden());

  // Cancelled in the composer.
  tap(card->sendMsgBtn());
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  EXPECT_EQ(dismissAlert("确定"), "此处发送信息,运营商可能会收取相关费用");
  auto composer = composerOf(login);
  ASSERT_TRUE(composer);
  const std::string code = login->randomCode();
  EXPECT_EQ(composer->recipients(), std::vector<std::string>{"10690000246"});
  EXPECT_EQ(composer->body(), code + "/p1/campus/");
  tap(std::shared_ptr<ui::View>(composer, &composer->cancelButton()));
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "亲,注册取消了!");
  EXPECT_TRUE(login->canDisappear());
  ASSERT_TRUE(waitFor([&] { return composerOf(login) == nullptr; }));
  auto mobiles = requestsTo("/user/mobile");
  ASSERT_EQ(mobiles.size(), 1u);
  EXPECT_EQ(base::Json::parse(mobiles[0].body)["code"].stringValue(), code);

  // Sent: polled every 2 s until the server matched the text; step one is filled.
  settle(2.0);
  tap(card->sendMsgBtn());
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  dismissAlert("确定");
  composer = composerOf(login);
  ASSERT_TRUE(composer);
  tap(std::shared_ptr<ui::View>(composer, &composer->sendButton()));
  EXPECT_FALSE(login->canDisappear());
  ASSERT_TRUE(waitFor([&] { return card->phoneForRegisterField()->text() == phone; }));
  EXPECT_EQ(card->validCodeFieldForRegister()->text(), demo::DemoServer::kSmsCode);
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "亲,请输入用户名与密码完成注册");
  EXPECT_EQ(login->user()["mobile"].stringValue(), phone);
  const auto polls = requestsTo("/user/code");
  ASSERT_GE(polls.size(), 1u);
  EXPECT_EQ(polls.back().queryValue("id"), "p2");
  EXPECT_EQ(polls.back().queryValue("code"), login->randomCode());
  const std::size_t pollCount = polls.size();
  settle(10.0);
  EXPECT_EQ(requestsTo("/user/code").size(), pollCount) << "the timer stopped";
}

TEST_F(LoginScreensTest, ASmsRegistrationGivesUpAfterFiftyPollsOrWithoutAComposer) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto card = login->newLoginView();
  ASSERT_NO_FATAL_FAILURE(askForCode(card, "13912340055"));
  core.task().fastForwardBy(61.0);

  // No "sms" handler: the device cannot send texts.
  tap(card->sendMsgBtn());
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  dismissAlert("确定");
  EXPECT_EQ(login->progressHUB()->detailsLabelText(), "亲,注册失败!T^T");
  EXPECT_EQ(composerOf(login), nullptr);
  settle(2.0);

  // With a handler but no text ever arriving: 50 polls, then "注册失败".
  ui::Application::sharedApplication().registerURLHandler("sms", [](const std::string&) { return true; });
  tap(card->sendMsgBtn());
  ASSERT_TRUE(waitFor([&] { return ui::AlertPresenter::currentAlert() != nullptr; }));
  dismissAlert("确定");
  auto composer = composerOf(login);
  ASSERT_TRUE(composer);
  tap(std::shared_ptr<ui::View>(composer, &composer->sendButton()));
  ASSERT_TRUE(waitFor([&] { return login->progressHUB()->detailsLabelText() == "注册失败"; }));
  EXPECT_EQ(NewLoginController::maxRequest(), 51);
  EXPECT_EQ(requestsTo("/user/code").size(), 50u);
  EXPECT_TRUE(login->canDisappear());
  settle(10.0);
  EXPECT_EQ(requestsTo("/user/code").size(), 50u);
}

}  // namespace
}  // namespace login_screens_test

