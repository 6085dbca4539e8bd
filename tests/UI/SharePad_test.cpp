// The share pad: the targets a user and a screen get and where they sit, the thumbnail rule,
// the link asked once and what a missing link does, the in-app targets, the friends' share,
// a render; and against the demo server, the pad shown inside the screen that asked, a QQ
// share that signs in on the way and goes on once back, and a WeChat share reported when the
// messaging app's stand-in answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Pasteboard.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/PersonalMessage/Controllers/FriendPickerController.h"
#include "UI/Weibo/Controllers/SharePadController.h"
#include "UI/Weibo/Controllers/WechatConnector.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboDataSource.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/OutsideSignInPage.h"

namespace share_pad_test {
namespace {

using base::Value;
using controls_test::probe;

// A screen that offers a post for sharing.
class SharingScreen : public BaseViewController, public WeiboDataSource {
 public:
  // Builds a new object on each call from the fields below, so a test sets those fields before the
  // pad is opened.
  std::shared_ptr<ShareObject> shareObject() override {
    ++asked;
    auto share = base::make<ShareObject>();
    share->shareMessageID = messageID;
    share->isNews = isNews;
    share->shareText = "一起去看樱花";
    share->shareLink = ownLink;
    share->attachment = attachment;
    return share;
  }
  // An empty set leaves every target enabled.
  bool isEnabledShareType(int type) override { return disabled.count(type) == 0; }
  // One flag answers for both own space and campus hall; with it off the pad has to refuse with a
  // toast.
  bool canShareToPersonalSpace() override { return reposts; }
  bool canShareToCampusSpace() override { return reposts; }
  // Records the target's type number, 0 here and 1 for the campus hall, so a test can compare the
  // list with the type it tapped.
  void shareToPersonalSpace() override { reposted.push_back(0); }
  void shareToCampusSpace() override { reposted.push_back(1); }
  // No value makes the pad ask for a link with kTaskMsgSharePostLink; a value spares it that
  // request.
  std::optional<std::string> shareHtmlURL() override {
    if (givesLink) return ownLink;
    return std::nullopt;
  }
  // The screen sends itself as the message's argument. shared_from_this() needs the screen to be
  // owned by a shared_ptr already, so it is created with base::make.
  void share() { Global::sendMessageToControllers(kTaskMsgShowSharePad, 0, Value(shared_from_this())); }

  std::string messageID = "55";
  bool isNews = false;
  std::set<int> disabled;
  bool reposts = false;
  bool givesLink = false;
  std::string ownLink;
  std::shared_ptr<ContentInfo> attachment;
  std::vector<int> reposted;
  int asked = 0;
};

// Serves both to find the pad and to tell that it has left: null means that no direct child of the
// screen is a pad.
std::shared_ptr<SharePadController> padIn(const ui::ViewController& screen) {
  for (const auto& child : screen.childViewControllers())
    if (auto pad = std::dynamic_pointer_cast<SharePadController>(child)) return pad;
  return nullptr;
}

// Fills the session directly, with no server involved. The id given here later turns up in the
// path of the link request.
void signIn(const std::string& userId) {
  auto session = CampusSingleton::sharedInstance();
  auto account = base::make<DMAccount>();
  account->userID = userId;
  session->setAccount(DMAccount::sessionValue(account));
  session->setStudent(Value::dictionary({{"user_id", Value(userId)}, {"name", Value("林小满")}}));
}

// ---- the pad on its own: the bus records what the pad sends ----

class Bus : public MessageHandle {
 public:
  // Reading friends is answered at once, with a copy so the caller cannot change the test's list,
  // and is not recorded. Any other message is recorded and gets an empty value, so its real answer
  // has to be played by the test, as answerLink() does.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kTaskMsgReadFriends) return friends.copy();
    sent.push_back({type, arg});
    return {};
  }
  // Arguments of the messages of one type, in the order they were sent.
  std::vector<Value> of(int type) const {
    std::vector<Value> out;
    for (const auto& m : sent)
      if (m.type == type) out.push_back(m.arg);
    return out;
  }
  struct Sent {
    int type;
    Value arg;
  };
  std::vector<Sent> sent;
  Value friends = Value::array();
};

// Shows the pad over a SharingScreen with Bus in place of the real message handling, and collects
// toasts instead of showing them. Tests set the screen's fields first, call open(), then tap
// targets and play the answers.
class SharePadTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    // The session installs its own handler when it is made: ours comes after.
    CampusSingleton::sharedInstance();
    bus_ = base::make<Bus>();
    Global::registerMessageHandle(bus_);
    WechatConnector::registerApp("wx5f3a2c9d81e04b67", "四方校园");
    // The presenter captures this fixture, so the previous one is kept and TearDown puts it back
    // before the fixture dies.
    previousToast_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts.push_back(text); });
    // The pasteboard is shared by the whole process; text left by an earlier test would spoil the
    // checks that nothing was copied.
    ui::Pasteboard::general().clear();
    screen = base::make<SharingScreen>();
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToast_);
    base::Settings::set(WechatConnector::kStandInSetting, Value());
    screen.reset();
    FrameworkTest::TearDown();
    CampusSingleton::releaseInstance();
  }
  // Shows the screen and its pad, as the home screen does on 700279.
  std::shared_ptr<SharePadController> open(bool member, bool wechat) {
    // Without this the session has no account, and own space, friends and campus hall are not
    // offered.
    if (member) signIn("40001");
    // The setting decides whether the two WeChat targets, 6 and 7, are offered, so it is written
    // before the pad is shown.
    base::Settings::set(WechatConnector::kStandInSetting, Value(wechat ? "http://127.0.0.1:9/outside/wechat" : ""));
    show(screen);
    // The screen plays two parts: the controller the pad appears in and the source of what is
    // shared.
    SharePadController::showSharePadInController(screen, screen);
    settle();
    return padIn(*screen);
  }
  // A failed ASSERT only leaves this helper; the calling test carries on with its next line.
  void tap(SharePadController& pad, int type) {
    ASSERT_TRUE(pad.buttonOf(type)) << type;
    ASSERT_TRUE(driver_->tap(*pad.buttonOf(type)));
    settle();
  }
  // The target's name under its picture.
  static ui::Label* captionOf(SharePadController& pad, int type) {
    // Finds the caption by position among the button's siblings: a label that starts at or below
    // the button's bottom edge and is centred on it to within one point. Gives null if there is
    // none.
    ui::Button* button = pad.buttonOf(type);
    if (!button || !button->superview()) return nullptr;
    for (const auto& sub : button->superview()->subviews()) {
      auto* label = dynamic_cast<ui::Label*>(sub.get());
      if (label && label->frame().minY() >= button->frame().maxY() &&
          std::abs(label->frame().midX() - button->frame().midX()) < 1)
        return label;
    }
    return nullptr;
  }
  void tapCaption(SharePadController& pad, int type) {
    ui::Label* caption = captionOf(pad, type);
    ASSERT_TRUE(caption) << type;
    ASSERT_TRUE(driver_->tap(*caption)) << caption->text();
    settle();
  }
  // Plays the reply to the link request, which Bus never sends. Result 0 comes with a dictionary
  // holding the link under "response"; a negative result stands for failure.
  void answerLink(int result, Value reply) {
    Global::sendMessageToControllers(kTaskMsgSharePostLink, result, std::move(reply));
    settle();
  }
  // Matches the whole text of a toast, not a part of it.
  bool toasted(const std::string& text) const {
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<SharingScreen> screen;
  std::vector<std::string> toasts;

 private:
  ResourceHandler::ToastPresenter previousToast_;
};

// Runs all eight combinations of member, WeChat and disabled targets. A target that is not offered
// leaves no gap: the ones after it move up. A member without WeChat gets 0, 5, 1 in the first row
// and 4, 2, 3 in the second, with 8 alone in the third.
TEST_F(SharePadTest, TheOfferedTargetsFillTheGridInDisplayOrder) {
  struct Case {
    bool member;
    bool wechat;
    bool disables;  // own space, campus hall and friends
    std::vector<int> placed;
  };
  const Case cases[] = {
      {true, true, false, {0, 5, 1, 6, 7, 4, 2, 3, 8}}, {true, true, true, {6, 7, 4, 2, 3, 8}},
      {true, false, false, {0, 5, 1, 4, 2, 3, 8}},      {true, false, true, {4, 2, 3, 8}},
      {false, true, false, {6, 7, 4, 2, 3, 8}},         {false, true, true, {6, 7, 4, 2, 3, 8}},
      {false, false, false, {4, 2, 3, 8}},              {false, false, true, {4, 2, 3, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "member " << c.member << " wechat " << c.wechat << " disables " << c.disables);
    // Each case needs a new screen, bus and session. The first pass undoes the set-up gtest made,
    // and the last case's set-up is left for gtest to tear down.
    TearDown();
    SetUp();
    // For a visitor who is not a member this changes nothing, as these three are not offered
    // anyway.
    if (c.disables) screen->disabled = {0, 1, 5};
    auto pad = open(c.member, c.wechat);
    ASSERT_TRUE(pad);
    const auto& buttons = pad->targetButtons();
    ASSERT_EQ(buttons.size(), c.placed.size());
    // The grid has three columns and three rows, and a cell keeps its size however few targets are
    // placed.
    const double cellWidth = (320 - 2 * SharePadController::kGridInset) / 3;
    const double cellHeight = SharePadController::kGridHeight / 3;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      EXPECT_EQ(buttons[k]->tag(), c.placed[k]) << k;
      const gfx::Rect f = buttons[k]->frame();
      // Target k sits in column k % 3 and row k / 3. For k = 4 that is column 1, row 1: centred at
      // 1.5 cell widths, its top 10 points below the second row's start. The frames are relative
      // to the grid, so its inset does not appear here.
      EXPECT_DOUBLE_EQ(f.midX(), (static_cast<double>(k % 3) + 0.5) * cellWidth) << k;
      EXPECT_DOUBLE_EQ(f.minY(), static_cast<double>(k / 3) * cellHeight + 10) << k;
    }
    // Shown: the pad sits on the screen's bottom edge over a half-dark backdrop.
    EXPECT_DOUBLE_EQ(pad->padView()->frame().maxY(), screen->view()->bounds().height());
    EXPECT_DOUBLE_EQ(pad->backdrop()->alpha(), SharePadController::kBackdropAlpha);
  }
}

// The number of pixels decides, not either side alone: 100x80 (8000) and 90x90 (8100) come back as
// they are, while 100x82 (8200) and 99x99 (9801) are remade. The limit therefore lies between 8100
// and 8200 pixels. Proportions are not kept: 100x82 becomes a square.
TEST_F(SharePadTest, AWechatThumbnailTooLargeIsMadeNinetyNineSquare) {
  struct Case {
    int width;
    int height;
    bool unchanged;
  };
  const Case cases[] = {{100, 80, true}, {100, 82, false}, {99, 99, false}, {90, 90, true}};
  for (const auto& c : cases) {
    auto image = gfx::Image::blank(c.width, c.height);
    auto thumb = SharePadController::wechatThumbnail(image);
    ASSERT_TRUE(thumb);
    if (c.unchanged) {
      EXPECT_EQ(thumb, image) << c.width << "x" << c.height;
    } else {
      EXPECT_DOUBLE_EQ(thumb->size().width, 99) << c.width << "x" << c.height;
      EXPECT_DOUBLE_EQ(thumb->size().height, 99) << c.width << "x" << c.height;
    }
  }
}

TEST_F(SharePadTest, CopyLinkAsksForTheLinkOnceAndFillsThePasteboard) {
  auto pad = open(true, true);
  ASSERT_TRUE(pad);
  tap(*pad, SharePadController::kCopyLink);
  ASSERT_EQ(bus_->of(kTaskMsgSharePostLink).size(), 1u);
  // The path is built from the signed-in user's id and the screen's messageID.
  EXPECT_NE(bus_->of(kTaskMsgSharePostLink)[0].stringValue().find("/40001/campus/link/55?type=1"), std::string::npos);
  // A second tap while the answer is out asks nothing more.
  tap(*pad, SharePadController::kCopyLink);
  EXPECT_EQ(bus_->of(kTaskMsgSharePostLink).size(), 1u);
  EXPECT_FALSE(ui::Pasteboard::general().hasStrings());

  // The copy that was waiting finishes on the answer alone, with no further tap.
  answerLink(0, Value::dictionary({{"response", "http://s.example/p/55"}}));
  EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("http://s.example/p/55"));
  EXPECT_TRUE(toasted(SharePadController::kCopiedText));
  EXPECT_FALSE(padIn(*screen)) << "the pad leaves after the copy";
}

// A failure counts as an answer: the pad remembers it and refuses each later target that needs the
// link without sending a second request.
TEST_F(SharePadTest, AFailedLinkKeepsThePadOpenForCopyAndWechatAndIsNotAskedAgain) {
  auto pad = open(true, true);
  ASSERT_TRUE(pad);
  tap(*pad, SharePadController::kWechatFriend);
  // The WeChat tap is still waiting for the link at this point, so the failure has to end that
  // share too.
  answerLink(-1, Value());
  EXPECT_TRUE(toasted(SharePadController::kNoLinkText)) << "WeChat without a link";
  EXPECT_TRUE(CampusSingleton::sharedInstance()->lastShareinfo().isNil()) << "nothing sent";
  // The next tap must raise the same text again; without clearing, the first toast would satisfy
  // the check.
  toasts.clear();
  tap(*pad, SharePadController::kCopyLink);
  EXPECT_TRUE(toasted(SharePadController::kNoLinkText));
  EXPECT_FALSE(ui::Pasteboard::general().hasStrings());
  EXPECT_EQ(bus_->of(kTaskMsgSharePostLink).size(), 1u);
  // The very same pad is still there, not one opened anew.
  EXPECT_EQ(padIn(*screen), pad);
}

// The link comes from shareHtmlURL(), so copying works at once and with nobody signed in.
TEST_F(SharePadTest, AScreenThatGivesItsLinkIsNotAskedForOne) {
  screen->givesLink = true;
  screen->ownLink = "https://news.example/a/1";
  auto pad = open(false, false);
  ASSERT_TRUE(pad);
  tap(*pad, SharePadController::kCopyLink);
  EXPECT_TRUE(bus_->of(kTaskMsgSharePostLink).empty());
  EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("https://news.example/a/1"));
}

// The screen's reposts flag picks the outcome. When it can post, the pad calls the screen's method
// and leaves; when it cannot, the pad shows the target's own refusal and stays open. A tap on the
// caption must act like one on the picture.
TEST_F(SharePadTest, OwnSpaceAndCampusHallArePostedByTheScreenOrRefused) {
  struct Case {
    int type;
    bool reposts;
    const char* toast;  // nullptr: the screen posts and the pad leaves
    bool onCaption;     // the name under the picture is tapped, not the picture
  };
  const Case cases[] = {{0, true, nullptr, false},
                        {1, true, nullptr, false},
                        {0, false, SharePadController::kNoOwnSpaceText, false},
                        {1, false, SharePadController::kNoCampusHallText, false},
                        {0, true, nullptr, true},
                        {1, false, SharePadController::kNoCampusHallText, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << (c.onCaption ? " by its caption" : ""));
    TearDown();
    SetUp();
    // Set before the pad opens, on the screen SetUp has just made.
    screen->reposts = c.reposts;
    auto pad = open(true, false);
    ASSERT_TRUE(pad);
    if (c.onCaption) {
      ASSERT_EQ(captionOf(*pad, c.type)->text(), c.type == 0 ? "个人空间" : "校园大厅");
      tapCaption(*pad, c.type);
    } else {
      tap(*pad, c.type);
    }
    if (c.toast) {
      EXPECT_TRUE(screen->reposted.empty());
      EXPECT_TRUE(toasted(c.toast));
      EXPECT_EQ(padIn(*screen), pad);
    } else {
      EXPECT_EQ(screen->reposted, std::vector<int>{c.type});
      EXPECT_FALSE(padIn(*screen));
    }
    // The local pointer keeps the pad alive after it has left the screen, so its share info can
    // still be read. Both outcomes fill in the message id.
    EXPECT_EQ(pad->shareInfo().message_id, "55");
    EXPECT_EQ(pad->shareInfo().share_value, 0);
  }
}

// The picker is not driven by taps here: the test calls the pad's picker callback itself, first
// with nobody chosen and then with two friends.
TEST_F(SharePadTest, FriendsArePickedUpToTenAndSentWithTheItemsKind) {
  for (bool news : {false, true}) {
    SCOPED_TRACE(news);
    TearDown();
    SetUp();
    // Filled before the pad opens; Bus hands out this list when friends are read. Ids run from "1"
    // to "12", more than the picker lets the user choose.
    for (int i = 1; i <= 12; ++i)
      bus_->friends.append(Value::dictionary({{"_friends_friend", Value(std::to_string(i))},
                                              {"_friends_name", Value("好友" + std::to_string(i))},
                                              {"_friends_fstate", Value("2")},
                                              {"_friends_ustate", Value("2")}}));
    screen->isNews = news;
    auto pad = open(true, false);
    ASSERT_TRUE(pad);
    tap(*pad, SharePadController::kFriends);
    auto picker = std::dynamic_pointer_cast<FriendPickerController>(nav_->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxCount(), SharePadController::kMaxFriends);

    // An empty choice is refused with a toast and nothing is sent, so the user can choose again.
    pad->friendPickerDidPickFriends(*picker, {});
    EXPECT_TRUE(toasted(SharePadController::kNoFriendText));
    EXPECT_EQ(nav_->topViewController(), picker) << "the picker stays";

    // Entries 0 and 2 have the ids "1" and "3". Skipping one shows that the ids come from the
    // chosen entries and not from their positions.
    pad->friendPickerDidPickFriends(*picker, {bus_->friends[0], bus_->friends[2]});
    settle();
    const auto sent = bus_->of(kTaskMsgSharePostWithFriends);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["message_id"].stringValue(), "55");
    EXPECT_EQ(sent[0]["ids"].count(), 2u);
    EXPECT_EQ(sent[0]["ids"][1].stringValue(), "3");
    // The kind follows the screen's isNews: 1 for news, 0 for a post.
    EXPECT_EQ(sent[0]["type"].intValue(), news ? 1 : 0);
    // One successful send closes both the picker and the pad.
    EXPECT_EQ(nav_->topViewController(), screen);
    EXPECT_FALSE(padIn(*screen));
  }
}

TEST_F(SharePadTest, RendersTheNineTargets) {
  auto pad = open(true, true);
  ASSERT_TRUE(pad);
  auto image = controls_test::renderScreen("share-pad");
  ASSERT_TRUE(image);
  // The pad's top edge in the picture; the probes on the pad are measured from it, so they follow
  // the pad if its height changes.
  const double top = pad->padView()->frame().minY();
  // The backdrop darkens the white screen to half grey; the pad is light grey.
  EXPECT_TRUE(probe(*image, 160, 40).near(128, 128, 128, 16)) << probe(*image, 160, 40);
  EXPECT_TRUE(probe(*image, 5, top + 100).near(244, 244, 244, 4)) << probe(*image, 5, top + 100);
  // The first cell holds own space (orange, lit from the top), the fourth WeChat friend
  // (green, deep enough for its white word), the last copy link (grey), each near its button's
  // top-left corner.
  const auto at = [&](int type) {
    // A button's frame is relative to the grid, so the grid's inset and top, as well as the pad's
    // top, are added to reach the picture's coordinates. Then 6 points go inwards on both axes.
    const gfx::Rect f = pad->buttonOf(type)->frame();
    return probe(*image, SharePadController::kGridInset + f.minX() + 6, top + SharePadController::kGridTop + f.minY() + 6);
  };
  EXPECT_TRUE(at(0).near(0xf0, 0xad, 0x43, 30)) << at(0);
  EXPECT_TRUE(at(6).near(0x32, 0x86, 0x36, 30)) << at(6);
  EXPECT_TRUE(at(8).near(0x8a, 0x8a, 0x8a, 30)) << at(8);
  // The line above the cancel button.
  EXPECT_TRUE(probe(*image, 100, top + SharePadController::kLineTop + 0.5).near(223, 223, 223, 6));
}

// ---- against the demo server ----

class SharePadRoadTest : public apptest::DemoAppTest {
 protected:
  // The QQ app id is put in place once the base fixture is up, before a test opens the pad.
  void SetUp() override {
    DemoAppTest::SetUp();
    base::Settings::set("keys", Value::dictionary({{"qq_app_id", "100378245"}}));
  }
  void TearDown() override {
    screen.reset();
    DemoAppTest::TearDown();
    base::Settings::set("keys", Value());
    base::Settings::set(WechatConnector::kStandInSetting, Value());
  }
  // The screen on top of the app's navigation asks for the pad.
  std::shared_ptr<SharePadController> share() {
    // The first call pushes the screen; a later one would reuse it and only ask for the pad again.
    if (!screen) {
      screen = base::make<SharingScreen>();
      screen->messageID = "50006";
      app.navigation()->pushViewController(screen, false);
      settle();
    }
    // Goes through the broadcast message, so the app itself has to open the pad, whereas
    // SharePadTest calls showSharePadInController directly.
    screen->share();
    std::shared_ptr<SharePadController> pad;
    // The predicate also stores the pad it finds. On a timeout the pad stays null, which callers
    // check for.
    EXPECT_TRUE(waitFor([&] { return (pad = padIn(*screen)) != nullptr; }));
    settle();
    return pad;
  }
  void tapTarget(SharePadController& pad, int type) {
    ASSERT_TRUE(pad.buttonOf(type));
    tap(*pad.buttonOf(type));
  }
  // Link requests the server has seen since its record was last cleared.
  std::size_t linkRequests() { return requestsTo("/20001/campus/link/50006").size(); }

  std::shared_ptr<SharingScreen> screen;
};

// The share waits behind the sign-in page: the link is fetched, QQ asks for a sign-in, and once
// the page is gone the pad posts without another tap, closes and reports the share.
TEST_F(SharePadRoadTest, AQQShareSignsInOnTheWayAndGoesOnOnceBack) {
  logIn("20001");
  // Cleared after logging in, so the counts below cover only what the share causes.
  core.server().clearRequests();
  auto pad = share();
  ASSERT_TRUE(pad);
  tapTarget(*pad, SharePadController::kQQ);

  std::shared_ptr<WeiboAuthorizeController> page;
  // The page alone is not enough: its web view must exist and have an address before the form can
  // be submitted.
  ASSERT_TRUE(waitFor([&] {
    page = std::dynamic_pointer_cast<WeiboAuthorizeController>(app.navigation()->topViewController());
    return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
  }));
  // The link was asked for before the sign-in. The count is checked again after the post to show
  // that the resumed share uses the link it already has.
  EXPECT_EQ(linkRequests(), 1u);
  EXPECT_TRUE(pad->isAuthoring());
  settle();
  outsidetest::submitSignIn(*page->currentWebView(), {{"u", "10002"}, {"p", "qq-pear-22"}}, "grant");
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() == screen; }));
  ASSERT_TRUE(waitFor([&] { return requestsTo("/outside/qq/t/add_t").size() == 1; }));
  const auto post = requestsTo("/outside/qq/t/add_t")[0];
  // The text may arrive in the query or as a part of the body; the test accepts either.
  const std::string content = post.query.count("content") ? post.queryValue("content") : post.part("content")->content;
  EXPECT_NE(content.find("一起去看樱花"), std::string::npos);
  EXPECT_NE(content.find("/s/post/50006"), std::string::npos) << "the server's link: " << content;
  EXPECT_EQ(linkRequests(), 1u);
  ASSERT_TRUE(waitFor([&] { return !padIn(*screen); }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/myspace/newshare/50006").empty(); }));
  // Each target reports its own value: 10 for QQ here, 1000 for WeChat moments in the next test.
  EXPECT_EQ(requestsTo("/20001/campus/myspace/newshare/50006")[0].queryValue("share_value"), "10");
  // The earlier wait ended as soon as one post had arrived. Waiting on gives a second one time to
  // show up before the count is checked again.
  settle(2.0);
  EXPECT_EQ(requestsTo("/outside/qq/t/add_t").size(), 1u) << "retried once";
}

TEST_F(SharePadRoadTest, AWechatShareIsReportedWhenTheStandInAnswers) {
  base::Settings::set(WechatConnector::kStandInSetting, Value(core.server().apiBase() + "/outside/wechat"));
  WechatConnector::registerApp("wx5f3a2c9d81e04b67", "四方校园");
  logIn("20001");
  core.server().clearRequests();
  auto pad = share();
  ASSERT_TRUE(pad);
  tapTarget(*pad, SharePadController::kWechatMoments);
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/outside/wechat/sendmessage").empty(); }));
  const auto sent = requestsTo("/outside/wechat/sendmessage")[0];
  // In WeChat's own numbering scene 1 is moments; a chat with a friend is 0.
  EXPECT_EQ(sent.part("scene")->content, "1");
  // The title is the screen's share text, while the address is the link the server gave for the
  // post.
  EXPECT_EQ(sent.part("title")->content, "一起去看樱花");
  EXPECT_NE(sent.part("webpageUrl")->content.find("/s/post/50006"), std::string::npos);
  ASSERT_TRUE(sent.part("thumb")) << "the app's icon";
  EXPECT_EQ(sent.header("Authorization"), "") << "the stand-in never gets the app's credentials";

  // The toast and the report to the server are waited for separately, as either may come first.
  ASSERT_TRUE(waitFor([&] { return toasted("成功转发至微信朋友圈"); }));
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/myspace/newshare/50006").empty(); }));
  EXPECT_EQ(requestsTo("/20001/campus/myspace/newshare/50006")[0].queryValue("share_value"), "1000");
  EXPECT_FALSE(padIn(*screen));
  EXPECT_EQ(linkRequests(), 1u);
}

TEST_F(SharePadRoadTest, FriendsGetTheShareThroughTheServer) {
  logIn("20001");
  core.server().clearRequests();
  auto pad = share();
  ASSERT_TRUE(pad);
  tapTarget(*pad, SharePadController::kFriends);
  auto picker = std::dynamic_pointer_cast<FriendPickerController>(app.navigation()->topViewController());
  ASSERT_TRUE(picker);
  // The friend's id is the only field given, and it is enough for the share.
  pad->friendPickerDidPickFriends(*picker, {Value::dictionary({{"_friends_friend", Value("20002")}})});
  // The toast marks the server's answer, so the request is already on record when it is read
  // below.
  ASSERT_TRUE(waitFor([&] { return toasted("成功分享给好友"); }));
  const auto sent = requestsTo("/20001/campus/myspace/share/50006/others");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("type"), "0");
  // The quotes are part of the search: the id must be sent as a string and cannot match inside a
  // longer number.
  EXPECT_NE(sent[0].body.find("\"20002\""), std::string::npos) << sent[0].body;
  EXPECT_EQ(linkRequests(), 0u) << "friends need no link";
}

}  // namespace
}  // namespace share_pad_test
