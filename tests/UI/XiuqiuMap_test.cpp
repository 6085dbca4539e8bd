// The ball game's hub: opened from the home grid's "牵Ta手", the throw asking for the lucky
// range and opening the ball editor only on a usable range (a table of replies), each ball of
// the map opening its screen by name, "攻略" opening the rules page, and a render of the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Base/StandIns.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Xiuqiu/Controllers/XiuqiuMapController.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace xiuqiu_map_test {
namespace {

using base::Value;

constexpr const char* kMe = "20001";

// The game's screens still to be built elsewhere answer by name meanwhile; a registered
// screen of the same name wins.
constexpr base::StandIn kBallScreens[] = {
    {"EditXiuqiuController", "抛绣球"},
    {"XiuqiuMainController", "接绣球"},
    {"BreakPageController", "牵手帖"},
    {"CouplePostRankController", "排行榜"},
};

class XiuqiuMapTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    base::Settings::set("download_host", Value("http://127.0.0.1:1"));
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小明")}, {"school_group_id", Value("12")}}));
    StandInScreen::registerStandIns();
    base::registerStandIns(kBallScreens, TabrinContainerController::staticClass(),
                           [](const std::string& name, const std::string& title) {
                             return base::make<StandInScreen>(base::Class::named(name), title);
                           });
    bus_ = std::make_shared<controls_test::RecordingBus>();
    Global::registerMessageHandle(bus_);
    home_ = base::make<controls_test::RecordingScreen>();
    show(home_);
    launcher_ = base::make<AppComponentLauncher>();
    launcher_->setHomeScreen(home_);
    launcher_->setNavigationController(nav_);
  }
  void TearDown() override {
    env_.fastForwardBy(10);  // toasts run out
    launcher_.reset();
    home_.reset();
    CampusSingleton::releaseInstance();
    base::Settings::reset();
    FrameworkTest::TearDown();
  }
  // The hub as the home grid opens it.
  std::shared_ptr<XiuqiuMapController> openFromHome() {
    launcher_->launchAppComponent(33);
    settle();
    return std::dynamic_pointer_cast<XiuqiuMapController>(nav_->topViewController());
  }
  // The class a screen stands for, whether built already or still a stand-in.
  std::string topName() const {
    auto top = nav_->topViewController();
    if (auto* standIn = dynamic_cast<StandInScreen*>(top.get())) return standIn->standsForName();
    return top ? top->className() : "";
  }
  void backTo(const std::shared_ptr<XiuqiuMapController>& hub) {
    nav_->popToViewController(hub, false);
    settle();
  }
  // The name shown under a ball.
  static ui::Label* captionNamed(XiuqiuMapController& hub, const std::string& name) {
    for (const auto& sub : hub.mapView()->subviews()) {
      auto* label = dynamic_cast<ui::Label*>(sub.get());
      if (label && label->text() == name) return label;
    }
    return nullptr;
  }
  // The toast showing right now ("" for none).
  static std::string toastShowing() {
    auto toast = TabrinToast::instance();
    return toast->isShowing() ? toast->msgLabel().text() : "";
  }

  std::shared_ptr<controls_test::RecordingBus> bus_;
  std::shared_ptr<controls_test::RecordingScreen> home_;
  std::shared_ptr<AppComponentLauncher> launcher_;
};

TEST_F(XiuqiuMapTest, TheHomeGridOpensTheHubAndEachBallOpensItsScreen) {
  auto hub = openFromHome();
  ASSERT_TRUE(hub) << topName();
  EXPECT_EQ(hub->tabrinNavigationItem()->title(), "牵Ta手");
  const struct {
    ui::Button* ball;
    const char* name;
    const char* opens;
  } cases[] = {
      {hub->grapButton(), "接绣球", XiuqiuMapController::kWaterfallScreen},
      {hub->breakButton(), "合绣球", XiuqiuMapController::kBreakListScreen},
      {hub->rankButton(), "赏绣球", XiuqiuMapController::kRankScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    ASSERT_TRUE(driver_->tap(*c.ball));
    settle();
    EXPECT_EQ(topName(), c.opens);
    EXPECT_EQ(nav_->viewControllers().size(), 3u);
    backTo(hub);
    // The ball's name under it opens the same screen.
    ui::Label* caption = captionNamed(*hub, c.name);
    ASSERT_TRUE(caption);
    EXPECT_GE(caption->frame().minY(), c.ball->frame().maxY());
    ASSERT_TRUE(driver_->tap(*caption));
    settle();
    EXPECT_EQ(topName(), c.opens);
    backTo(hub);
  }
  EXPECT_TRUE(bus_->of(kTaskMsgBallLuckyRange).empty()) << "only the throw asks for the range";

  // "攻略": the rules page under the hub's title.
  auto* help = hub->tabrinNavigationBar()->viewWithTag(TabrinNavigationBar::kItemTagBase);
  ASSERT_TRUE(help);
  ASSERT_TRUE(driver_->tap(*help));
  settle();
  auto page = std::dynamic_pointer_cast<HelpInfoWebContainer>(nav_->topViewController());
  ASSERT_TRUE(page) << topName();
  EXPECT_EQ(page->titleStr(), "牵Ta手秘籍");
  EXPECT_EQ(page->urlStr(), "http://127.0.0.1:1/rules/ball.html");
}

TEST_F(XiuqiuMapTest, TheThrowOpensTheEditorOnlyForAUsableRange) {
  auto hub = openFromHome();
  ASSERT_TRUE(hub);
  ASSERT_TRUE(driver_->tap(*hub->sendButton()));
  settle();
  const std::string url = ApiURL::user("/myspace/word?type=2");
  const auto asked = bus_->of(kTaskMsgBallLuckyRange);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].stringValue(), url);
  EXPECT_NE(url.find("/20001/myspace/word?type=2"), std::string::npos) << url;

  auto rangeReply = [](const char* text) {
    return Value::dictionary({{"wordMessage", Value::dictionary({{"message", Value(text)}})}});
  };
  const struct {
    const char* name;
    int result;
    Value reply;
    bool opens;
    int begin, end;
  } cases[] = {
      {"two numbers", 0, rangeReply("5,60"), true, 5, 60},
      {"one number", 0, rangeReply("8"), true, 8, 8},
      {"three parts", 0, rangeReply("3,9,12"), true, 3, 9},
      {"empty", 0, rangeReply(""), false, 0, 0},
      {"begin above end", 0, rangeReply("5,4"), false, 0, 0},
      {"no range in the reply", 0, Value::dictionary(), false, 0, 0},
      {"failed", -1, rangeReply("1,100"), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_->results.clear();
    Global::sendMessageToControllers(kTaskMsgBallLuckyRange, c.result, c.reply);
    env_.fastForwardBy(0.3);
    // A failed request is not the hub's alone: the screens below hear it too.
    EXPECT_EQ(home_->results.size(), c.result != 0 ? 1u : 0u);
    if (!c.opens) {
      EXPECT_EQ(nav_->topViewController(), hub);
      EXPECT_EQ(toastShowing(), "数据异常，无法创建绣球帖!");
      env_.fastForwardBy(10);
      ASSERT_EQ(toastShowing(), "");
      continue;
    }
    EXPECT_EQ(toastShowing(), "");
    ASSERT_EQ(topName(), "EditXiuqiuController");
    if (auto* editor = dynamic_cast<StandInScreen*>(nav_->topViewController().get())) {
      EXPECT_EQ(editor->argument()["begin"].intValue(), c.begin);
      EXPECT_EQ(editor->argument()["end"].intValue(), c.end);
    }  // else the editor itself is built; its own tests check what it was given
    backTo(hub);
  }
}

TEST_F(XiuqiuMapTest, RendersTheMapWithItsFourBalls) {
  auto hub = openFromHome();
  ASSERT_TRUE(hub);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("ball-hub");
  ASSERT_TRUE(image);
  // The short screen stretches the map's picture to its panel; the tall one keeps its
  // proportions (cropping).
  EXPECT_EQ(hub->mapImage()->contentMode(), ui::ContentMode::ScaleToFill);
  EXPECT_EQ(hub->mapImage()->frame(), gfx::Rect(0, 0, 277, 379));
  ui::View* map = hub->mapView();
  const gfx::Point o = map->convertPointToView(gfx::Point(0, 0), nullptr);
  EXPECT_NEAR(o.x, (320 - XiuqiuMapController::kMapWidth) / 2, 0.5) << "centred";
  // The map's paper at the top corner, a lawn low down on the left, the pond in the middle,
  // and each ball's colour at its own spot (inside the ring, clear of the letter).
  EXPECT_TRUE(controls_test::probe(*image, o.x + 20, o.y + 12).near(0xef, 0xdc, 0xae, 14));
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(o.x + 12, o.y + 330, 24, 24), 0xc6, 0xd2, 0x8f, 24)) << "a lawn";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(o.x + 130, o.y + 150, 60, 36), 0x6f, 0xb0, 0xd0, 30)) << "the pond";
  const struct {
    ui::Button* ball;
    const char* name;
    int r, g, b;
  } balls[] = {{hub->sendButton(), "抛绣球", 0xe0, 0x48, 0x3e},
               {hub->breakButton(), "合绣球", 0xd9, 0x36, 0x7a},
               {hub->grapButton(), "接绣球", 0xf0, 0x8a, 0x24},
               {hub->rankButton(), "赏绣球", 0xb8, 0x4f, 0xc2}};
  for (const auto& b : balls) {
    const gfx::Rect f = b.ball->convertRectToView(b.ball->bounds(), nullptr);
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.ball->superview(), map) << "on the panel, not on its picture";
    EXPECT_TRUE(controls_test::probe(*image, f.midX(), f.minY() + 5).near(b.r, b.g, b.b, 16))
        << controls_test::probe(*image, f.midX(), f.minY() + 5);
    // Its name just under it: white letters on a dark pill.
    ui::Label* caption = captionNamed(*hub, b.name);
    ASSERT_TRUE(caption);
    const gfx::Rect c = caption->convertRectToView(caption->bounds(), nullptr);
    EXPECT_LT(c.minY() - f.maxY(), 6);
    EXPECT_TRUE(controls_test::hasInk(*image, c, 255, 255, 255, 30)) << "the letters";
    EXPECT_LT(controls_test::probe(*image, c.minX() + 4, c.midY()).r, 140) << "the pill";
  }
}

TEST_F(XiuqiuMapTest, TheTallScreenKeepsTheMapsProportions) {
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  auto hub = openFromHome();
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->mapImage()->contentMode(), ui::ContentMode::ScaleAspectFill);
}

}  // namespace
}  // namespace xiuqiu_map_test
