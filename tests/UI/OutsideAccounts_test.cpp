// Outside accounts (QQ, Sina Weibo, Renren) against the demo server's stand-ins of those
// services: the reading of their redirects and replies; a login through the in-app sign-in
// page with each service, driven by a finger on the login screen and by the form of the
// service's page; a refused or cancelled authorisation; the root's follow-up of an
// authorisation nobody asked for; binding an outside account from the binding screen; and the
// session's manager reading the stored authorisation back after a log-out. Tokens live only in
// the secure store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Login/NewLoginController.h"
#include "UI/Login/NewLoginView.h"
#include "UI/Settings/AccountBindController.h"
#include "UI/Settings/ThirdPartyBindView.h"
#include "UI/Weibo/Controllers/Renren.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "UI/Weibo/Controllers/TencentEngine.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Models/ThirdPartyProfile.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/OutsideSignInPage.h"
#include "tests/support/SecretScan.h"

namespace outside_accounts_test {
namespace {

using controls_test::renderScreen;

// ---- the services' redirects and replies ----

TEST(OutsideRepliesTest, RedirectParametersAreReadByTheirWholeName) {
  struct Case {
    const char* url;
    const char* name;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"https://h/cb?error=access_denied&error_code=21330", "code", std::nullopt},
      {"https://h/cb?error_code=21330&code=abc", "code", "abc"},
      {"https://h/cb?code=a%20b+c&x=1", "code", "a b c"},
      {"https://h/cb#access_token=T1&expires_in=3600", "expires_in", "3600"},
      {"https://h/cb#access_token=&expires_in=3600", "access_token", ""},
      {"https://h/cb", "code", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WeiboAuthorizeController::paramValue(c.url, c.name), c.value) << c.url;

  // The fragment wins over the query; only pairs of exactly two parts count.
  const base::Value params = WeiboAuthorizeController::fragmentOrQueryParams("https://h/cb?q=1#a=1&b&c=2=3&d=%E4%BA%BA");
  EXPECT_EQ(params.count(), 2u);
  EXPECT_EQ(params["a"].stringValue(), "1");
  EXPECT_EQ(params["d"].stringValue(), "人");
  EXPECT_EQ(WeiboAuthorizeController::fragmentOrQueryParams("https://h/cb?q=1")["q"].stringValue(), "1");
}

TEST(OutsideRepliesTest, TheRedirectPageIsHttpsOrThisMachinesLoopbackNeverPlainHttpElsewhere) {
  const std::string api = base::Settings::getString("api_base");
  const std::string fallback = api + "/outside/callback.html";
  const struct {
    const char* setting;
    std::string page;
  } cases[] = {
      {"", fallback},
      {"https://pages.example/cb", "https://pages.example/cb"},
      {"http://127.0.0.1:8123/", "http://127.0.0.1:8123/"},
      {"http://localhost:8123/cb", "http://localhost:8123/cb"},
      {"http://pages.example/cb", fallback},
      {"http://127.0.0.1.pages.example/cb", fallback},
      {"ftp://pages.example/cb", fallback},
      {"not an address", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    base::Settings::set("outside_redirect_page", base::Value(std::string(c.setting)));
    EXPECT_EQ(WeiboEngine::redirectPage(), c.page);
  }
  base::Settings::set("outside_redirect_page", base::Value());
  EXPECT_EQ(fallback.rfind("https://", 0), 0u);
}

TEST(OutsideRepliesTest, LifetimesBecomeAnExpiryAndMillisecondsText) {
  struct Case {
    base::Value seconds;
    std::optional<double> expiration;
    const char* millis;
  };
  const double now = 1400000000;
  const Case cases[] = {
      {base::Value(3600), now + 3600, "3600000"},
      {base::Value("7776000"), now + 7776000, "7776000000"},
      {base::Value(0), WeiboEngine::kDistantFuture, "2147483647000"},
      {base::Value("soon"), WeiboEngine::kDistantFuture, "2147483647000"},
      {base::Value(), std::nullopt, "0"},
  };
  for (const auto& c : cases) {
    const WeiboEngine::Lifetime lifetime = WeiboEngine::lifetimeFrom(c.seconds, now);
    EXPECT_EQ(lifetime.expiration, c.expiration) << c.seconds.description();
    EXPECT_EQ(lifetime.millis, c.millis) << c.seconds.description();
  }
  // QQ: a 90-day lifetime passes 32 bits in milliseconds; no lifetime is an expired token.
  auto qq = base::make<TencentEngine>();
  qq->saveAccessTokenInfo(TencentEngine::createDicforAccesstoken("access_token=T&expires_in=7776000&state=s&bare"), now);
  EXPECT_EQ(qq->accessToken(), "T");
  EXPECT_EQ(qq->expiresTime(), "7776000000");
  qq->saveAccessTokenInfo(base::Value::dictionary({{"errorCode", 1}, {"access_token", "X"}}), now);
  EXPECT_EQ(qq->accessToken(), "T") << "an error reply is ignored";
  EXPECT_FALSE(qq->isAuthValid()) << "no open id yet";
}

TEST(OutsideRepliesTest, ProfilesTakeNameGenderAndPictureFromEachServicesShape) {
  struct Case {
    const char* service;
    const char* reply;
    int gender;
  };
  const Case cases[] = {
      {"sina", R"({"name":"甲","gender":"m","avatar_large":"http://p/a"})", ThirdPartyProfile::kGenderMale},
      {"sina", R"({"name":"甲","gender":"f","avatar_large":"http://p/a"})", ThirdPartyProfile::kGenderFemale},
      {"sina", R"({"name":"甲","gender":"n","avatar_large":"http://p/a"})", ThirdPartyProfile::kGenderUnknown},
      {"qq", R"({"ret":0,"nickname":"甲","gender":"女","figureurl_qq_2":"http://p/a"})", ThirdPartyProfile::kGenderFemale},
      {"qq", R"({"ret":0,"nickname":"甲","figureurl_qq_2":"http://p/a"})", ThirdPartyProfile::kGenderMale},
      {"renren", R"([{"name":"甲","sex":0,"headurl":"http://p/a"}])", ThirdPartyProfile::kGenderFemale},
      {"renren", R"([{"name":"甲","sex":"1","headurl":"http://p/a"}])", ThirdPartyProfile::kGenderMale},
      {"renren", R"([{"name":"甲","headurl":"http://p/a"}])", ThirdPartyProfile::kGenderUnknown},
  };
  for (const auto& c : cases) {
    const base::Value reply = base::Json::parse(c.reply);
    const std::string service = c.service;
    auto profile = service == "sina" ? SinaWeibo::profileFromUser(reply)
                   : service == "qq" ? TencentEngine::profileFromUserInfo(reply)
                                     : Renren::profileFromUsers(reply);
    ASSERT_TRUE(profile) << c.reply;
    EXPECT_EQ(profile->name, "甲") << c.reply;
    EXPECT_EQ(profile->avatar, "http://p/a") << c.reply;
    EXPECT_EQ(profile->gender, c.gender) << c.reply;
  }
  // Replies that are no profile: the service's errors, an empty user list.
  EXPECT_FALSE(SinaWeibo::profileFromUser(base::Json::parse(R"({"error_code":21332})")));
  EXPECT_FALSE(TencentEngine::profileFromUserInfo(base::Json::parse(R"({"ret":100016,"msg":"bad"})")));
  EXPECT_FALSE(Renren::profileFromUsers(base::Json::parse("[]")));
  EXPECT_FALSE(Renren::profileFromUsers(base::Json::parse(R"({"error_code":104})")));

  // QQ's open id comes wrapped in a script callback.
  EXPECT_EQ(TencentEngine::openIdReply("callback( {\"openid\":\"O1\"} );\n")["openid"].stringValue(), "O1");
  EXPECT_TRUE(TencentEngine::openIdReply("callback( );").isNil());
  // A Sina Weibo token reply without a user id changes nothing.
  auto sina = base::make<SinaWeibo>();
  EXPECT_FALSE(sina->logInDidFinishWithAuthInfo(base::Json::parse(R"({"access_token":"T","remind_in":"60"})"), 0));
  EXPECT_TRUE(sina->accessToken().empty());
}

// ---- against the demo server ----

class OutsideAccountsTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    base::Value keys = base::Value::dictionary({{"qq_app_id", "100378245"},
                                                {"sina_weibo_app_key", "204637789"},
                                                {"sina_weibo_app_secret", "6c1f0e8d2b9a47e3a5d8c0f7b2e41a96"},
                                                {"renren_app_id", "183467"},
                                                {"renren_app_key", "9e3b7a21c4d85f60a1e2b3c4d5f60718"},
                                                {"renren_auth_ua", "18da8a828a2f0b6a8bb07d7eac1b0a3e"}});
    base::Settings::set("keys", keys);
  }
  void TearDown() override {
    DemoAppTest::TearDown();
    base::Settings::set("keys", base::Value());
  }

  std::shared_ptr<NewLoginController> openLogin() {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value());
    EXPECT_TRUE(waitFor([&] { return app.root->loginNaviController() != nullptr; }));
    settle();
    auto nav = app.root->loginNaviController();
    return nav ? std::dynamic_pointer_cast<NewLoginController>(nav->viewControllers().front()) : nullptr;
  }
  // The entry card's outside-account panel, then the service's button.
  void tapServiceButton(NewLoginController& login, int kind) {
    auto card = login.newLoginView();
    if (card->thirdLoginView()->alpha() < 1) tap(*card->loginTypeBtn());
    for (const auto& button : card->thirdLoginView()->subviews()) {
      if (button->tag() == kind) {
        tap(*button);
        return;
      }
    }
    ADD_FAILURE() << "no button " << kind;
  }
  // The sign-in page on top of `nav`, once it is there.
  std::shared_ptr<WeiboAuthorizeController> signInPage(const std::shared_ptr<ui::NavigationController>& nav) {
    std::shared_ptr<WeiboAuthorizeController> page;
    EXPECT_TRUE(waitFor([&] {
      page = nav ? std::dynamic_pointer_cast<WeiboAuthorizeController>(nav->topViewController()) : nullptr;
      return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
    }));
    settle();
    return page;
  }
  outsidetest::SignInOutcome signIn(WeiboAuthorizeController& page, const std::string& user,
                                    const std::string& password, const std::string& action = "grant",
                                    const std::string& shownPage = "") {
    auto outcome =
        outsidetest::submitSignIn(*page.currentWebView(), {{"u", user}, {"p", password}}, action, shownPage);
    settle();
    return outcome;
  }
  // "name:password" of a request's Basic credentials.
  static std::string credentialsOf(const demo::RecordedRequest& request) {
    const std::string header = request.header("Authorization");
    auto decoded = base::Crypto::base64Decode(header.substr(header.find(' ') + 1));
    return decoded ? std::string(decoded->begin(), decoded->end()) : std::string();
  }

  secretscan::LogCapture log;
};

struct ServiceCase {
  int kind;
  const char* user;
  const char* password;
  const char* accountKey;
  const char* userId;
  const char* storageKey;
  const char* expiresTime;
  const char* title;
};

class OutsideLoginTest : public OutsideAccountsTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(OutsideLoginTest, TheSignInPageLogsTheAccountInWithItsTokenAndStoresItOnlyInTheSecureStore) {
  const ServiceCase& c = GetParam();
  auto login = openLogin();
  ASSERT_TRUE(login);
  tapServiceButton(*login, c.kind);
  auto page = signInPage(app.root->loginNaviController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->tabrinNavigationItem()->title(), c.title);
  auto shot = renderScreen(std::string("outside-authorise-") + c.storageKey);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(controls_test::probe(*shot, 100, 40).near(0x30, 0x70, 0xb0, 40)) << "the blue bar of the title";
  EXPECT_TRUE(controls_test::probe(*shot, 160, 300).near(0xf4, 0xf4, 0xf4, 12)) << "the page's panel";
  const std::string loaded = page->currentWebView()->headlessEngine()->loads().back().url;
  EXPECT_EQ(loaded.rfind(core.server().apiBase() + "/outside/", 0), 0u) << loaded;

  // A wrong password shows the service's page again; the right one logs in.
  auto wrong = signIn(*page, c.user, "not-the-password");
  EXPECT_TRUE(wrong.location.empty());
  EXPECT_EQ(wrong.status, 200);
  EXPECT_NE(wrong.shown.find("帐号或密码错误"), std::string::npos);
  EXPECT_TRUE(requestsTo("/campus/login").empty());
  auto granted = signIn(*page, c.user, c.password, "grant", wrong.shown);
  EXPECT_EQ(granted.status, 302);
  // The code or token comes back over HTTPS only, to the redirect page, with the attempt's
  // state; the page is never loaded, nor handed to a browser.
  const std::string redirect = WeiboEngine::redirectPage();
  EXPECT_EQ(redirect.rfind("https://", 0), 0u) << redirect;
  EXPECT_EQ(granted.location.rfind(redirect, 0), 0u) << granted.location;
  EXPECT_NE(granted.location.find("state="), std::string::npos) << granted.location;
  for (const auto& load : page->currentWebView()->headlessEngine()->loads())
    EXPECT_NE(load.url.rfind(redirect, 0), 0u) << "the redirect was loaded: " << load.url;
  for (const auto& opened : ui::Application::sharedApplication().openedURLs())
    EXPECT_NE(opened.url.rfind(redirect, 0), 0u) << "handed on: " << opened.url;
  EXPECT_TRUE(requestsTo("/outside/callback.html").empty());
  ASSERT_TRUE(waitFor([&] { return login->didLoginSucceed(); }));
  ASSERT_TRUE(waitFor([&] { return app.root->loginNaviController() == nullptr; })) << "the login closed";
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserID(), c.userId);
  EXPECT_NE(app.navigation()->topViewController(), page) << "the page is gone";

  const auto logins = requestsTo("/campus/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].queryValue("expires_time"), c.expiresTime);
  EXPECT_EQ(logins[0].user, c.userId);
  const std::string credentials = credentialsOf(logins[0]);
  const std::string key = std::string(c.accountKey) + ":";
  ASSERT_EQ(credentials.rfind(key, 0), 0u) << credentials;
  const std::string token = credentials.substr(key.size());
  ASSERT_FALSE(token.empty());
  auto account = DMAccount::currentAccount();
  ASSERT_TRUE(account);
  EXPECT_EQ(account->accountType, c.kind);

  // The authorisation is the user's, in the secure store only.
  const auto stored = DMAccount::keyChain()->password(c.storageKey, c.userId);
  ASSERT_TRUE(stored);
  EXPECT_EQ(base::Json::parse(*stored)["accessToken"].stringValue(), token);
  settle(2.0);
  EXPECT_EQ(secretscan::placesHolding(token, log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Services, OutsideLoginTest,
    ::testing::Values(ServiceCase{1, "10002", "qq-pear-22", "01_5550002", "20002", "weibo.tencent", "7776000000", "腾讯授权"},
                      ServiceCase{2, "fig@demo.example", "sina-fig-44", "02_5550004", "20004", "weibo.sina",
                                  "157679999000", "新浪授权"},
                      ServiceCase{3, "rr-pear", "rr-pear-22", "03_5550012", "20002", "weibo.renren", "2592000000",
                                  "人人授权"}),
    [](const ::testing::TestParamInfo<ServiceCase>& p) { return std::string(p.param.storageKey + 6); });

TEST_F(OutsideAccountsTest, ACancelledOrFailedAuthorisationLogsNothingIn) {
  // QQ: the user cancels on the page; it closes and nothing is sent.
  auto login = openLogin();
  ASSERT_TRUE(login);
  tapServiceButton(*login, 1);
  auto nav = app.root->loginNaviController();
  auto page = signInPage(nav);
  ASSERT_TRUE(page);
  auto cancelled = signIn(*page, "", "", "cancel");
  EXPECT_NE(cancelled.location.find("usercancel=1"), std::string::npos);
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_FALSE(login->progressHUB()->isShowing());

  // Sina Weibo: a refusal on the page is a cancel; a code the service does not take fails
  // with its toast, and the page stays for another try.
  tapServiceButton(*login, 2);
  page = signInPage(nav);
  ASSERT_TRUE(page);
  auto refused = signIn(*page, "", "", "cancel");
  EXPECT_NE(refused.location.find("error_code=21330"), std::string::npos);
  settle();
  EXPECT_FALSE(toasted("新浪微博登录失败！"));
  EXPECT_EQ(nav->topViewController(), page);
  EXPECT_FALSE(page->currentWebView()->headlessEngine()->navigate(
      WeiboEngine::redirectPage() + "?code=not-issued", ui::WebNavigationType::FormSubmitted))
      << "the redirect page itself is never loaded";
  ASSERT_TRUE(waitFor([&] { return toasted("新浪微博登录失败！"); }));
  EXPECT_EQ(nav->topViewController(), page);
  EXPECT_TRUE(requestsTo("/campus/login").empty());
  EXPECT_FALSE(login->didLoginSucceed());
}

// A token is taken only as the service's answer to this attempt: from the redirect page with
// the attempt's own state, with a lifetime and an open id (QQ), with the session's secret and
// key (Renren). Anything else fails the sign-in and leaves the engine as it was.
TEST_F(OutsideAccountsTest, AForgedOrIncompleteAuthorisationStoresNothing) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto nav = app.root->loginNaviController();
  auto qq = static_cast<TencentEngine*>(WeiboManager::current()->engineForType(TencentEngine::kWeiboType));
  ASSERT_TRUE(qq);
  auto meRequests = [&] {
    std::size_t n = 0;
    for (const auto& r : core.server().requests()) n += r.path.find("/oauth2.0/me") != std::string::npos;
    return n;
  };
  const std::string redirect = WeiboEngine::redirectPage();

  tapServiceButton(*login, 1);
  auto page = signInPage(nav);
  ASSERT_TRUE(page);
  const std::string firstState = qq->pendingState();
  ASSERT_EQ(firstState.size(), 32u);
  auto engine = page->currentWebView()->headlessEngine();
  // A token in another page's address is not the service's answer: the page goes on.
  EXPECT_TRUE(engine->navigate("https://elsewhere.example/p#access_token=T&expires_in=60&state=" + firstState,
                               ui::WebNavigationType::LinkClicked));
  EXPECT_EQ(nav->topViewController(), page);
  // The redirect page with another state fails the attempt and closes the page.
  EXPECT_FALSE(engine->navigate(redirect + "#access_token=T&expires_in=60&state=tabrincampus",
                                ui::WebNavigationType::Other));
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  EXPECT_EQ(meRequests(), 0u);

  // A new attempt has a new state; with it, a token without a lifetime, and then one whose
  // open id the service does not give, both fail.
  for (const char* fragment : {"#access_token=never-issued&state=", "#access_token=never-issued&expires_in=60&state="}) {
    tapServiceButton(*login, 1);
    page = signInPage(nav);
    ASSERT_TRUE(page);
    const std::string state = qq->pendingState();
    EXPECT_NE(state, firstState);
    page->currentWebView()->headlessEngine()->navigate(redirect + fragment + state, ui::WebNavigationType::Other);
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
    settle();
  }
  EXPECT_EQ(meRequests(), 1u) << "only the token with a lifetime was checked";
  EXPECT_TRUE(qq->accessToken().empty());
  EXPECT_FALSE(qq->isAuthValid());

  // Renren: a token elsewhere, or at the redirect page without the attempt's state, is not
  // the service's answer; one the service gives no session for is not kept.
  auto renren = WeiboManager::current()->engineForType(Renren::kWeiboType);
  ASSERT_TRUE(renren);
  auto sessionRequests = [&] {
    std::size_t n = 0;
    for (const auto& r : core.server().requests()) n += r.path.find("/renren_api/session_key") != std::string::npos;
    return n;
  };
  const struct {
    const char* what;
    std::string url;
    ui::WebNavigationType type;
    bool closes;
  } renrenCases[] = {
      {"another page", "https://elsewhere.example/p#access_token=T&expires_in=60&state=", ui::WebNavigationType::FormSubmitted,
       false},
      {"no state", redirect + "#access_token=T&expires_in=60", ui::WebNavigationType::FormSubmitted, true},
      {"another state", redirect + "#access_token=T&expires_in=60&state=tabrincampus", ui::WebNavigationType::Other, true},
  };
  for (const auto& c : renrenCases) {
    SCOPED_TRACE(c.what);
    tapServiceButton(*login, 3);
    page = signInPage(nav);
    ASSERT_TRUE(page);
    ASSERT_EQ(renren->pendingState().size(), 32u);
    const bool loaded = page->currentWebView()->headlessEngine()->navigate(c.url + (c.closes ? "" : renren->pendingState()), c.type);
    EXPECT_EQ(loaded, !c.closes);
    if (c.closes) {
      ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
    } else {
      settle();
      EXPECT_EQ(nav->topViewController(), page) << "the page goes on";
      nav->popViewControllerAnimated(false);
      ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
    }
    settle();
  }
  EXPECT_EQ(sessionRequests(), 0u);
  tapServiceButton(*login, 3);
  page = signInPage(nav);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->currentWebView()->headlessEngine()->navigate(
      redirect + "#access_token=never-issued&expires_in=60&state=" + renren->pendingState(),
      ui::WebNavigationType::FormSubmitted));
  ASSERT_TRUE(waitFor([&] { return nav->topViewController() == login; }));
  ASSERT_TRUE(waitFor([&] { return sessionRequests() == 1u; })) << "the token with its state was checked";
  settle(1.0);
  EXPECT_TRUE(renren->accessToken().empty());
  EXPECT_FALSE(renren->isAuthValid());
  EXPECT_TRUE(requestsTo("/campus/login").empty());
  EXPECT_FALSE(login->didLoginSucceed());
}

TEST_F(OutsideAccountsTest, AnOutsideProfileFillsTheNewProfileAndAsksForTheSchoolItLacks) {
  auto login = openLogin();
  ASSERT_TRUE(login);
  auto nav = app.root->loginNaviController();
  // No profile: the road ends with its toast.
  login->progressHUB()->show(false);
  Global::sendMessageToControllers(kTaskMsgOutsideProfile, 1, base::Value());
  ASSERT_TRUE(waitFor([&] { return toasted("获取第三方账号的用户信息失败"); }));
  EXPECT_FALSE(login->progressHUB()->isShowing());
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // A profile without a picture or school: name and gender are kept, the school is asked for.
  auto profile = base::make<ThirdPartyProfile>();
  profile->name = "演示同学乙";
  profile->gender = ThirdPartyProfile::kGenderFemale;
  Global::sendMessageToControllers(kTaskMsgOutsideProfile, 1, base::Value(std::static_pointer_cast<base::Object>(profile)));
  std::shared_ptr<NewLoginController> school;
  ASSERT_TRUE(waitFor([&] {
    school = std::dynamic_pointer_cast<NewLoginController>(nav->topViewController());
    return school && school != login;
  }));
  EXPECT_EQ(school->viewForType(), 8);
  EXPECT_TRUE(school->thirdPartyLogin());
  const base::Value basics = CampusSingleton::sharedInstance()->basicInfoDic();
  EXPECT_EQ(basics["basicInfStudentName"].stringValue(), "演示同学乙");
  EXPECT_EQ(basics["basicInfStudentSex"].stringValue(), "2");
  EXPECT_TRUE(requestsTo("/0/campus/student").empty()) << "nothing created before the school";
}

TEST_F(OutsideAccountsTest, TheRootLogsTheSignedInAccountInOnlyWithAnOutsideAccountItHasBound) {
  struct Case {
    const char* userId;
    const char* toast;
    std::size_t campusLogins;
  };
  const Case cases[] = {{"20001", "第三方账号授权失败~~", 0}, {"20002", "第三方账号授权成功~~", 1}};
  for (const auto& c : cases) {
    logIn(c.userId);
    core.server().clearRequests();
    Global::sendMessageToControllers(kTaskMsgOutsideAccountLinked, 1, base::Value());
    auto page = signInPage(app.navigation());
    ASSERT_TRUE(page) << c.userId;
    signIn(*page, "10002", "qq-pear-22");
    ASSERT_TRUE(waitFor([&] { return toasted(c.toast); })) << c.userId;
    EXPECT_EQ(requestsTo("/campus/login").size(), c.campusLogins) << c.userId;
    app.toasts.clear();
  }
}

TEST_F(OutsideAccountsTest, TheBindingScreenBindsAnAuthorisedAccountThatTheNextManagerReadsBack) {
  logIn("20001");
  auto bind = base::make<AccountBindController>();
  app.navigation()->pushViewController(bind, false);
  settle();
  auto firstManager = WeiboManager::current();
  tap(*bind->thirdPartyBindView()->bindBtn());  // the QQ tab comes first
  auto page = signInPage(app.navigation());
  ASSERT_TRUE(page);
  signIn(*page, "10009", "qq-kiwi-99");
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/campus/auth/bind").size() == 1; }));
  const base::Value body = base::Json::parse(requestsTo("/20001/campus/auth/bind")[0].body);
  EXPECT_EQ(body["account_name"].stringValue(), "01_5550009");
  EXPECT_EQ(body["expires_time"].stringValue(), "7776000000");
  const std::string token = body["password"].stringValue();
  ASSERT_FALSE(token.empty());
  ASSERT_TRUE(waitFor([&] { return bind->bindingAccount() == "01_5550009" && !bind->progressHUB()->isShowing(); }));

  // A logged-in user's authorisation was stored at once; after a log-out the next manager
  // reads it back (without the lifetime, which is not stored).
  CampusSingleton::sharedInstance()->reset();
  auto next = WeiboManager::current();
  ASSERT_TRUE(next);
  EXPECT_NE(next, firstManager);
  EXPECT_TRUE(next->isAuthValidForWeiboType(1));
  const base::Value info = next->thirdPartyAccountInfoForWeiboType(1);
  EXPECT_EQ(info["open_id"].stringValue(), "5550009");
  EXPECT_EQ(info["token"].stringValue(), token);
  EXPECT_TRUE(info["expires_time"].isNil());
  EXPECT_FALSE(next->isAuthValidForWeiboType(2));
  EXPECT_TRUE(next->thirdPartyAccountInfoForWeiboType(4).isNil());
  settle(2.0);
  EXPECT_EQ(secretscan::placesHolding(token, log), std::vector<std::string>{});
}

}  // namespace
}  // namespace outside_accounts_test
