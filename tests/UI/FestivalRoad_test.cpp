// A festival item bought and opened against the demo server, as the user does it: the item
// manager's festival good raises the buy pop-up, "购买" asks how many may be opened, the open
// pop-up's "购买" spends the item's price and the reward pop-up shows what it gave. The three
// pop-ups are rendered ("festival-buy", "festival-open", "festival-reward").
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Controllers/ItemsManagerContainer.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/RiceDumpling/Views/BuyRiceView.h"
#include "UI/RiceDumpling/Views/RiceGift.h"
#include "UI/RiceDumpling/Views/ScissorsRiceView.h"
#include "UI/RiceDumpling/Views/scissorsView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace festival_road_test {
namespace {

using controls_test::probe;

template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<ui::View>& view, const std::function<bool(T&)>& which = {}) {
  if (auto found = std::dynamic_pointer_cast<T>(view))
    if (!which || which(*found)) return found;
  for (const auto& sub : view->subviews())
    if (auto found = findIn<T>(sub, which)) return found;
  return nullptr;
}

template <class T>
std::shared_ptr<T> shownPopup() {
  if (!BaseAlertView::isShow()) return nullptr;
  for (const auto& window : ui::Application::sharedApplication().windows())
    if (auto found = findIn<T>(window)) return found;
  return nullptr;
}

// The centre of a view in screen points.
gfx::Point centre(const ui::View& view) {
  const gfx::Rect f = view.convertRectToView(view.bounds(), nullptr);
  return gfx::Point(f.midX(), f.midY());
}

class FestivalRoadTest : public apptest::DemoAppTest {
 protected:
  FestivalRoadTest() { reachabilityAtLaunch = net::Reachability::Status::Reachable; }
  void SetUp() override {
    apptest::DemoAppTest::SetUp();
    ScissorsRiceView::installPresenter();
    RiceGift::installPresenter();
  }
  // The balance as the server keeps it.
  long long balance(const std::string& user, const std::string& password) {
    net::HttpClient client;
    client.setExtraCaFile(core.server().caCertPath());
    auto r = net::HttpRequest::create(core.server().apiBase() + "/" + user + "/credit/enter");
    r->setCredentials(user, password);
    client.startSynchronous(r);
    return base::Json::parse(r->responseString())["creditManage"]["all_credit"].longLongValue();
  }
};

TEST_F(FestivalRoadTest, AFestivalGoodIsBoughtOpenedAndItsRewardShown) {
  logIn("20001");
  const long long before = balance("20001", account("20001").password);
  // The good as the store sends it, on a tile as the item manager shows it (the item manager's
  // own road from its stored rows is FestivalItemManagerTest's).
  auto good = base::make<CreditsItem>();
  good->initWithDictionary(base::Json::parse(
      R"({"title_id": "7106", "name": "五彩粽子", "type": 14, "credit": 30, "self_credit": 30, "attribute": 7,
          "src": "files/credits/item_zongzi.png", "self_bg": "zongzi_bg.jpg"})"));
  auto tile = ItemManagerView::create(gfx::Rect(10, 80, 92, 0), good);
  ui::Application::sharedApplication().keyWindow()->addSubview(tile);
  tap(tile->buy());
  auto buy = shownPopup<BuyRiceView>();
  ASSERT_TRUE(buy);
  ASSERT_TRUE(waitFor([&] { return buy->bgImageView()->image() != nullptr; }));
  settle(1);
  auto image = controls_test::renderScreen("festival-buy");
  ASSERT_TRUE(image);
  // The two buttons: orange "购买", cyan "送人"; the dimmed screen around the card.
  const gfx::Point buyAt = centre(*buy->buyButton());
  EXPECT_TRUE(probe(*image, buyAt.x - 30, buyAt.y).near(0xb3, 0x5c, 0x00, 60));
  EXPECT_LT(probe(*image, 5, 5).r, 200) << "the screen behind is dimmed";

  // Pressed without running the loop, so the demo's answer cannot end the block before it is seen
  // (a finger's tap runs the loop between down and up, which on a fast machine is long enough).
  buy->buyButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_TRUE(ui::Application::sharedApplication().isIgnoringInteractionEvents());
  std::shared_ptr<ScissorsRiceView> open;
  ASSERT_TRUE(waitFor([&] { return (open = shownPopup<ScissorsRiceView>()) != nullptr; }));
  EXPECT_FALSE(ui::Application::sharedApplication().isIgnoringInteractionEvents());
  EXPECT_EQ(open->badgeLabel()->text(), "2");
  EXPECT_EQ(open->leftBtn()->titleForState(ui::kControlStateNormal), "购买");
  ASSERT_TRUE(waitFor([&] { return open->bgImageView()->image() && open->icon()->image(); }));
  settle(1);
  image = controls_test::renderScreen("festival-open");
  ASSERT_TRUE(image);
  const gfx::Point badgeAt = centre(*open->badge());
  EXPECT_FALSE(probe(*image, badgeAt.x, badgeAt.y).near(255, 255, 255, 10)) << "the count badge";
  EXPECT_FALSE(probe(*image, centre(*open->icon()).x, centre(*open->icon()).y).near(255, 255, 255, 10))
      << "the item's icon";

  tap(*open->leftBtn());
  std::shared_ptr<RiceGift> reward;
  ASSERT_TRUE(waitFor([&] { return (reward = shownPopup<RiceGift>()) != nullptr; }));
  const auto opens = requestsTo("/20001/commodity/7106/open");
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].method, "POST");
  EXPECT_EQ(opens[0].queryValue("credit"), "30");
  EXPECT_EQ(opens[0].queryValue("message_id"), "0");
  EXPECT_EQ(balance("20001", account("20001").password), before - 30);
  EXPECT_EQ(reward->type(), 3);
  EXPECT_EQ(reward->leftBtn()->titleForState(ui::kControlStateNormal), "立即送出");
  EXPECT_EQ(reward->rightBtn()->titleForState(ui::kControlStateNormal), "丢掉");
  ASSERT_TRUE(waitFor([&] { return reward->bgImageView()->image() && reward->Prizeimage()->image(); }));
  settle(1);
  image = controls_test::renderScreen("festival-reward");
  ASSERT_TRUE(image);
  const gfx::Point name = centre(*reward->Prizelable());
  EXPECT_TRUE(controls_test::hasInk(*image, reward->Prizelable()->convertRectToView(reward->Prizelable()->bounds(), nullptr),
                                    131, 34, 0, 60))
      << "the prize name in its red-brown";
  (void)name;
}

TEST_F(FestivalRoadTest, ABalanceShortOfThePriceIsToldAndNothingIsGiven) {
  logIn("20002");
  // 20002 owns one and has too few credits to open it.
  auto item = base::make<CreditsItem>();
  item->Id = "7106";
  item->selfPrice = 30;
  item->attribute = 7;
  CampusSingleton::sharedInstance()->setModeSynData(base::Value(std::static_pointer_cast<base::Object>(item)));
  Global::sendMessageToControllers(kTaskMsgRiceAndScissors, 0,
                                   base::Json::parse(R"({"scissorsInfo": {"sum": 1}})"));
  settle();
  auto open = shownPopup<ScissorsRiceView>();
  ASSERT_TRUE(open);
  const int outcomes = watch->count(kTaskMsgOpenFestivalItem);
  tap(*open->leftBtn());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgOpenFestivalItem) > outcomes; }));
  settle();
  EXPECT_TRUE(toasted("积分不够"));
  EXPECT_FALSE(shownPopup<RiceGift>());
}

}  // namespace
}  // namespace festival_road_test
