// The root screen's own duties: the credits and real-name states in every server reply, the
// school-news tip, clicks from web pages (screens opened by class within their requirement
// masks), and the version check's alerts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "App/WebClickCommand.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/PropertyList.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/Version.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Common/Views/FloatingTip/FloatingTipData.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"
#include "tests/support/SecretScan.h"

namespace root_duties_test {
namespace {

using base::Value;

// Screens a page may open, one per requirement; each keeps the argument it was given.
class PageScreen : public BaseViewController {
 public:
  // Takes the argument as it comes, so a test can compare it whole. A screen opened without an
  // argument ends up with a default Value, which is what the rows that leave the argument out
  // expect.
  void initWithJS(const Value& argument) override { jsArgument = argument; }
  // The screen last put on a navigation (by the home, which claims the request to open it;
  // kept here, as the home may go with the main page the click popped away).
  void willMoveToParentViewController(ui::ViewController* parent) override {
    BaseViewController::willMoveToParentViewController(parent);
    // A null parent means the screen is being taken off its container; skipping it keeps the
    // record of the last push instead of wiping it. shared_from_this() needs the screen to be
    // owned by a shared_ptr already, and the downcast holds because the method belongs to
    // PageScreen itself.
    if (parent) lastPushed() = std::static_pointer_cast<PageScreen>(shared_from_this());
  }
  // One slot shared by all the page screens, whatever their class. It lives as long as the
  // process, so the tests reset it before each click; a screen left from an earlier click would
  // otherwise count as opened by the next one.
  static std::shared_ptr<PageScreen>& lastPushed() {
    static std::shared_ptr<PageScreen> screen;
    return screen;
  }
  Value jsArgument;
};
// The requirement mask is a template argument, so the screens below differ in their name and one
// number. In the click table, 0 opens for a user at once, 1 turns a guest away and 2 turns away a
// user whose school group is "0".
template <unsigned kNeeds>
class NeedsScreen : public PageScreen {
 public:
  unsigned needCondition() const override { return kNeeds; }
};
class PlainPageScreen : public NeedsScreen<0> {
  BASE_DECLARE_CLASS(PlainPageScreen)
};
class LoginPageScreen : public NeedsScreen<1> {
  BASE_DECLARE_CLASS(LoginPageScreen)
};
class SchoolPageScreen : public NeedsScreen<2> {
  BASE_DECLARE_CLASS(SchoolPageScreen)
};
class ReviewPageScreen : public NeedsScreen<8> {
  BASE_DECLARE_CLASS(ReviewPageScreen)
};
// Registration is what lets a page's command find the class by its name: module=PlainPageScreen
// opens this screen, while module=NoSuchScreen finds nothing and ends on the home page.
BASE_REGISTER_CLASS(PlainPageScreen, BaseViewController)
BASE_REGISTER_CLASS(LoginPageScreen, BaseViewController)
BASE_REGISTER_CLASS(SchoolPageScreen, BaseViewController)
BASE_REGISTER_CLASS(ReviewPageScreen, BaseViewController)

// A registered class that is no screen.
class NotAScreen : public base::Object {
  BASE_DECLARE_CLASS(NotAScreen)
};
// Registered, so the lookup by name succeeds, but with base::Object as its parent instead of
// BaseViewController. It shows that a found class is still checked for being a screen before it is
// opened.
BASE_REGISTER_CLASS(NotAScreen, base::Object)

class RootDutiesTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    watch = base::make<coretest::WatchScreen>();
    // The session gets the same object that the fixture keeps, so a test reads from credits
    // directly what the root has written into the session's credits.
    credits = base::make<DMCreditsInfo>();
    session()->setCreditInfo(credits);
  }
  void TearDown() override {
    // Released before the base fixture takes its own state apart, so that the test holds no screen
    // of its own by then.
    watch.reset();
    RootFixture::TearDown();
  }
  // Makes a reply that counts as coming from the engine. The mark of that is the URL under
  // kKeyURL: the credits row built by hand without it changes nothing.
  Value reply(std::initializer_list<std::pair<std::string_view, Value>> entries) {
    Value arg = Value::dictionary(entries);
    arg.set(UpLoadResource::kKeyURL, std::string(roottest::kApiBase) + "/20001/x");
    return arg;
  }
  // Fills in just the two fields these tests look at: the id, which is sent on when the notice is
  // marked read, and the message, which ends the tip's text.
  std::shared_ptr<DMNotice> notice(const std::string& id, const std::string& message) {
    auto n = base::make<DMNotice>();
    n->notice_id = id;
    n->message = message;
    return n;
  }
  // Lets the loop finish, then hands out the recorded message types in their order of arrival and
  // empties the record. Each call therefore reports what came since the last one, and some callers
  // want only the emptying.
  std::vector<int> broadcasts() {
    env.runUntilIdle();
    std::vector<int> out;
    for (const auto& seen : watch->seen) out.push_back(seen.type);
    watch->seen.clear();
    return out;
  }

  std::shared_ptr<coretest::WatchScreen> watch;
  std::shared_ptr<DMCreditsInfo> credits;
};

TEST_F(RootDutiesTest, EveryServerReplyUpdatesTheCreditsWithTheirToast) {
  // One count is a number and the other a string; both must come out the same way in the toast, as
  // +2鲜花 and +1人气.
  const Value commos = Value::dictionary({{"鲜花", 2}, {"人气", "1"}});
  // The rows build on each other, as the credits carry over: 120, 80, 81, then 90. The last three
  // rows expect that 90 again, which shows that their replies were not taken in, so a row cannot
  // be moved without changing its neighbours.
  struct Case {
    const char* what;
    int result;
    Value arg;
    int credits;
    std::vector<std::string> toasts;
  } cases[] = {
      {"gained, with more", 0, reply({{"all_credit", 120}, {"now_credit", 5}, {"commos", commos}}), 120,
       {"+5 +2鲜花 +1人气"}},
      {"lost", 0, reply({{"all_credit", "80"}, {"now_credit", -3}}), 80, {"-3"}},
      {"no change: no toast", 0, reply({{"all_credit", 81}, {"now_credit", 0}}), 81, {}},
      {"nested two deep", 0, reply({{"a", Value::dictionary({{"b", Value::dictionary({{"all_credit", 90}})}})}}), 90,
       {}},
      {"inside an array: not looked at", 0, reply({{"list", Value::array({Value::dictionary({{"all_credit", 1}})})}}),
       90, {}},
      {"a failed reply", 5, reply({{"all_credit", 2}, {"now_credit", 2}}), 90, {}},
      {"not from the engine", 0, Value::dictionary({{"all_credit", 3}, {"now_credit", 3}}), 90, {}},
  };
  for (const auto& c : cases) {
    // all_credit is the new total and now_credit the change that brought it about: 120 and 5 give
    // credits of 120 and a toast of +5. Emptying the list for each row makes an empty result mean
    // that this reply showed no toast.
    creditToasts.clear();
    root->PostProcessMessage(700999, c.result, c.arg);
    EXPECT_EQ(credits->currentCredits(), c.credits) << c.what;
    EXPECT_EQ(creditToasts, c.toasts) << c.what;
  }
}

// An entry's owner comes from user_id, publisher or friend. The second entry has both a publisher
// "2" and an id "99" and is stored under "2", so a plain id does not count when a publisher is
// there. Unlike the credits, states inside an array are found.
TEST_F(RootDutiesTest, RealNameStatesAreCollectedUnderTheirOwnersAndWrittenOnce) {
  // Starts from nothing, so the comparison with the expected dictionary covers just what this one
  // reply adds.
  session()->setRealNameDictionary(Value());
  const Value list = reply({{"list", Value::array({
                                         Value::dictionary({{"user_id", "1"}, {"verifyState", "2"}}),
                                         Value::dictionary({{"publisher", "2"}, {"id", "99"}, {"verifyState", "1"}}),
                                         Value::dictionary({{"verifyState", "2"}}),  // no owner: skipped
                                         Value("not a dictionary"),
                                     })},
                            {"friend", Value::dictionary({{"friend", "3"}, {"verifyState", "0"}})}});
  root->PostProcessMessage(700999, 0, list);
  // A state of "0" is kept like any other: the friend "3" is in the result with "0" instead of
  // being left out as if nothing were known.
  const Value expected = Value::dictionary({{"1", "2"}, {"2", "1"}, {"3", "0"}});
  EXPECT_EQ(session()->realNameDictionary(), expected);
  EXPECT_EQ(base::PropertyList::readFile(RootViewController::realNamePath()), expected);

  // A reply without states leaves the file alone.
  base::FileUtil::removeItem(RootViewController::realNamePath());
  root->PostProcessMessage(700999, 0, reply({{"x", 1}}));
  // The file was removed beforehand, so a write of any content would bring it back and fail here.
  EXPECT_FALSE(base::FileUtil::exists(RootViewController::realNamePath()));
}

TEST_F(RootDutiesTest, TheSchoolNewsTipShowsTheNewsAndATapOpensIt) {
  FloatingTip& anyTip = *base::make<FloatingTip>();
  // Without a badge the text takes the full 240 of the tip; with one it gives up 40 and is 200
  // wide. A count of 1 has no badge, 3 is shown as it is, and 150 is cut to "99+".
  struct Case {
    int count;
    bool badge;
    std::string badgeText;
    double textWidth;
  } cases[] = {{1, false, "", 240}, {3, true, "3", 200}, {150, true, "99+", 200}};
  for (const auto& c : cases) {
    // Kind 0 is the school-news tip; kind 1 gets no content, as checked after the loop. The notice
    // travels inside the Value as a base::Object, hence the cast.
    auto data = FloatingTipData::create(
        0, Value::dictionary({{"notice", Value(std::static_pointer_cast<base::Object>(notice("7", "开学")))},
                              {"count", c.count}}));
    auto content = root->contentForFloatingTip(anyTip, *data);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->frame().size, gfx::Size(240, 60));
    std::shared_ptr<ui::Label> text;
    std::shared_ptr<ui::ImageView> badge;
    // The parts are told apart by their class, not by their place among the subviews. The badge's
    // number is a label too, but it lies inside the badge and so is not met in this loop.
    for (const auto& view : content->subviews()) {
      if (auto label = std::dynamic_pointer_cast<ui::Label>(view)) text = label;
      if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view)) badge = image;
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "您的学校发布了新闻：开学");
    EXPECT_EQ(text->frame().size.width, c.textWidth) << c.count;
    ASSERT_EQ(badge != nullptr, c.badge) << c.count;
    if (badge) {
      auto number = std::dynamic_pointer_cast<ui::Label>(badge->subviews().at(0));
      EXPECT_EQ(number->text(), c.badgeText);
    }
  }
  EXPECT_FALSE(root->contentForFloatingTip(anyTip, *FloatingTipData::create(1, Value())));

  // A tap on one notice marks it read (and opens it once the news page exists); on several it
  // opens the news list and marks nothing.
  auto one = FloatingTipData::create(
      0, Value::dictionary({{"notice", Value(std::static_pointer_cast<base::Object>(notice("7", "开学")))},
                            {"count", 1}}));
  plugin->sent.clear();
  plugin->claimAll = true;
  root->didSelectWithTipData(anyTip, *one);
  plugin->claimAll = false;
  ASSERT_EQ(plugin->types(), std::vector<int>{kTaskMsgDeleteNotices});
  // The ids go out as an array even for a single notice. Together with the exact list of types
  // above, this shows that one tap sends one message and nothing besides.
  EXPECT_EQ(plugin->sent[0].second, Value::array({Value("7")}));
  auto three = FloatingTipData::create(
      0, Value::dictionary({{"notice", Value(std::static_pointer_cast<base::Object>(notice("8", "x")))}, {"count", 3}}));
  plugin->sent.clear();
  root->didSelectWithTipData(anyTip, *three);
  EXPECT_TRUE(plugin->sent.empty());
  // The school's news list that this opens acknowledges that school's notices itself.
  const std::vector<int> seen = broadcasts();
  ASSERT_FALSE(seen.empty());
  // Only the first message is fixed here; the news list it opens may send more of its own after
  // it.
  EXPECT_EQ(seen.front(), kTaskMsgOpenCampusNewsList);

  // A guest is asked to log in instead of being shown the tip.
  logIn("0");
  root->showSchoolNewsNotice(notice("9", "x"), 1);
  EXPECT_EQ(broadcasts(), std::vector<int>{kTaskMsgGuestRefused});
  EXPECT_FALSE(root->floatingTip());
  logIn("20001");
  // A null notice is accepted and shows nothing even to a logged-in user. The same call with a
  // notice then puts the tip up, so it is the notice that made the difference.
  root->showSchoolNewsNotice(nullptr, 1);
  EXPECT_FALSE(root->floatingTip());
  root->showSchoolNewsNotice(notice("9", "x"), 1);
  ASSERT_TRUE(root->floatingTip());
}

TEST_F(RootDutiesTest, WebPageClicksOpenRegisteredScreensWithinTheirRequirements) {
  struct Case {
    const char* what;
    std::string command;
    bool guest;
    // Goes into logIn with the user. "0" stands for no school, which is why SchoolPageScreen then
    // ends in kTaskMsgShowRegistration instead of opening.
    std::string schoolGroup;
    std::vector<int> broadcasts;
    // True when the page has left the navigation after the click. A screen that opens and a
    // command that leads nowhere both go home; a refusal, a request to register and the two
    // special json modules leave the page where it is.
    bool wentHome;
    std::string opened;  // class of the screen broadcast with 700630
    Value argument;      // what that screen got through initWithJS
  };
  // Two json modules are not looked up as classes: DefaultMsgBrowserController leads to the first
  // news item, and WebActionModule passes its event on to the web actions, here to an activity's
  // detail. Rows that end after the opened class expect a default Value as the argument.
  const std::vector<Case> cases = {
      {"module", "module=PlainPageScreen", false, "12", {kTaskMsgPushScreenOnHomePage}, true, "PlainPageScreen"},
      {"module home page", "module=homepage", false, "12", {}, true, ""},
      {"unknown class", "module=NoSuchScreen", false, "12", {}, true, ""},
      {"a class that is no screen", "module=NotAScreen", false, "12", {}, true, ""},
      {"login-only screen for a guest", "module=LoginPageScreen", true, "12", {kTaskMsgGuestRefused}, false, ""},
      {"login-only screen for a user", "module=LoginPageScreen", false, "12", {kTaskMsgPushScreenOnHomePage}, true,
       "LoginPageScreen"},
      {"school screen without a school", "module=SchoolPageScreen", false, "0", {kTaskMsgShowRegistration}, false,
       ""},
      {"json with its last argument", R"(json={"module":"PlainPageScreen","argArr":[1,{"id":"5"}]})", false, "12",
       {kTaskMsgPushScreenOnHomePage}, true, "PlainPageScreen", Value::dictionary({{"id", "5"}})},
      {"json for a guest", R"(json={"module":"LoginPageScreen"})", true, "12", {kTaskMsgGuestRefused}, false, ""},
      {"json news browser", R"(json={"module":"DefaultMsgBrowserController"})", false, "12",
       {kTaskMsgOpenFirstNewsItem}, false, ""},
      {"json web action", R"(json={"module":"WebActionModule","argArr":[{"event":"kWebEvent_LaunchTelecomActivity","args":{"id":"3"}}]})",
       false, "12", {kTaskMsgOpenActivityDetail}, false, ""},
      {"json unknown module", R"(json={"module":"NoSuchScreen"})", false, "12", {}, true, ""},
      {"json that does not parse", "json={", false, "12", {}, true, ""},
      {"more than one =", R"(json={"module":"a=b"})", false, "12", {}, true, ""},
      {"content alone", "content=hi", false, "12", {}, true, ""},
      {"another form", "page=x", false, "12", {}, true, ""},
      {"text message", "to=13900000002&content=hi", false, "12", {}, false, ""},
  };
  // Messages outside this set are ignored below. A message that a click may newly send has to be
  // added here, or no row could expect it and an unwanted one would go unnoticed.
  const std::set<int> kClickBroadcasts = {kTaskMsgGuestRefused, kTaskMsgShowRegistration, kTaskMsgPushScreenOnHomePage,
                                          kTaskMsgOpenFirstNewsItem, kTaskMsgOpenActivityDetail};
  auto nav = app.navigation();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row logs in anew, because guest and school group decide the outcome and would
    // otherwise carry over from the row before.
    logIn(c.guest ? "0" : "20001", c.schoolGroup);
    auto page = base::make<BaseViewController>();
    nav->pushViewController(page, false);
    // Called for its emptying alone: pushing the page may send messages of its own, and these must
    // not be counted for the click.
    broadcasts();
    PageScreen::lastPushed().reset();
    root->handleJSClickEvent(nullptr, c.command, page);
    env.runUntilIdle();
    const auto& stack = nav->viewControllers();
    // Searched for in the whole stack instead of compared with the top, since a page covered by
    // another screen would still be there and would not have gone home.
    const bool pageShown = std::find(stack.begin(), stack.end(), page) != stack.end();
    EXPECT_EQ(!pageShown, c.wentHome);
    std::vector<int> seen;
    std::shared_ptr<PageScreen> opened;
    for (const auto& s : watch->seen) {
      // A home page built anew sends the requests of its own load; only the root's count here.
      if (!kClickBroadcasts.count(s.type)) continue;
      seen.push_back(s.type);
      if (s.type == kTaskMsgPushScreenOnHomePage) opened = s.arg.objectAs<PageScreen>();
    }
    watch->seen.clear();
    // A home built anew by the click is newer than the watch: it claims the request to open a
    // screen on the main page, and the screen shows up on its navigation instead.
    if (!opened) {
      if (auto pushed = PageScreen::lastPushed()) {
        opened = pushed;
        // Added by hand, so that the row's expected list holds whichever way the request took:
        // seen by the watch, or claimed by a new home.
        seen.push_back(kTaskMsgPushScreenOnHomePage);
      }
    }
    EXPECT_EQ(seen, c.broadcasts);
    EXPECT_EQ(opened ? opened->className() : std::string(), c.opened);
    if (opened) {
      // For the json row this shows that the last element of argArr is the one handed over:
      // [1,{"id":"5"}] reaches the screen as {"id":"5"}, and the 1 is dropped.
      EXPECT_EQ(opened->jsArgument, c.argument);
    }
    // Back to the bottom screen for the next row, with the loop run so that whatever the popping
    // sets in motion has ended by then.
    nav->popToRootViewControllerAnimated(false);
    env.runUntilIdle();
  }
  // The static would otherwise keep the last screen alive beyond this test.
  PageScreen::lastPushed().reset();
}

// A page is outside input: from a web view, only the screens pages open may be opened by name,
// so a registered screen off that list goes home (the registry stays whole for the app's own
// callers above, which pass no web view, and the same screen opens there).
TEST_F(RootDutiesTest, APageOpensOnlyTheScreensPagesOpen) {
  logIn("20001", "12");
  auto nav = app.navigation();
  auto web = ui::WebView::create(gfx::Rect(0, 0, 320, 400));
  // Both forms of the command are tried with the same class, as the module form and the json form
  // each lead to a lookup by name.
  for (const char* command : {"module=PlainPageScreen", R"(json={"module":"PlainPageScreen"})",
                              "module=DeveloperPageController"}) {
    SCOPED_TRACE(command);
    auto page = base::make<BaseViewController>();
    nav->pushViewController(page, false);
    PageScreen::lastPushed().reset();
    watch->seen.clear();
    root->handleJSClickEvent(web, command, page);
    env.runUntilIdle();
    // An opened screen could show in two ways, as a message seen by the watch or as a screen
    // pushed by a home that claimed the message, so both are ruled out.
    for (const auto& s : watch->seen) EXPECT_NE(s.type, kTaskMsgPushScreenOnHomePage);
    EXPECT_FALSE(PageScreen::lastPushed());
    const auto& stack = nav->viewControllers();
    EXPECT_EQ(std::find(stack.begin(), stack.end(), page), stack.end());  // it went home
    nav->popToRootViewControllerAnimated(false);
    env.runUntilIdle();
  }
}

TEST_F(RootDutiesTest, AnUnknownWebActionOffersTheVersionCheck) {
  // A known event that shows no alert comes first, so the alert further down can only come from
  // the unknown name.
  root->handleWebActionWithEvent("kWebEvent_Default", Value());
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());
  root->handleWebActionWithEvent("kWebEvent_FromANewerApp", Value());
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "应用程序版本偏低，无法完成该操作。是否检查新版本？");
  // Counted before the tap, because the version file may have been asked for earlier; only the
  // increase by one belongs to the button.
  const auto checks = engine->urlsOf(kTaskMsgVersionFile).size();
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("检查更新"));
  env.runUntilIdle();
  EXPECT_EQ(engine->urlsOf(kTaskMsgVersionFile).size(), checks + 1);
}

TEST_F(RootDutiesTest, ANewerStoreVersionIsOfferedFirmlyBelowTheLowestUsable) {
  // Puts an entry of version "1" before the one under test. A check that read just the first entry
  // would never find anything newer, so the offer of 321 below depends on the second one being
  // read.
  auto lookup = [](const std::string& version) {
    return Value::dictionary(
        {{"results", Value::array({Value::dictionary({{"version", "1"}}),
                                   Value::dictionary({{"version", version},
                                                      {"trackViewUrl", "https://store.example/app"},
                                                      {"releaseNotes", "新功能"}})})}});
  };
  // The rows take 320 as the running version. Versions are compared part by part as numbers: 3.2.1
  // starts with 3, which is below 320, so it is older even though its digits without the dots read
  // 321.
  struct Case {
    const char* what;
    int result;
    Value reply;
    int outcome;  // the status of 700578
  } quiet[] = {
      // The store's replies carry no status: the engine reports them as failed.
      {"the same version", -1, lookup("320"), 0},
      {"a version older in its first part", -1, lookup("3.2.1"), 0},
      {"no results", -1, Value::dictionary({{"resultCount", 0}, {"results", Value::array()}}), -1},
      {"a failed lookup", -1, Value::dictionary(), -1},
      {"nothing said", 0, Value(), RootViewController::kVersionCheckFailed},
  };
  for (const auto& c : quiet) {
    root->parseVersionDictionary(c.result, c.reply);
    // Asserted because it is dereferenced on the next line; it has to be there even after a reply
    // with nothing in it.
    ASSERT_TRUE(Version::current()) << c.what;
    EXPECT_FALSE(Version::current()->isNewVersion()) << c.what;
    EXPECT_FALSE(ui::AlertPresenter::currentAlert()) << c.what;
    env.runUntilIdle();
    // Exactly one message per check, also when nothing could be read, so a screen waiting for the
    // answer is never left without one. Its result is 0 when an entry was read, whether or not it
    // was newer.
    ASSERT_EQ(watch->seen.size(), 1u) << c.what;
    EXPECT_EQ(watch->seen[0].type, kTaskMsgVersionChecked) << c.what;
    EXPECT_EQ(watch->seen[0].result, c.outcome) << c.what;
    watch->seen.clear();
  }

  // Newer: offered with "更新" and "忽略"; "更新" opens the store page.
  root->parseVersionDictionary(0, lookup("321"));
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "新增版本");
  EXPECT_EQ(alert->message(), "新功能");
  ASSERT_EQ(alert->numberOfButtons(), 2);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("更新"));
  env.fastForwardBy(1.0);  // the alert's way out
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());
  const auto& opened = ui::Application::sharedApplication().openedURLs();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().url, "https://store.example/app");

  // Below the lowest usable version: one button only.
  plugin->claimAll = true;
  root->handleMessage(kTaskMsgVersionFile, 0, Value::dictionary({{"lowversion", "330"}}));
  plugin->claimAll = false;
  // The lowest usable version, 330, is above the running 320. The entry of 321 is the same one
  // offered with two buttons before; now that forceUpdate() is true it comes under another title
  // and without "忽略".
  EXPECT_TRUE(root->forceUpdate());
  root->parseVersionDictionary(0, lookup("321"));
  alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "系统检测到您的版本过低，请更新后使用");
  EXPECT_EQ(alert->numberOfButtons(), 1);
}

TEST_F(RootDutiesTest, APageTextMessageOpensTheComposerOverTheVisibleScreen) {
  std::vector<std::string> sent;
  ui::Application::sharedApplication().registerURLHandler("sms", [&](const std::string& url) {
    sent.push_back(url);
    return true;
  });
  auto nav = app.navigation();
  // The stack is built from the bottom up, the home page and then the page, and the loop runs
  // after each step so that the composer later meets a settled navigation.
  root->enterHomePageFromViewController(root, false);
  env.runUntilIdle();
  auto page = base::make<BaseViewController>();
  nav->pushViewController(page, false);
  env.runUntilIdle();

  // A plain web view has no composer of the app: nothing opens, and the page stays.
  root->handleJSClickEvent(ui::WebView::create(gfx::Rect(0, 0, 320, 400)), "to=13900000002&content=hi", page);
  env.runUntilIdle();
  EXPECT_FALSE(page->presentedViewController());
  EXPECT_EQ(nav->topViewController(), page);

  // What changes from the call above is the class of the web view: TabrinWebView brings the app's
  // composer with it, so the command now opens something.
  auto web = TabrinWebView::create(gfx::Rect(0, 0, 320, 400));
  root->handleJSClickEvent(web, "to=13900000002&content=周末一起来", page);
  env.runUntilIdle();
  auto charge = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(charge) << "the carrier may charge";
  EXPECT_EQ(charge->message(), "此处发送信息,运营商可能会收取相关费用");
  // The composer is presented, not pushed: visibleViewController() gives the composer, while
  // topViewController() still gives the page.
  auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(nav->visibleViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->recipients(), std::vector<std::string>{"13900000002"});
  EXPECT_EQ(composer->body(), "周末一起来");
  EXPECT_EQ(nav->topViewController(), page) << "the page stays under the composer";
}

TEST_F(RootDutiesTest, TheBundledLetterPapersAreCopiedOnceWithTheirScale) {
  const int cells[] = {3, 3, 2, 3, 1, 2, 3, 1, 3, 2, 2, 1};
  const std::string papers = PersistentDirectory::persistentDirectory("LetterPager");
  for (int n = 0; n < 12; ++n) {
    SCOPED_TRACE(n);
    const std::string name = base::format("default%d", n);
    auto files = base::FileUtil::contentsOfDirectory(papers + "/" + name);
    // A directory listing has no fixed order, so both sides are sorted before they are compared.
    // As whole lists are compared, a file too many fails as well as a missing one.
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = {name + "@2x.png", name + "_bg@2x.png",
                                         base::format("%@_cell_%d@2x.png", name, cells[n])};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
  }
  auto paper = gfx::Image::fromFile(papers + "/default4/default4_cell_1@2x.png");
  ASSERT_TRUE(paper);
  EXPECT_EQ(paper->size(), gfx::Size(300, 24)) << "the picture keeps its scale";
  // A paper on disk keeps the changes made to it.
  const std::string edited = papers + "/default0/default0_bg@2x.png";
  // A word in place of the picture makes a second copy easy to see: if loadLetterPaper() wrote the
  // file again, the text read back would differ.
  ASSERT_TRUE(base::FileUtil::writeFile(edited, "edited"));
  root->loadLetterPaper();
  EXPECT_EQ(base::FileUtil::readText(edited).value_or(""), "edited");
}

TEST_F(RootDutiesTest, ADownloadedStoreEntryIsReadLikeTheLookup) {
  const std::string file = base::AppFolders::tmp() + "/lookup.json";
  // The request is never started. It serves to carry the destination path, under which
  // downloadDidFinishWithRequest finds the file that the test has written itself.
  auto download = net::HttpRequest::create("http://127.0.0.1:1/store/lookup");
  download->setDownloadDestinationPath(file);
  secretscan::LogCapture log;

  // An empty file stands for a download that brought nothing. It has to leave a line in the log
  // and still send the outcome, with kVersionCheckFailed as the result.
  ASSERT_TRUE(base::FileUtil::writeFile(file, ""));
  root->downloadDidFinishWithRequest(*download);
  EXPECT_NE(log.text().find("没有获取到版本信息"), std::string::npos);
  env.runUntilIdle();
  ASSERT_EQ(watch->seen.size(), 1u) << "the waiting screens learn that the check failed";
  EXPECT_EQ(watch->seen[0].type, kTaskMsgVersionChecked);
  EXPECT_EQ(watch->seen[0].result, RootViewController::kVersionCheckFailed);
  // Emptied so that broadcasts() below reports the second call alone.
  watch->seen.clear();

  ASSERT_TRUE(base::FileUtil::writeFile(
      file, R"({"results":[{"version":"321","trackViewUrl":"https://store.example/app","releaseNotes":"新功能"}]})"));
  // From here the file's entry takes the way of a lookup reply: it fills Version::current(), sends
  // one kTaskMsgVersionChecked and, with 321 being newer, puts up the alert.
  root->downloadDidFinishWithRequest(*download);
  ASSERT_TRUE(Version::current());
  EXPECT_EQ(Version::current()->version(), "321");
  EXPECT_TRUE(Version::current()->isNewVersion());
  EXPECT_EQ(broadcasts(), std::vector<int>{kTaskMsgVersionChecked});
  auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "新增版本");
}

TEST_F(RootDutiesTest, TheDebuggingDumpLogsEveryLeafUnderItsPath) {
  secretscan::LogCapture log;
  // Array elements add no index to the path. Both elements of b are logged under .a.b: the plain 1
  // as ".a.b = 1" and the dictionary's c as ".a.b.c = x".
  RootViewController::analysis(base::Json::parse(R"({"a":{"b":[1,{"c":"x"}]},"d":"y"})"));
  const std::string text = log.text();
  for (const char* leaf : {".a.b = 1", ".a.b.c = x", ".d = y"}) {
    EXPECT_NE(text.find(leaf), std::string::npos) << leaf;
  }
  EXPECT_LT(text.find(".a.b = 1"), text.find(".d = y")) << "in document order";
}

TEST(WebClickCommandTest, ReadsTheFormsPagesUse) {
  struct Case {
    const char* text;
    WebClickCommand::Form form;
    // The recipient runs from "to=" to the next "&", the body from "content=" to the end of the
    // text. Each is looked for on its own, so they may overlap: "to=139content=hi&" gives the
    // recipient "139content=hi" and the body "hi&". Without an "&" after the recipient the text is
    // no text message.
    std::string recipient, body, module;
    // The last element of argArr: [1,2] gives 2, while an empty array and a missing one both give
    // a default Value.
    Value argument;
  } cases[] = {
      {"to=139&content=晚上好", WebClickCommand::Form::TextMessage, "139", "晚上好", ""},
      {"content=hi&to=139 (the recipient has no end)", WebClickCommand::Form::Unknown, "", "", ""},
      {"to=139content=hi&", WebClickCommand::Form::TextMessage, "139content=hi", "hi&", ""},
      {"content=hi to=139 &", WebClickCommand::Form::TextMessage, "139 ", "hi to=139 &", ""},
      {"to=&content=x", WebClickCommand::Form::TextMessage, "", "x", ""},
      {"module=A", WebClickCommand::Form::Module, "", "", "A"},
      {R"(json={"module":"A","argArr":[]})", WebClickCommand::Form::Json, "", "", "A"},
      {R"(json={"argArr":[1,2]})", WebClickCommand::Form::Json, "", "", "", Value(2)},
      {"json=[", WebClickCommand::Form::Json, "", "", ""},
      {"module", WebClickCommand::Form::Unknown, "", "", ""},
      {"a=b=c", WebClickCommand::Form::Unknown, "", "", ""},
      {"", WebClickCommand::Form::Unknown, "", "", ""},
  };
  for (const auto& c : cases) {
    const auto click = WebClickCommand::parse(c.text);
    // The form is settled before the json is parsed: "json=[" cannot be read, yet stays Json, with
    // an empty module. All five fields are compared in every row, so an Unknown text must also
    // leave the other four empty.
    EXPECT_EQ(click.form, c.form) << c.text;
    EXPECT_EQ(click.recipient, c.recipient) << c.text;
    EXPECT_EQ(click.body, c.body) << c.text;
    EXPECT_EQ(click.module, c.module) << c.text;
    EXPECT_EQ(click.argument, c.argument) << c.text;
  }
}

}  // namespace
}  // namespace root_duties_test
