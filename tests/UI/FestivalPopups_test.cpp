// The festival-item pop-ups: the reward kinds (badge, picture, name, buttons), the panel fitted
// to its text under the screen's cap, the prize name centred with its tip, the HTML texts as
// styled text (no script, no links, always readable); and, with the app's root, the buy
// pop-up's "sum" request and touch block (ended by the result, or by the time-out with nested
// blocks kept), the open pop-up's request for a store good, a gift and no item, the give and
// item-manager follow-ups, and a pushed notice opening the item manager once on its tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/StyledText.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Credits/Controllers/ItemsManagerContainer.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Credits/Views/SendGiftView.h"
#include "UI/RiceDumpling/Views/BuyRiceView.h"
#include "UI/RiceDumpling/Views/RiceGift.h"
#include "UI/RiceDumpling/Views/RiceStyledText.h"
#include "UI/RiceDumpling/Views/ScissorsRiceView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace festival_popups_test {
namespace {

using base::Value;

// Parsed on each call from a NUL-terminated string. Callers that build the text pass c_str() of a
// temporary, which stays valid until the end of the full expression, so parse has finished reading
// before it goes.
Value json(const char* text) { return base::Json::parse(text); }

// The pop-ups get the whole width and the height less 20 points, the first of the two 20s that the
// expected cap in ThePanelFitsItsTextUnderTheScreensCap takes off the screen height.
gfx::Rect popupFrame() {
  const gfx::Rect screen = gfx::Screen::bounds();
  return gfx::Rect(0, 0, screen.width(), screen.height() - 20);
}

// Depth-first search that tests the view itself before its subviews, so the outermost match on the
// first matching branch wins. The view must not be null, because its subviews are read as soon as
// the cast fails.
template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<ui::View>& view) {
  if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
  for (const auto& sub : view->subviews())
    if (auto found = findIn<T>(sub)) return found;
  return nullptr;
}

// The pop-up of that class on screen (one that has not begun to close).
template <class T>
std::shared_ptr<T> shown() {
  // The flag is asked before the windows are searched because a pop-up that is closing can still
  // hang in the view tree. Without this check, the expectations that a pop-up is gone right after
  // a tap would find the old view.
  if (!BaseAlertView::isShow()) return nullptr;
  for (const auto& window : ui::Application::sharedApplication().windows())
    if (auto found = findIn<T>(window)) return found;
  return nullptr;
}

// A null button reads as an empty title, so a reward kind without a left button can be compared
// with the "" in its table row without a separate branch.
std::string titleOf(ui::Button* button) { return button ? button->titleForState(ui::kControlStateNormal) : ""; }

// Every row is fed the same data, in which the prize, the item and the user have different
// pictures and names. The expected strings therefore also tell which of the three a kind takes its
// look from.
TEST(FestivalRewardLooks, EveryKindHasItsBadgePictureNameAndButtons) {
  // Only a fragment of JSON, without the outer braces: both loops below put a "type" in front and
  // close the object. For type 3 the result is {"type": 3, "base": {...}}.
  const char* base = R"("base": {"title": "端午", "rewardImg": "/files/prize.png", "name": "粽子王",
      "item": {"id": "9", "src": "/files/zongzi.png", "name": "肉粽"},
      "user": {"id": "20002", "name": "演示同学乙", "avatar": "/files/b.png"}, "desc": "<b>恭喜</b>"})";
  // An empty left title stands for "no left button", and person selects both the expected picture
  // width (54 instead of 70) and whether the user's name has to appear.
  struct Case {
    int type;
    const char* picture;
    const char* name;
    const char* left;
    const char* right;
    bool person;
  };
  // Kinds 1, 3 and 11 show the item ("/files/zongzi.png", "肉粽"), 2, 6 and 8 the prize itself
  // ("/files/prize.png", "粽子王"), while 4 and 5 show the user's avatar but keep the prize's name.
  const Case cases[] = {
      {1, "/files/zongzi.png", "肉粽", "", "确定", false},
      {2, "/files/prize.png", "粽子王", "", "确定", false},
      {6, "/files/prize.png", "粽子王", "", "确定", false},
      {8, "/files/prize.png", "粽子王", "", "确定", false},
      {3, "/files/zongzi.png", "肉粽", "立即送出", "丢掉", false},
      {4, "/files/b.png", "粽子王", "瞅瞅TA", "确定", true},
      {5, "/files/b.png", "粽子王", "瞅瞅TA", "确定", true},
      {11, "/files/zongzi.png", "肉粽", "查看", "取消", false},
  };
  for (const auto& c : cases) {
    const Value data = json(("{\"type\": " + std::to_string(c.type) + ", " + base + "}").c_str());
    auto popup = RiceGift::create(popupFrame(), data);
    const RiceGift::Look& look = popup->look();
    EXPECT_FALSE(look.bare) << c.type;
    EXPECT_EQ(look.picture, c.picture) << c.type;
    EXPECT_EQ(popup->titleLabel()->text(), "端午") << c.type;
    EXPECT_TRUE(popup->titleBadge()->image()) << c.type;
    EXPECT_EQ(popup->Prizelable()->text(), c.name) << c.type;
    EXPECT_EQ(titleOf(popup->leftBtn()), c.left) << c.type;
    // The std::string makes this a comparison of contents; two const char pointers would be
    // compared by address.
    EXPECT_EQ(popup->hasLeftButton(), std::string(c.left) != "") << c.type;
    EXPECT_EQ(titleOf(popup->rightBtn()), c.right) << c.type;
    // A person is smaller than a prize, with the name under the avatar.
    EXPECT_EQ(popup->Prizeimage()->frame().width(), c.person ? 54 : 70) << c.type;
    // For a prize the label must be empty although the data does hold a user, so the name may not
    // leak into kinds that are not about a person.
    EXPECT_EQ(popup->senderLabel()->text(), c.person ? "演示同学乙" : "") << c.type;
  }

  // Any other kind, a notice's among them: the picture alone, one "确定".
  for (int type : {14, 0, 9}) {
    // The data still carries a title, a name and pictures, which shows that a bare look comes from
    // the type and not from missing fields.
    auto popup = RiceGift::create(popupFrame(), json(("{\"type\": " + std::to_string(type) + ", " + base + "}").c_str()));
    EXPECT_TRUE(popup->look().bare) << type;
    EXPECT_TRUE(popup->bgImageView()->subviews().empty()) << type;
    EXPECT_FALSE(popup->hasLeftButton()) << type;
    EXPECT_EQ(titleOf(popup->rightBtn()), "确定") << type;
    // Among the bare kinds only the action behind "确定" differs: 14 leads to the item manager, 0
    // and 9 just close.
    EXPECT_EQ(popup->look().rightAction, type == 14 ? RiceGift::Action::ItemManager : RiceGift::Action::Close) << type;
  }
}

TEST(FestivalPanel, ThePanelFitsItsTextUnderTheScreensCap) {
  const double cap = RiceActivityView::textHeightCap();
  // The fixed parts add up to 316 points, so a screen 568 points high would leave 252 for the
  // text.
  EXPECT_EQ(cap, gfx::Screen::bounds().height() - 20 - 20 - 161 - 35 - 80);
  struct Case {
    double text;
    double panel;  // max(h + 5, 40) + 5 + 18 + 35
  };
  // Text 0 gives max(5, 40) + 58 = 98 and text 40 gives 45 + 58 = 103. The 300 row is cut to the
  // cap, giving cap + 5 + 58 = cap + 63; that holds only while the cap is at most 300, which means
  // a screen no higher than 616 points.
  const Case cases[] = {{0, 98}, {40, 103}, {300, cap + 63}};
  for (const auto& c : cases) {
    auto popup = RiceGift::create(popupFrame(), json(R"({"type": 3})"));
    // The height is handed in directly, already clamped and cut to a whole number, so the layout
    // sums are checked without depending on how a font measures real text.
    popup->reSetFrame(static_cast<int>(std::min(c.text, cap)));
    const gfx::Rect panel = popup->bottomBgVew()->frame();
    EXPECT_EQ(panel.height(), c.panel) << c.text;
    // The panel starts half a point above the end of the 161-point top part, yet the height of the
    // whole is still 161 plus the panel: 264 for the 40-point text.
    EXPECT_EQ(panel.minY(), 161 - 0.5) << c.text;
    EXPECT_EQ(popup->bgView()->frame().height(), 161 + c.panel) << c.text;
    // The dashed line sits 53 points and the buttons 44 points above the panel's bottom edge. For
    // the 103-point panel that is y = 50 for the line and y = 59 for the buttons.
    EXPECT_EQ(popup->dashLB()->frame(), gfx::Rect(2, c.panel - 35 - 18, 282 - 4, 2)) << c.text;
    EXPECT_EQ(popup->leftBtn()->frame().minY(), c.panel - 44) << c.text;
    EXPECT_EQ(popup->rightBtn()->frame().minY(), c.panel - 44) << c.text;
  }

  // A text taller than the cap scrolls inside its block; a short one fits it exactly.
  std::string longText;
  // Sixty lines, each ended by a <br>, are meant to exceed the cap, so the checks below see the
  // clamped height and not the natural one.
  for (int i = 0; i < 60; ++i) longText += "端午安康，粽子飘香。<br>";
  auto tall = RiceGift::create(popupFrame(), Value::dictionary({{"type", Value(1)},
                                                                {"base", Value::dictionary({{"desc", Value(longText)}})}}));
  // The cast mirrors the whole-number height used for the layout; a cap with a fraction would
  // otherwise miss by less than a point.
  EXPECT_EQ(tall->lab()->frame().height(), static_cast<int>(cap));
  EXPECT_EQ(tall->bottomBgVew()->frame().height(), static_cast<int>(cap) + 63);
  // With no "base" at all there is no text, and the panel falls back to the same 98 points as a
  // text of height 0.
  auto none = RiceGift::create(popupFrame(), json(R"({"type": 1})"));
  EXPECT_EQ(none->bottomBgVew()->frame().height(), 98);
}

TEST(FestivalRewardLooks, ThePrizeNameAndItsTipAreOneCentredLine) {
  // One character and twelve characters: the short name shows that the pair moves inwards
  // together, the long one that it stays a single line and is still centred.
  for (const char* name : {"粽", "一个非常非常长的奖品名字"}) {
    auto popup = RiceGift::create(popupFrame(), Value::dictionary({{"type", Value(2)},
                                                                   {"base", Value::dictionary({{"name", Value(name)}})}}));
    const gfx::Rect tip = popup->prizeImgTip()->frame();
    const gfx::Rect label = popup->Prizelable()->frame();
    EXPECT_EQ(label.minX(), tip.maxX() + 5) << name;
    // The middle is taken from the tip's left edge to the label's right edge, because the two are
    // centred as one group. Centring the label alone would push the pair off to the left. One
    // point of tolerance allows for rounding.
    EXPECT_NEAR((tip.minX() + label.maxX()) / 2, popup->bgImageView()->frame().width() / 2, 1) << name;
    EXPECT_EQ(tip.minY(), 130) << name;
    EXPECT_EQ(popup->Prizelable()->numberOfLines(), 1) << name;
  }
}

// Each row is checked in three steps: HTML to XHTML, the expected XHTML accepted by the strict
// reader, and HTML to plain text. A row thus cannot pass with markup that the label would refuse.
TEST(FestivalStyledText, ServerHtmlBecomesReadableStyledText) {
  struct Case {
    const char* html;
    const char* xhtml;
    const char* plain;
  };
  // In the badly nested row, </b> also closes the open <big>, so y is plain and the later </big>
  // is dropped. Colours are lowercased, and one that is not in hex form leaves a bare span. The
  // split literals matter: "\x13" followed directly by 0, or "\xA7" by b, would be read as one
  // longer hex escape.
  const Case cases[] = {
      {"花费 <big><font color=\"#00FF00\">100</font></big> 积分购买吧！",
       "花费 <span class=\"riceBig\"><span class=\"riceColour_00ff00\">100</span></span> 积分购买吧！",
       "花费 100 积分购买吧！"},
      {"<script>alert(1)</script>hi<style>p{}</style>!", "hi!", "hi!"},
      {"<a href=\"http://x/\" onclick=\"go()\">看看</a>", "<span>看看</span>", "看看"},
      {"a & b < c &amp; d", "a &amp; b &lt; c &amp; d", "a & b < c & d"},
      {"<b><big>x</b>y</big>z<br>", "<span class=\"riceBold\"><span class=\"riceBig\">x</span></span>yz<br/>", "xyz\n"},
      {"<font color=red>r</font><p>p</p><img src=\"/a.png\">", "<span>r</span>p<br/>", "rp\n"},
      {"<big>unclosed", "<span class=\"riceBig\">unclosed</span>", "unclosed"},
      {"<", "&lt;", "<"},
      // What the reader would refuse: control characters go, broken UTF-8 becomes U+FFFD.
      {"<big>3\x13" "0</big>\x01", "<span class=\"riceBig\">30</span>", "30"},
      {"a\xA7" "b", "a\xEF\xBF\xBD" "b", "a\xEF\xBF\xBD" "b"},
      // XML knows five entities: HTML's others are written as what they stand for.
      {"a&nbsp;b &amr; &#20013;&#7;", "a\xC2\xA0" "b &amp;amr; 中", "a\xC2\xA0" "b &amr; 中"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RiceStyledText::xhtmlFromHTML(c.html), c.xhtml) << c.html;
    // Asserted on the expected XHTML, so a mistake in the table itself shows up here and not as a
    // puzzling difference in the plain text.
    ASSERT_TRUE(TTTabrinStyledTextLabel::textFromXHTML(c.xhtml)) << c.html;
    auto text = RiceStyledText::textFromHTML(c.html, 262);
    EXPECT_EQ(text->plainText(), c.plain) << c.html;
  }
  // The price of the default text is larger and green.
  auto text = RiceStyledText::textFromHTML("花费 <big><font color=\"#00ff00\">100</font></big> 积分", 262);
  // Without this flag the loop would pass silently if no frame held exactly "100", for example if
  // the price were merged with the text around it.
  bool found = false;
  for (const auto& frame : text->frames()) {
    if (frame.text != "100") continue;
    found = true;
    EXPECT_EQ(frame.font.pointSize(), RiceStyledText::kBigFontSize);
    // Asserted rather than expected, because the next line dereferences the colour.
    ASSERT_TRUE(frame.color);
    EXPECT_EQ(*frame.color, gfx::Color::fromRGB255(0, 255, 0));
  }
  EXPECT_TRUE(found);
}

// Without any answer on the bus (a reply the engine reports to nobody), the pop-up's own
// time-out ends its block, once, and leaves an outer block alone.
class FestivalBuyBackstopTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    // The setter hands back the presenter it replaces. The new one captures this, so TearDown has
    // to put the old one back before the fixture is destroyed.
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  // The order matters: the presenter goes back first so that late toasts no longer reach toasts_,
  // then pending tasks run out while the shared objects still exist, and only then are these reset
  // and the base torn down.
  void TearDown() override {
    ResourceHandler::setToastPresenter(std::move(saved_));
    env_.fastForwardUntilNoTasksRemain(60);
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
  ResourceHandler::ToastPresenter saved_;
  std::vector<std::string> toasts_;
};

TEST_F(FestivalBuyBackstopTest, TheBlockEndsAfterTheTimeOutWhenNoResultEverComes) {
  auto item = base::make<CreditsItem>();
  item->Id = "8809";
  item->attribute = 7;
  auto popup = BuyRiceView::create(popupFrame(), item);
  popup->show();
  env_.fastForwardBy(1);
  auto& app = ui::Application::sharedApplication();
  // Begun before the pop-up's own block, so that two are nested. If the time-out cleared
  // everything instead of ending one level, the check for the outer block would fail.
  app.beginIgnoringInteractionEvents();
  popup->buy();
  popup->buy();  // a second press while waiting does nothing
  EXPECT_TRUE(popup->isWaiting());
  // The good is parked in the shared session while the pop-up waits; the time-out has to clear it
  // again, as checked below.
  EXPECT_EQ(CampusSingleton::sharedInstance()->modeSynData().objectAs<CreditsItem>(), item);
  // Stops one second short of the limit, and the next step of two seconds ends one second past it,
  // so the block is shown to last until the time-out and not much longer.
  env_.fastForwardBy(BuyRiceView::kSumTimeout - 1);
  EXPECT_TRUE(popup->isWaiting());
  env_.fastForwardBy(2);
  EXPECT_FALSE(popup->isWaiting());
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_FALSE(CampusSingleton::sharedInstance()->modeSynData().isPresent());
  // Comparing the whole list shows that exactly one toast came, although buy() was called twice.
  EXPECT_EQ(toasts_, std::vector<std::string>{BuyRiceView::kTimeoutToast});
  ASSERT_TRUE(app.isIgnoringInteractionEvents()) << "the outer block holds";
  app.endIgnoringInteractionEvents();
  // One end is enough to let touches through, which proves that the pop-up ended precisely the one
  // block it began, even with the second press.
  EXPECT_FALSE(app.isIgnoringInteractionEvents());
}

// ---- with the app's root ----------------------------------------------------------------------

std::shared_ptr<CreditsItem> festivalGood(const std::string& id, int price) {
  // Attribute 7 is what makes a tile treat the good as a festival one and raise the buy pop-up,
  // and selfPrice is the price to open it, quoted later in the open pop-up's text.
  auto item = base::make<CreditsItem>();
  item->Id = id;
  item->title = "肉粽";
  item->type = 14;
  item->attribute = 7;
  item->selfPrice = price;
  item->selfBg = "rice_bg.png";
  return item;
}

class FestivalPopupsTest : public apptest::DemoAppTest {
 protected:
  // Requests go out (an unreachable network fails them at once).
  FestivalPopupsTest() { reachabilityAtLaunch = net::Reachability::Status::Reachable; }
  void SetUp() override {
    // The base comes first, since it brings up the app. The three presenters follow because the
    // tests raise these pop-ups through messages and taps instead of creating them.
    apptest::DemoAppTest::SetUp();
    ScissorsRiceView::installPresenter();
    RiceGift::installPresenter();
    RootViewController::installGiftPopup();
  }
  void TearDown() override {
    // Some tests end with an item still parked, as closing the open pop-up leaves it there.
    // Cleared here, it cannot reach the next test through the shared session.
    CampusSingleton::sharedInstance()->setModeSynData(Value());
    apptest::DemoAppTest::TearDown();
  }
  static std::string visibleClass() {
    auto screen = ReceiveGiftView::visibleScreen();
    return screen ? screen->className() : "";
  }
  static bool ignoring() { return ui::Application::sharedApplication().isIgnoringInteractionEvents(); }
  // The tile of a good in a host view on the key window.
  std::shared_ptr<ItemManagerView> tile(const std::shared_ptr<CreditsItem>& item) {
    auto view = ItemManagerView::create(gfx::Rect(10, 80, 92, 0), item);
    ui::Application::sharedApplication().keyWindow()->addSubview(view);
    // Laid out at once so that the buttons have their frames before a test taps them.
    view->layoutIfNeeded();
    tiles_.push_back(view);
    return view;
  }
  std::shared_ptr<BuyRiceView> openBuyPopup(const std::shared_ptr<CreditsItem>& item) {
    auto view = tile(item);
    tap(view->buy());
    auto popup = shown<BuyRiceView>();
    // An EXPECT, because gtest's ASSERT macros can only be used in functions returning void.
    // Callers therefore assert the returned pointer themselves before using it.
    EXPECT_TRUE(popup);
    return popup;
  }
  void raiseOpenPopup(const char* reply) {
    // Plays the result of a "sum" request straight onto the message bus, so a test can choose the
    // count and the text without a server round trip. The item has to be in the session
    // beforehand.
    Global::sendMessageToControllers(kTaskMsgRiceAndScissors, 0, json(reply));
    settle();
  }
  // The server's answer to every "sum" request.
  void answerSum(const std::string& body) {
    // The body is captured by value because the route answers long after this call has returned.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/commodity/{id}/sum",
                           [body](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             return demo::DemoReply::json(body);
                           });
  }
  std::vector<std::shared_ptr<ui::View>> tiles_;
};

TEST_F(FestivalPopupsTest, BuyAsksTheSumAndBlocksTouchesUntilItsResult) {
  logIn("20001");
  auto item = festivalGood("8801", 30);
  answerSum(R"({"status": "0", "scissorsInfo": {"sum": 2, "bgImg": "/files/bg.png", "img": "/files/i.png"}})");
  auto popup = openBuyPopup(item);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->bgView()->frame().size, gfx::Size(282, 299.5));
  // Two buttons of 105.5 points take 211 of the 282, and the remaining 71 are split into three
  // equal gaps of about 23.67.
  EXPECT_NEAR(popup->buyButton()->frame().minX(), (282 - 211) / 3.0, 1e-9);
  EXPECT_EQ(popup->buyButton()->frame().minY(), 10) << "10 points below the panel's top";
  EXPECT_EQ(popup->giveButton()->frame().width(), 105.5);
  // A tap on the card keeps it.
  tap(*popup->bgImageView());
  EXPECT_EQ(shown<BuyRiceView>(), popup);

  // Pressed without running the loop: a finger's tap runs it, and on a loaded machine the
  // demo's quick answer would end the block before it is looked at.
  ASSERT_NE(popup->buyButton()->window(), nullptr) << "the button is on the screen";
  popup->buyButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(CampusSingleton::sharedInstance()->modeSynData().objectAs<CreditsItem>(), item);
  EXPECT_TRUE(ignoring());
  EXPECT_TRUE(popup->isWaiting());
  EXPECT_EQ(shown<BuyRiceView>(), popup) << "the pop-up stays while it waits";
  // Goes through the driver and leaves its result unread, since the touch is expected to be
  // blocked.
  driver->tap(*popup->buyButton());  // a second "购买" gets nowhere: one request below

  // The result closes it and lets touches through; a sum of 2 raises the open pop-up.
  std::shared_ptr<ScissorsRiceView> open;
  // The pop-up is stored as soon as it is seen, so the checks that follow use the very view that
  // ended the wait.
  const bool came = waitFor([&] { return (open = shown<ScissorsRiceView>()) != nullptr; });
  ASSERT_TRUE(came);
  EXPECT_FALSE(ignoring());
  EXPECT_FALSE(popup->isWaiting());
  const auto sums = requestsTo("/20001/commodity/8801/sum");
  ASSERT_EQ(sums.size(), 1u);
  EXPECT_EQ(sums[0].queryValue("message_id"), "8801");
  EXPECT_EQ(open->badgeLabel()->text(), "2");
  EXPECT_EQ(titleOf(open->leftBtn()), "购买");
  EXPECT_EQ(titleOf(open->rightBtn()), "取消");
  // The reply has no text of its own, so the default one is used, with the good's opening price of
  // 30 filled in from the parked item.
  EXPECT_NE(open->lab()->headlessEngine()->lastHTML().find("花费 <big><font color=\"#00ff00\">30</font></big> 积分购买吧！"),
            std::string::npos)
      << open->lab()->headlessEngine()->lastHTML();
}

TEST_F(FestivalPopupsTest, ASumThatNeverComesEndsOnlyItsOwnBlockAfterTheTimeOut) {
  logIn("20001");
  answerSum(R"({"status": "0", "scissorsInfo": {"sum": 1}})");
  // The route exists but its reply is held back, so the request is really sent and only the
  // time-out can end the wait.
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/commodity/{id}/sum");
  UpLoadResource::sharedInstance()->setRequestTimeout(2);
  auto popup = openBuyPopup(festivalGood("8802", 30));
  ASSERT_TRUE(popup);
  ASSERT_TRUE(driver->tap(*popup->buyButton()));
  // Somebody else's block begins too, and outlasts this one.
  ui::Application::sharedApplication().beginIgnoringInteractionEvents();
  EXPECT_TRUE(popup->isWaiting());
  // The request's own time-out ends it (shortened here: it counts in real seconds).
  ASSERT_TRUE(waitFor([&] { return !popup->isWaiting(); }));
  settle(1);
  EXPECT_FALSE(shown<BuyRiceView>());
  EXPECT_FALSE(CampusSingleton::sharedInstance()->modeSynData().isPresent());
  EXPECT_TRUE(toasted(BuyRiceView::kTimeoutToast));
  EXPECT_TRUE(ignoring()) << "the other block still holds";
  ui::Application::sharedApplication().endIgnoringInteractionEvents();
  EXPECT_FALSE(ignoring());
  // The uploader is shared between tests, so its time-out is set back to 30. The held replies are
  // released only after the checks, when a late answer can no longer end the wait.
  UpLoadResource::sharedInstance()->setRequestTimeout(30);
  core.server().releaseHeldReplies();
}

TEST_F(FestivalPopupsTest, AFestivalTileRaisesTheBuyPopupAndItsGiveOpensTheSendGiftPopup) {
  logIn("20001");
  auto popup = openBuyPopup(festivalGood("8803", 30));
  ASSERT_TRUE(popup);
  tap(*popup->giveButton());
  settle();
  auto send = shown<SendGiftView>();
  ASSERT_TRUE(send);
  EXPECT_EQ(send->title().text(), "发送给好友");
  EXPECT_EQ(titleOf(send->confirmbutton()), "赠送给Ta");
  EXPECT_EQ(send->item()->Id, "8803");
  // Giving from the buy pop-up is paid for, in contrast to a gift from a reward, which the reward
  // follow-ups expect to be free.
  EXPECT_FALSE(send->isFree());
  send->dismissView();
  settle(1);

  // With a friend chosen the tile sends the gift at once.
  auto withFriend = tile(festivalGood("8804", 30));
  withFriend->setToFriend(UserInfo::userInfoWithUserID("20002", "演示同学乙", ""));
  // Compared as a difference, since the first half of the test may already have sent the same
  // message.
  const int sends = watch->count(kTaskMsgSendGiftPopup);
  withFriend->buyItem();
  settle();
  EXPECT_EQ(watch->count(kTaskMsgSendGiftPopup), sends + 1);
  EXPECT_FALSE(shown<BuyRiceView>());
}

TEST_F(FestivalPopupsTest, TheOpenButtonSendsOneRequestForAGoodAGiftOrNothing) {
  logIn("20001");
  auto session = CampusSingleton::sharedInstance();
  auto gift = base::make<DMGift>();
  gift->giftId = "7701";
  gift->msgId = "m55";
  struct Case {
    Value item;
    const char* button;
    const char* path;
    const char* credit;
    const char* messageId;
  };
  // A good is addressed by its Id, with its price as credit and "0" as message id. A gift uses
  // giftId in the path, costs "0" and passes on its own msgId.
  const Case cases[] = {
      {Value(std::static_pointer_cast<base::Object>(festivalGood("8805", 45))), "购买", "/20001/commodity/8805/open",
       "45", "0"},
      {Value(std::static_pointer_cast<base::Object>(gift)), "打开", "/20001/commodity/7701/open", "0", "m55"},
  };
  for (const auto& c : cases) {
    session->setModeSynData(c.item);
    raiseOpenPopup(R"({"scissorsInfo": {"sum": 1}})");
    auto open = shown<ScissorsRiceView>();
    ASSERT_TRUE(open) << c.button;
    EXPECT_EQ(titleOf(open->leftBtn()), c.button);
    tap(*open->leftBtn());
    // Opening takes the item out of the session straight away, before any reply, so it cannot be
    // opened a second time.
    EXPECT_FALSE(session->modeSynData().isPresent()) << c.button;
    EXPECT_FALSE(shown<ScissorsRiceView>()) << c.button;
    ASSERT_TRUE(waitFor([&] { return requestsTo(c.path).size() == 1; })) << c.path;
    const auto request = requestsTo(c.path)[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.queryValue("credit"), c.credit);
    EXPECT_EQ(request.queryValue("message_id"), c.messageId);
    settle(1);
  }
  // A gift without a text shows the 40-point minimum; a count of 0 gives one wide "确定".
  session->setModeSynData(Value(std::static_pointer_cast<base::Object>(gift)));
  raiseOpenPopup(R"({"scissorsInfo": {"sum": 0}})");
  // The gift had to be parked again for this, as the last loop round used it up. A sum of 0 drops
  // the left button, widens the right one to 220 points and dims the icon.
  auto closed = shown<ScissorsRiceView>();
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->hasLeftButton());
  EXPECT_EQ(titleOf(closed->rightBtn()), "确定");
  EXPECT_EQ(closed->rightBtn()->frame().width(), 220);
  EXPECT_EQ(closed->icon()->alpha(), 0.5);
  EXPECT_EQ(closed->bottomBgVew()->frame().height(), 98);
  tap(*closed->rightBtn());
  EXPECT_TRUE(session->modeSynData().isPresent()) << "closing leaves the item";

  // No item at all: a toast, no request.
  session->setModeSynData(Value());
  raiseOpenPopup(R"({"scissorsInfo": {"sum": 3, "desc": "<p>开</p>"}})");
  auto none = shown<ScissorsRiceView>();
  ASSERT_TRUE(none);
  EXPECT_EQ(titleOf(none->leftBtn()), "打开");
  // Counted after the pop-up is up and over all requests, not just those to the open path, so a
  // request to any address would be noticed.
  const auto before = core.server().requests().size();
  tap(*none->leftBtn());
  settle(1);
  EXPECT_TRUE(toasted(ScissorsRiceView::kNoItemToast));
  EXPECT_EQ(core.server().requests().size(), before);
  EXPECT_FALSE(shown<ScissorsRiceView>());
}

TEST_F(FestivalPopupsTest, RewardFollowUpsGiveForFreeOpenASpaceAndOpenOnlyRegisteredScreens) {
  logIn("20001");
  // Sends the reward as a message and returns the pop-up it raises; each caller asserts the
  // pointer, because a lambda that returns a value cannot do so with ASSERT.
  auto raise = [&](const char* reward) {
    Global::sendMessageToControllers(kTaskMsgOpenFestivalItem, 0, json(reward));
    settle();
    auto popup = shown<RiceGift>();
    EXPECT_TRUE(popup) << reward;
    return popup;
  };
  auto give = raise(R"({"reward": {"type": 3, "base": {"item": {"title_id": "7001", "name": "肉粽", "src": "/r.png"}}}})");
  ASSERT_TRUE(give);
  tap(*give->leftBtn());
  settle();
  auto send = shown<SendGiftView>();
  ASSERT_TRUE(send);
  EXPECT_TRUE(send->isFree());
  // The reward's item carries "title_id" and no "id", so that is where the good to send gets its
  // Id from.
  EXPECT_EQ(send->item()->Id, "7001");
  EXPECT_EQ(titleOf(send->confirmbutton()), "赠送给Ta");
  send->dismissView();
  settle(1);

  auto person = raise(R"({"reward": {"type": 4, "base": {"user": {"id": "20002", "name": "乙", "avatar": "/b.png"}}}})");
  ASSERT_TRUE(person);
  // Read before the tap, so that exactly one new message is required. The newest entry, taken with
  // back(), is then the one this tap sent.
  const int opened = watch->count(kTaskMsgOpenPersonalSpace);
  tap(*person->leftBtn());
  ASSERT_EQ(watch->count(kTaskMsgOpenPersonalSpace), opened + 1);
  auto student = watch->of(kTaskMsgOpenPersonalSpace).back().arg.objectAs<DMStudent>();
  ASSERT_TRUE(student);
  EXPECT_EQ(student->user_id, "20002");
  EXPECT_FALSE(shown<RiceGift>());
  settle(1);

  // "查看": a registered screen opens; a class that is no screen, or no redirect, opens nothing.
  auto topClass = [&] { return visibleClass(); };
  // The screen before any redirect serves as the baseline: both useless redirects must leave it on
  // top.
  const std::string before = topClass();
  for (const char* redirect : {"module=NoSuchScreen", ""}) {
    auto detail = raise((std::string(R"({"reward": {"type": 11, "iosRedir": ")") + redirect + R"("}})").c_str());
    ASSERT_TRUE(detail);
    tap(*detail->leftBtn());
    settle(1);
    EXPECT_EQ(topClass(), before) << redirect;
  }
  auto detail = raise(R"({"reward": {"type": 11, "iosRedir": "module=ItemsManagerContainer"}})");
  ASSERT_TRUE(detail);
  tap(*detail->leftBtn());
  ASSERT_TRUE(waitFor([&] { return topClass() == "ItemsManagerContainer"; }));
}

TEST_F(FestivalPopupsTest, ANoticeOfType105OpensTheItemManagerOnceOnItsTab) {
  logIn("20001");
  auto notice = [&](int itemType) {
    Value object = Value::dictionary({{"type", Value(itemType)}, {"bgImg", Value("/files/bg.png")},
                                      {"message", Value("端午快乐")}});
    // The notice's content travels as JSON text inside the message, so it is written out here and
    // has to be parsed a second time on arrival. The outer type is 105, while the inner one
    // selects the reward kind.
    Global::sendMessageToControllers(
        kTaskMsgNoticePush, 0,
        Value::dictionary({{"type", Value(105)}, {"object_data", Value(base::Json::write(object))}}));
    settle();
    return shown<RiceGift>();
  };
  auto popup = notice(14);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->look().bare);
  // The message is expected with six spaces put in front as an indent, wrapped in the same page
  // that the pop-up builds.
  EXPECT_EQ(popup->lab()->headlessEngine()->lastHTML(), RiceActivityView::pageForText("      端午快乐"));
  tap(*popup->rightBtn());
  ASSERT_TRUE(waitFor([&] { return visibleClass() == "ItemsManagerContainer"; }));
  settle(1);
  auto nav = ReceiveGiftView::visibleScreen()->navigationController();
  // Taken once the first push has settled; the later notices are measured against this depth.
  const auto depth = nav->viewControllers().size();
  auto manager = std::dynamic_pointer_cast<ItemsManagerContainer>(nav->topViewController());
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->mtype(), 14);

  // On top already: it switches its tab, no second one is pushed.
  manager->setMtype(12);
  popup = notice(14);
  ASSERT_TRUE(popup);
  tap(*popup->rightBtn());
  settle(1);
  EXPECT_EQ(nav->viewControllers().size(), depth);
  // The tab was moved to 12 beforehand, so finding 14 again shows that the notice really switched
  // it on the existing screen.
  EXPECT_EQ(manager->mtype(), 14);

  // Another kind only closes.
  popup = notice(9);
  ASSERT_TRUE(popup);
  tap(*popup->rightBtn());
  settle(1);
  // Kind 9 is a bare look as well, but its "确定" must neither push a screen nor leave the pop-up
  // open.
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_FALSE(shown<RiceGift>());
}

}  // namespace
}  // namespace festival_popups_test
