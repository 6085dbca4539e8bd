// The sign-in chest against the demo server: granted in the credits list after a login, shown
// as the program shows it, opened with one touch (its credits joining those the app shows), and
// opened on the way out when the user leaves it closed. One chest never has two openings in flight.
// "确定" takes its tap while the opening's toast shows over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinNumberView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Credits/Views/ContinuousSignIn.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace sign_in_chest_test {
namespace {

// The demo grants every sample account a chest on its first credits list: its first login day,
// a copper one.
bool isGrantedChest(const std::string& id) { return id.starts_with("chest-20001-"); }

ContinuousSignIn* findChest(ui::View& view) {
  if (auto* chest = dynamic_cast<ContinuousSignIn*>(&view)) return chest;
  for (const auto& sub : view.subviews()) {
    if (auto* found = findChest(*sub)) return found;
  }
  return nullptr;
}

ContinuousSignIn* chestOnScreen() {
  for (const auto& window : ui::Application::sharedApplication().windows()) {
    if (auto* chest = findChest(*window)) return chest;
  }
  return nullptr;
}

NaviBarAlertView* popupOf(ui::View* view) {
  for (ui::View* v = view; v; v = v->superview()) {
    if (auto* alert = dynamic_cast<NaviBarAlertView*>(v)) return alert;
  }
  return nullptr;
}

int sessionCredits() {
  auto credits = std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
  return credits ? credits->currentCredits() : -1;
}

bool showsPicture(const ui::ImageView& view, const std::string& name) {
  return view.image() && view.image() == gfx::Image::named(name);
}

class SignInChestTest : public apptest::DemoAppTest {
 protected:
  SignInChestTest() { app.signInChests = true; }
  std::size_t openings(const std::string& chestId) {
    return requestsTo("/20001/credit/" + chestId + "/chest").size();
  }
};

TEST_F(SignInChestTest, ALoginShowsTheGrantedChestAndOneTouchOpensItOnce) {
  logIn("20001");
  ASSERT_TRUE(waitFor([] { return chestOnScreen() != nullptr; }));
  ContinuousSignIn* chest = chestOnScreen();
  const std::string granted = chest->chestId();
  EXPECT_TRUE(isGrantedChest(granted)) << granted;
  // The account's first login day that the demo server has seen: a copper chest.
  EXPECT_EQ(chest->type(), ContinuousSignIn::kCopper);
  EXPECT_EQ(chest->continueLable()->text(), "连续登录1天奖励");
  NaviBarAlertView* popup = popupOf(chest);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->naviTitleLabel().text(), "连续登录1天奖励");
  EXPECT_TRUE(popup->showButton());
  settle();
  // The first entry's cover tip waits beneath the pop-up rather than lying over it.
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  if (auto tip = home->publishMenu()->coverTipView()) {
    ui::View* backdrop = popup->superview();
    ASSERT_TRUE(backdrop && tip->superview() == backdrop->superview());
    const auto& order = backdrop->superview()->subviews();
    const auto at = [&](const ui::View* v) {
      return std::find_if(order.begin(), order.end(), [v](const auto& s) { return s.get() == v; }) - order.begin();
    };
    EXPECT_LT(at(tip.get()), at(backdrop)) << "the tip is under the chest";
  }
  EXPECT_TRUE(showsPicture(*chest->chest(), "credits_crop.jpg"));
  EXPECT_EQ(chest->open()->titleForState(ui::kControlStateNormal), "点击开取铜宝箱");

  auto closed = controls_test::renderScreen("credits-chest");
  ASSERT_TRUE(closed);
  const gfx::Rect picture = chest->chest()->convertRectToView(chest->chest()->bounds(), nullptr);
  // The chest's lock plate is of its metal; under the lid, the coins show once it is open.
  const gfx::Point plate(picture.minX() + picture.width() * 0.46, picture.minY() + picture.height() * 0.52);
  const gfx::Point inside(picture.midX(), picture.minY() + picture.height() * 0.45);
  EXPECT_TRUE(controls_test::probe(*closed, plate.x, plate.y).near(0xb4, 0x74, 0x2f, 24))
      << controls_test::probe(*closed, plate.x, plate.y);
  EXPECT_FALSE(controls_test::probe(*closed, inside.x, inside.y).near(0xf5, 0xc5, 0x18, 40))
      << controls_test::probe(*closed, inside.x, inside.y);
  const gfx::Rect button = chest->open()->convertRectToView(chest->open()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*closed, button, 255, 255, 255, 10)) << "the button's title";
  // The credit digits sit centred under the chest, whatever their count.
  {
    auto number = chest->numberView();
    ASSERT_TRUE(number && !number->subviews().empty());
    gfx::Rect digits = number->subviews().front()->frame();
    for (const auto& d : number->subviews()) digits = digits.unionWith(d->frame());
    digits = number->convertRectToView(digits, nullptr);
    EXPECT_NEAR(digits.midX(), picture.midX(), 2) << "digits " << digits.minX() << ".." << digits.maxX();
  }

  // The credits after login are the server's (credit/enter).
  ASSERT_TRUE(waitFor([] { return sessionCredits() > 0; }));
  const int before = sessionCredits();
  tap(*chest->open());
  EXPECT_FALSE(chest->open()->isEnabled());
  ASSERT_TRUE(waitFor([&] { return chest->openFlag(); }));
  // What it gave is in the credits every screen shows (the side menu, the space, the credits
  // home), not only on the server.
  EXPECT_TRUE(waitFor([&] { return sessionCredits() == before + 10; })) << sessionCredits() << " after " << before;
  EXPECT_EQ(openings(granted), 1u);
  EXPECT_TRUE(showsPicture(*chest->chest(), "credits_crop_open.jpg"));
  EXPECT_FALSE(chest->open()->isEnabled()) << "an opened chest stays opened";
  auto opened = controls_test::renderScreen("credits-chest-opened");
  ASSERT_TRUE(opened);
  EXPECT_TRUE(controls_test::probe(*opened, inside.x, inside.y).near(0xf5, 0xc5, 0x18, 40))
      << controls_test::probe(*opened, inside.x, inside.y);
  EXPECT_TRUE(controls_test::probe(*opened, plate.x, plate.y).near(0xb4, 0x74, 0x2f, 24)) << "still the copper chest";
  // The open chest says what it gave: on its button and in a toast.
  EXPECT_EQ(chest->open()->titleForState(ui::kControlStateDisabled), "已获得10积分");
  EXPECT_TRUE(controls_test::hasInk(*opened, button, 255, 255, 255, 12)) << "the button shows that title";
  EXPECT_TRUE(toasted("恭喜你获得10积分"));

  tap(popup->confirmButton());
  settle(1.0);
  EXPECT_EQ(chestOnScreen(), nullptr);
  EXPECT_FALSE(BaseAlertView::isShow());
  EXPECT_EQ(openings(granted), 1u) << "dismissing an opened chest sends nothing";
  if (auto tip = home->publishMenu()->coverTipView()) {
    EXPECT_TRUE(tip->window()) << "with the chest gone the tip is there to read";
    EXPECT_FALSE(BaseAlertView::shownBackdrop());
  }
}

// The toast of what the chest gave shows where the pop-up's "确定" is: a tap on "确定" then
// closes the pop-up, the toast under the finger or not.
TEST_F(SignInChestTest, ConfirmClosesThePopUpWhileTheOpeningsToastShowsOverIt) {
  // The toasts drawn as the program draws them, and still recorded.
  auto recorded = ResourceHandler::setToastPresenter({});
  ResourceHandler::setToastPresenter([&](const std::string& text, bool immediately) {
    if (recorded) recorded(text, immediately);
    TabrinToast::show(text, immediately);
  });
  logIn("20001");
  ASSERT_TRUE(waitFor([] { return chestOnScreen() != nullptr; }));
  ContinuousSignIn* chest = chestOnScreen();
  NaviBarAlertView* popup = popupOf(chest);
  ASSERT_NE(popup, nullptr);
  tap(*chest->open());
  ASSERT_TRUE(waitFor([&] { return chest->openFlag(); }));
  auto toast = TabrinToast::instance();
  ASSERT_TRUE(waitFor([&] {
    return toast->isShowing() && toast->msgLabel().text() == "恭喜你获得10积分" && toast->frameView().alpha() == 1;
  }));
  const gfx::Rect box = toast->frameView().convertRectToView(toast->frameView().bounds(), nullptr);
  ui::Button& confirm = popup->confirmButton();
  const gfx::Rect button = confirm.convertRectToView(confirm.bounds(), nullptr);
  ASSERT_TRUE(box.contains(gfx::Point(button.midX(), button.midY())))
      << "the toast lies over the middle of 确定, where the finger lands";
  ASSERT_TRUE(driver->tap(confirm));
  EXPECT_TRUE(toast->isShowing()) << "the tap came while the toast showed";
  settle(1.0);
  EXPECT_EQ(chestOnScreen(), nullptr) << "确定 took the tap";
  EXPECT_FALSE(BaseAlertView::isShow());
  ResourceHandler::setToastPresenter(recorded);
}

TEST_F(SignInChestTest, GoingAwayOpensAChestOnlyWhenNoOpeningOfItIsPending) {
  logIn("20001");
  ASSERT_TRUE(waitFor([] { return chestOnScreen() != nullptr; }));
  // The granted chest, left unopened: "确定" closes it and the opening goes once.
  ContinuousSignIn* granted = chestOnScreen();
  const std::string grantedId = granted->chestId();
  tap(popupOf(granted)->confirmButton());
  ASSERT_TRUE(waitFor([&] { return openings(grantedId) == 1; }));
  settle(1.0);
  EXPECT_EQ(openings(grantedId), 1u);

  // Chests this account was never granted: the server refuses them ("3"), which is an answer.
  struct Case {
    const char* name;
    bool touched;
    bool waitForAnswer;
    std::size_t expected;  // openings once the view is gone
  };
  const Case cases[] = {
      {"chest-untouched", false, false, 1},
      {"chest-unanswered", true, false, 1},  // the touch's opening is still pending
      {"chest-refused", true, true, 2},      // a refused opening no longer counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = ContinuousSignIn::load();
    ASSERT_TRUE(view);
    view->setChestId(c.name);
    view->setType(ContinuousSignIn::kGold);
    if (c.touched) {
      view->openChest(*view->open());
      EXPECT_FALSE(view->open()->isEnabled());
    }
    if (c.waitForAnswer) {
      ASSERT_TRUE(waitFor([&] { return toasted(ContinuousSignIn::kFailureToast); }));
      EXPECT_TRUE(view->open()->isEnabled()) << "a refused chest may be tried again";
      EXPECT_FALSE(view->openFlag());
    }
    view.reset();
    ASSERT_TRUE(waitFor([&] { return openings(c.name) >= c.expected; }));
    settle(1.0);
    EXPECT_EQ(openings(c.name), c.expected);
  }
}

}  // namespace
}  // namespace sign_in_chest_test
