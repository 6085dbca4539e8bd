// The share composer and the comment composer, opened by class name over a screen that shares:
// the targets they start from, one road per target kind against the demo server (an outside
// service with the server's link or, when the link request fails, the service's own short
// link; friends; the campus hall), an authorisation taken up on return, when the composer
// waits and closes, the @-strip, and a PNG of the card.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/LimitedTextView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"
#include "UI/Weibo/Controllers/ComposeShareCommentController.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboPostTask.h"
#include "UI/Weibo/Controllers/WechatConnector.h"
#include "UI/Weibo/Controllers/WeiboShareViewController.h"
#include "UI/Weibo/Views/WeiboEditView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/OutsideSignInPage.h"

namespace share_composer_test {
namespace {

using base::Value;

// Message types the host hands to the composer as the results to wait for; the tests broadcast
// them later to let the screen close. Both must differ from 0, which stands for nothing to wait
// for.
constexpr int kCampusResult = 700346;
constexpr int kTaskResult = 700347;

// The screen the share is made from, with answers a test sets.
class ShareHost : public TabrinContainerController, public WeiboDataSource {
 public:
  std::shared_ptr<ShareObject> shareObject() override { return nullptr; }
  // The map serves as a set: a type counts as disabled as soon as its key is present, whatever
  // bool is stored with it.
  bool isEnabledShareType(int type) override { return !disabled.count(type); }
  // This id turns up again in the request paths the tests look for, both of the link request and
  // of the share to friends, so it must change together with them.
  std::string shareMessageID() override { return "50006"; }
  bool isNewsData() override { return news; }
  std::string weiboText() override { return "@小林(30001) 原帖的文字"; }
  std::string shareTitle() override { return "标题"; }
  // Keeps the arguments of the latest call for the test to read, and returns the message type
  // whose arrival ends the wait. Without toCampus the answer is 0 and the composer has no campus
  // result to await.
  int tabrinCampusShare(const std::string& text, const std::vector<std::string>& ids, bool toCampus) override {
    campusText = text;
    campusIds = ids;
    return toCampus ? campusAnswer : 0;
  }
  Value tabrinShareObject() override { return Value::dictionary({{"message", "50006"}}); }
  std::string tabrinShareURL() override { return shareURL; }
  // With an empty shareURL there is no result to wait for, so a share to friends lets the screen
  // close at once; a set URL makes the composer stay until kTaskResult is broadcast.
  int tabrinShareMessageType() override { return shareURL.empty() ? 0 : kTaskResult; }

  std::map<int, bool> disabled;
  bool news = false;
  int campusAnswer = kCampusResult;
  std::string shareURL;
  std::string campusText;
  std::vector<std::string> campusIds;
};

// Index 0 gives id "30001" and name "同学1", which the composer writes as the mention "@同学1(30001)".
std::shared_ptr<DMFriend> friendRecord(int i) {
  auto f = base::make<DMFriend>();
  f->serverId = std::to_string(30001 + i);
  f->name = "同学" + std::to_string(i + 1);
  return f;
}

class ShareComposerTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    // The settings are global and outlive the test, so TearDown puts an empty value back under the
    // same key.
    base::Settings::set("keys", Value::dictionary({{"qq_app_id", "100378245"},
                                                   {"sina_weibo_app_key", "204637789"},
                                                   {"sina_weibo_app_secret", "6c5c54076602a0db4fd0a053461212ea"},
                                                   {"renren_app_key", "9eec34c2da536e189c9165a50a1d8f7b"},
                                                   {"renren_auth_ua", "18da8a828a2f0b6a8bb07d7eac1b0a3e"}}));
    host = base::make<ShareHost>();
  }
  void TearDown() override {
    // The composer and its host are let go before the base class takes the app down, so the
    // fixture's own references do not keep the screens alive past it.
    composer.reset();
    host.reset();
    DemoAppTest::TearDown();
    base::Settings::set("keys", Value());
  }

  // The host, then the composer opened over it by class name.
  void open() {
    // The host goes on the stack first, so the composer has a screen to return to when it closes.
    // A test that opens more than once must pop to the root in between, because the same host
    // object is pushed each time while the composer is a new one.
    auto nav = app.navigation();
    nav->pushViewController(host, false);
    settle();
    composer = std::dynamic_pointer_cast<WeiboShareViewController>(
        base::Class::named("WeiboShareViewController")->createInstance());
    // A failed ASSERT ends open() but not the calling test.
    ASSERT_TRUE(composer);
    // ShareHost has two bases, a controller and WeiboDataSource. The Value is given the
    // base::Object side, and the composer has to find the data source interface from there.
    composer->initWithJS(Value::dictionary({{"dataSource", Value(std::static_pointer_cast<base::Object>(host))}}));
    nav->pushViewController(composer, false);
    settle();
    ASSERT_TRUE(composer->weiboEditView());
  }
  // True just while the composer is the top screen: a friend picker or a sign-in page above it
  // makes this false as well, although the composer is still on the stack.
  bool composerOpen() { return app.navigation()->topViewController() == composer; }
  // Takes a share type, 0 to 5, and dereferences without a check, so open() must have succeeded
  // before.
  ui::Button& target(int type) { return *composer->weiboEditView()->targetButton(type); }

  // Signs the sample account of the service in on the page shown on top.
  void signIn(int type) {
    // Keyed by the service's own type, which is one less than its share type in the composer:
    // service 1 is share type 2, service 2 is share type 3 and service 3 is share type 4. Another
    // key makes at() below throw.
    static const std::map<int, std::pair<const char*, const char*>> kAccounts = {
        {1, {"10002", "qq-pear-22"}}, {2, {"fig@demo.example", "sina-fig-44"}}, {3, {"rr-pear", "rr-pear-22"}}};
    std::shared_ptr<WeiboAuthorizeController> page;
    // The sign-in page comes up asynchronously, and its web view gets a request later still.
    // Submitting before the request has an address would leave no page to sign in on.
    ASSERT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<WeiboAuthorizeController>(app.navigation()->topViewController());
      return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
    }));
    settle();
    const auto& account = kAccounts.at(type);
    outsidetest::submitSignIn(*page->currentWebView(), {{"u", account.first}, {"p", account.second}}, "grant");
    // Two separate waits: the authorisation becomes valid first, then the page leaves the stack's
    // top. Going on after the first alone could let the next step run with the sign-in page still
    // in front.
    ASSERT_TRUE(waitFor([&] { return WeiboManager::current()->isAuthValidForWeiboType(type); }));
    ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != page; }));
    settle();
  }
  // Starts the sign-in from the manager, with no composer open, so a composer opened afterwards
  // finds the account already authorised.
  void authorise(int type) {
    WeiboManager::current()->authoriseForWeiboType(type);
    signIn(type);
  }
  // The link route: the server's link, or a refusal.
  void answerLinks(bool ok) {
    // The placeholder {message} is filled from the request path, so the link handed back ends in
    // the id that was asked for, here 50006. A refusal carries status 400 and no link.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/link/{message}",
                           [ok](const demo::RecordedRequest&, const demo::DemoServer::Params& p) {
                             if (!ok) return demo::DemoReply::statusOnly("400");
                             return demo::DemoReply::ok(
                                 Value::dictionary({{"response", "http://dl.example/s/post/" + p.at("message")}}));
                           });
  }
  // The path holds the user id 20001, so this finds requests just in tests that logged in as that
  // user.
  std::vector<demo::RecordedRequest> linkRequests() { return requestsTo("/20001/campus/link/50006"); }
  std::vector<demo::RecordedRequest> sinaPosts() { return requestsTo("/outside/sina/2/statuses/update.json"); }

  std::shared_ptr<ShareHost> host;
  std::shared_ptr<WeiboShareViewController> composer;
};

TEST_F(ShareComposerTest, TargetsStartFromTheAuthorisedAccountsAndTheDataSource) {
  logIn("20001");
  authorise(2);
  authorise(3);
  struct Case {
    std::map<int, bool> disabled;
    bool news;
    std::vector<bool> selected;  // share types 0 to 5
    std::vector<bool> enabled;
    std::string linkType;
  } cases[] = {
      {{}, false, {false, false, false, true, true, false}, {false, true, true, true, true, true}, "1"},
      // A disabled target stays off although its account is authorised.
      {{{4, true}, {1, true}}, true, {false, false, false, true, false, false}, {false, false, true, true, false, true}, "2"},
  };
  // Services 2 and 3 are authorised, so share types 3 and 4 start selected. In the second case
  // type 4 is disabled by the host and stays off, leaving 3 alone. Type 0 cannot be tapped in
  // either case, although the host does not disable it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linkType);
    // Set before open(), because the checks right after it expect the targets and the link address
    // to reflect the host's answers already.
    host->disabled = c.disabled;
    host->news = c.news;
    open();
    EXPECT_EQ(composer->tabrinNavigationItem()->title(), "转发到哪里?");
    for (int type = 0; type <= 5; ++type) {
      EXPECT_EQ(composer->shareFlag(type), c.selected[type]) << type;
      EXPECT_EQ(target(type).isEnabled(), c.enabled[type]) << type;
    }
    // The type in the address follows isNewsData(): 1 for an ordinary post, 2 for news.
    EXPECT_EQ(composer->linkRequestURL(), ApiURL::user("/campus/link/50006?type=" + c.linkType));
    EXPECT_EQ(composer->weiboEditView()->textView()->placeholder(), WeiboEditView::kPlaceholder);
    app.navigation()->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShareComposerTest, AGuestIsSentToLogInInsteadOfSelectingOrSending) {
  open();
  // Taken as a baseline, so refusals sent while the app was starting do not count.
  const int before = watch->count(kTaskMsgGuestRefused);
  // A target's tag is the base plus its share type, so this is the campus hall.
  composer->actionSelect(WeiboEditView::kTargetTagBase + 1);
  composer->actionSend();
  settle();
  // One refusal for the attempt to select and one for the attempt to send.
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused, 0), before + 2);
  EXPECT_FALSE(composer->shareFlag(1));
  EXPECT_EQ(composer->waitingCount(), 0);
}

// An outside service gets the comment, the item's text without its leading mention and the
// server's link; when the link request fails it gets the service's own short link, never the
// request's address. The link is asked once and the screen closes once the posts are out.
TEST_F(ShareComposerTest, AnOutsidePostCarriesTheServersLinkOrTheServicesOwn) {
  logIn("20001");
  authorise(2);
  for (bool linkOk : {true, false}) {
    SCOPED_TRACE(linkOk);
    // Drops the former round's link route and its recorded requests, so the counts of 1 below
    // belong to this round. The authorisation was made before the loop and holds for both rounds.
    core.server().clearRoutes();
    core.server().clearRequests();
    answerLinks(linkOk);
    open();
    composer->weiboEditView()->textView()->setText("看看这个");
    // No target is tapped first: the authorised Sina account is already selected when the composer
    // opens.
    tap(*composer->weiboEditView()->okBtn());
    ASSERT_TRUE(waitFor([&] { return sinaPosts().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !composerOpen(); }));
    // A refused link request is not repeated; the fallback link is used after the first refusal.
    EXPECT_EQ(linkRequests().size(), 1u);
    const std::string link = linkOk ? "http://dl.example/s/post/50006" : WeiboManager::shareLinkForWeiboType(2);
    // The parts in order: the sign text, the typed comment, the host's text with "@小林(30001)"
    // taken off its front, and the link with nothing between.
    EXPECT_EQ(sinaPosts()[0].queryValue("status"), std::string(WeiboManager::kSignText) + "看看这个 原帖的文字" + link);
    // The fallback goes into the posted text but not into shareHtmlURL, which stays empty when the
    // server gave no link.
    EXPECT_EQ(composer->postTask()->shareHtmlURL, linkOk ? link : "");
    app.navigation()->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ShareComposerTest, FriendsGetTheItemAtOnceAndTheScreenCloses) {
  logIn("20001");
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/myspace/share/{message}/others",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::statusOnly("0");
                         });
  open();
  // Unlike the other targets, type 5 is not switched on by the tap itself: it opens the picker,
  // and the flag follows once friends were picked.
  tap(target(5));
  auto picker = std::dynamic_pointer_cast<FriendPickerController>(app.navigation()->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maxCount(), 10);
  // Calls the delegate method directly with two picked rows instead of tapping through the list.
  // The composer must take the picker off the stack itself, which the wait below checks.
  composer->friendPickerDidPickFriends(*picker, {Value::dictionary({{"_friends_friend", "30001"}}),
                                                 Value::dictionary({{"_friends_friend", "30002"}})});
  ASSERT_TRUE(waitFor([&] { return composerOpen(); }));
  EXPECT_TRUE(composer->shareFlag(5));
  tap(*composer->weiboEditView()->okBtn());
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/myspace/share/50006/others").empty(); }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/share/50006/others")[0].queryValue("type"), "0");
  // Looks for the second friend, so a request that carried just the first pick would fail.
  EXPECT_NE(requestsTo("/20001/campus/myspace/share/50006/others")[0].body.find("30002"), std::string::npos);
  // Checked without waiting: shareURL is empty, so no result is awaited and the screen must be
  // gone by the time the request has been seen.
  EXPECT_FALSE(composerOpen());
  EXPECT_TRUE(linkRequests().empty()) << "no outside service, no link";
}

// The moments button sends the item to the messaging app's stand-in, without the app's login.
TEST_F(ShareComposerTest, TheMomentsButtonSendsTheItemToTheMessagingApp) {
  // The setting and the registration come before open(), since the moments button is expected to
  // be visible as soon as the composer's view exists.
  base::Settings::set(WechatConnector::kStandInSetting, Value(core.server().apiBase() + "/outside/wechat"));
  WechatConnector::registerApp("wx5f3a2c9d81e04b67", "四方校园");
  logIn("20001");
  open();
  ASSERT_FALSE(composer->weiboEditView()->weichatBtn()->isHidden());
  composer->weiboEditView()->textView()->setText("看看这个");
  tap(*composer->weiboEditView()->weichatBtn());
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/outside/wechat/sendmessage").empty(); }));
  const auto sent = requestsTo("/outside/wechat/sendmessage")[0];
  EXPECT_EQ(sent.part("scene")->content, "1");
  EXPECT_EQ(sent.part("title")->content, "标题");
  EXPECT_EQ(sent.part("description")->content, "看看这个");
  EXPECT_TRUE(sent.part("thumb")) << "the app's icon";
  EXPECT_EQ(sent.header("Authorization"), "");
  // Settings are global: a value left here would bring the button back in later tests, among them
  // the layout test that counts on its absence.
  base::Settings::set(WechatConnector::kStandInSetting, Value());
}

// When the composer closes: at once with nothing to await, or once each awaited result came.
TEST_F(ShareComposerTest, TheScreenWaitsForWhatItAwaitsAndThenCloses) {
  logIn("20001");
  struct Case {
    const char* name;
    bool campus;
    int awaited;  // 0: closes at once
  } cases[] = {
      {"nothing selected", false, 0},
      {"the campus hall", true, kCampusResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    if (c.campus) composer->actionSelect(WeiboEditView::kTargetTagBase + 1);
    // Adds a mention of the first sample friend, which is appended to the typed text on sending:
    // "一起" becomes "一起 @同学1(30001)".
    composer->confirmInviteFriend(Value::dictionary({{"FriendArr", Value::array({Value(friendRecord(0))})}}));
    composer->weiboEditView()->textView()->setText("一起");
    composer->actionSend();
    settle();
    if (c.awaited != 0) {
    EXPECT_EQ(host->campusText, "一起 @同学1(30001)");
    EXPECT_EQ(host->campusIds, std::vector<std::string>{"30001"});
    EXPECT_TRUE(composerOpen());
    EXPECT_TRUE(composer->progressView()->isShowing());
    // 700346 + 1 is 700347, the same number as kTaskResult. The host has no shareURL here, so the
    // composer does not await it and must stay open.
    Global::sendMessageToControllers(c.awaited + 1, 0, Value());
    settle();
    EXPECT_TRUE(composerOpen()) << "another result";
    Global::sendMessageToControllers(c.awaited, 0, Value());
    ASSERT_TRUE(waitFor([&] { return !composerOpen(); }));
    }
    EXPECT_FALSE(composerOpen());
    EXPECT_FALSE(composer->progressView()->isShowing());
    app.navigation()->popToRootViewControllerAnimated(false);
    settle();
  }
}

// The campus result arriving before the link must not close the screen: the posts still go
// out with the link once it comes. Friends with a share URL keep the screen for its result.
TEST_F(ShareComposerTest, AnEarlyCampusResultWaitsForTheLinkAndAShareURLForItsResult) {
  logIn("20001");
  authorise(2);
  answerLinks(true);
  // Holds back the reply to the link request, which fixes the order of events: the campus result
  // is certain to arrive while the link is outstanding.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/link/{message}");
  host->shareURL = "http://share.example/x";
  open();
  composer->actionSelect(WeiboEditView::kTargetTagBase + 1);
  // Never shown; it merely serves as the argument the delegate method asks for. The call selects
  // the friends target with one friend.
  auto picker = base::make<FriendPickerController>();
  composer->friendPickerDidPickFriends(*picker, {Value::dictionary({{"_friends_friend", "30001"}})});
  // Three things are now outstanding: the link for the Sina post, the campus result and the share
  // URL's result. They are settled one after another below, and the screen may close after the
  // last.
  composer->actionSend();
  ASSERT_TRUE(waitFor([&] { return linkRequests().size() == 1; }));
  Global::sendMessageToControllers(kCampusResult, 0, Value());
  settle();
  EXPECT_TRUE(composerOpen()) << "the link is still awaited";
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return sinaPosts().size() == 1; }));
  settle();
  EXPECT_TRUE(composerOpen()) << "the share URL's result is awaited";
  Global::sendMessageToControllers(kTaskResult, 0, Value());
  ASSERT_TRUE(waitFor([&] { return !composerOpen(); }));
}

// An unauthorised service opens its sign-in from the composer; coming back authorised selects
// it, and the authorisation's broadcast stays with the composer.
TEST_F(ShareComposerTest, AnAuthorisationStartedHereSelectsTheServiceOnReturn) {
  logIn("20001");
  open();
  const int seen = watch->count(kTaskMsgOutsideAuthorized);
  tap(target(2));
  EXPECT_FALSE(composer->shareFlag(2));
  // Share type 2 was tapped, and the composer remembers the matching service type, 1. After the
  // return it holds -1, meaning no sign-in is under way.
  EXPECT_EQ(composer->authoringWeiboType(), 1);
  signIn(1);
  ASSERT_TRUE(waitFor([&] { return composerOpen(); }));
  EXPECT_TRUE(composer->shareFlag(2));
  EXPECT_EQ(composer->authoringWeiboType(), -1);
  // The count standing still shows that the composer's handler stopped the message before it
  // reached the watcher.
  EXPECT_EQ(watch->count(kTaskMsgOutsideAuthorized), seen) << "claimed by the composer";
  tap(target(2));
  EXPECT_FALSE(composer->shareFlag(2)) << "turning off needs nothing";
}

TEST_F(ShareComposerTest, MentionsLayOutInRowsOfFiveAndTheCardIsDrawn) {
  logIn("20001");
  authorise(2);
  open();
  std::vector<Value> friends;
  for (int i = 0; i < 7; ++i) friends.emplace_back(friendRecord(i));
  composer->confirmInviteFriend(Value::dictionary({{"FriendArr", Value::array(friends)}}));
  ui::ScrollView& strip = *composer->weiboEditView()->friendScrollView();
  ASSERT_EQ(strip.subviews().size(), 7u);
  // Index 5 opens row two: back at the left inset of 5, one row further down at 50. With a height
  // of 40 that row ends at 90, the content height checked next, while the strip's own frame keeps
  // its fixed height and scrolls.
  EXPECT_EQ(strip.subviews()[5]->frame(), gfx::Rect(5, 50, 40, 40)) << "the sixth starts the second row";
  EXPECT_EQ(strip.contentSize().height, 90);
  EXPECT_EQ(strip.frame().height(), WeiboEditView::kStripHeight);
  // A view made directly by create() has the layout with the WeChat button and serves as the
  // yardstick for the composer's view, which has none in this test.
  const double withWechat = WeiboEditView::create()->cancelBtn()->frame().minY();
  EXPECT_EQ(composer->weiboEditView()->cancelBtn()->frame().minY(), withWechat - 20)
      << "without WeChat the buttons sit 20 points higher";
  EXPECT_EQ(composer->weiboEditView()->okBtn()->frame().minY(), strip.frame().maxY() + 14);
  composer->weiboEditView()->textView()->setText("转给大家看看");
  settle(8.0);  // the school's news banner of the login goes away
  auto image = controls_test::renderScreen("share-composer");
  ASSERT_TRUE(image);
  // Converts to a null view, that is to window coordinates, which the rendered picture is probed
  // in.
  auto inScreen = [](ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  EXPECT_TRUE(controls_test::hasInk(*image, inScreen(target(3)), 0xd8, 0x1e, 0x2c, 30)) << "Sina selected";
  EXPECT_FALSE(controls_test::hasInk(*image, inScreen(target(3)), 0xf2, 0xf4, 0xf6, 6)) << "Sina selected: no pale tile";
  EXPECT_TRUE(controls_test::hasInk(*image, inScreen(target(2)), 0xf2, 0xf4, 0xf6, 6)) << "QQ off: its pale tile";
  EXPECT_TRUE(controls_test::hasInk(*image, inScreen(target(2)), 0x15, 0x72, 0xc1, 30)) << "QQ off: its mark in its blue";
  EXPECT_TRUE(controls_test::hasInk(*image, inScreen(*composer->weiboEditView()->textView()), 0, 0, 0, 80))
      << "the comment";
  EXPECT_TRUE(controls_test::hasInk(*image, inScreen(*composer->weiboEditView()->okBtn()), 14, 124, 140, 20));
}

// The comment composer, as the share pad opens it by name.
TEST_F(ShareComposerTest, TheCommentComposerTitlesItsTargetAndKeeps140Characters) {
  // Types 1 to 4 have a title of their own; 0 and 5 fall back to the plain one.
  const std::pair<int, const char*> titles[] = {
      {1, "分享到校园大厅"}, {2, "分享到腾讯微博"}, {3, "分享到新浪微博"}, {4, "分享到人人网"}, {0, "分享"}, {5, "分享"}};
  for (const auto& [type, title] : titles) EXPECT_EQ(ComposeShareCommentController::titleForShareType(type), std::string(title));

  auto screen = std::dynamic_pointer_cast<ComposeShareCommentController>(
      base::Class::named("ComposeShareCommentController")->createInstance());
  ASSERT_TRUE(screen);
  screen->initWithJS(
      Value::dictionary({{"dataSource", Value(std::static_pointer_cast<base::Object>(host))}, {"shareType", 4}}));
  // The static_cast picks the WeiboDataSource part of the host, whose address may differ from that
  // of the object itself, so both sides compare the same part.
  EXPECT_EQ(screen->dataSource().get(), static_cast<WeiboDataSource*>(host.get()));
  app.navigation()->pushViewController(screen, false);
  settle();
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "分享到人人网");
  ASSERT_TRUE(screen->limitedTextView());
  std::string text;
  // Each character takes three bytes in UTF-8: 150 of them make 450 bytes, and the cut to 140
  // leaves 420. A limit that counted bytes would keep far fewer characters.
  for (int i = 0; i < 150; ++i) text += "字";
  screen->limitedTextView()->textView()->setText(text);
  // Called by hand after setText, so that the limit is applied to the text set from code.
  screen->limitedTextView()->fixCount();
  settle();
  EXPECT_EQ(screen->limitedTextView()->textView()->text().size(), 140u * 3);
  // Nobody is logged in during this test; sending then leaves the screen on top with its text
  // unchanged.
  screen->actionSend();
  settle();
  EXPECT_EQ(app.navigation()->topViewController(), screen);
  EXPECT_EQ(screen->limitedTextView()->textView()->text().size(), 140u * 3);
}

}  // namespace
}  // namespace share_composer_test
