// The item manager's own festival good against the demo server: the item list saved into the
// local goods store and read back keeps the good a festival good, so its tile on "活动道具"
// shows its opening price, its tap raises the buy pop-up, and "购买" asks how many may be opened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Credits/Controllers/ItemsManagerContainer.h"
#include "UI/Credits/Controllers/ItemsManagerController.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/RiceDumpling/Views/BuyRiceView.h"
#include "tests/UI/DemoAppTest.h"

namespace festival_item_manager_test {
namespace {

template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<ui::View>& view, const std::function<bool(T&)>& which = {}) {
  if (auto found = std::dynamic_pointer_cast<T>(view))
    if (!which || which(*found)) return found;
  for (const auto& sub : view->subviews())
    if (auto found = findView<T>(sub, which)) return found;
  return nullptr;
}

template <class T>
std::shared_ptr<T> onScreen(const std::function<bool(T&)>& which = {}) {
  for (const auto& window : ui::Application::sharedApplication().windows())
    if (auto found = findView<T>(window, which)) return found;
  return nullptr;
}

class FestivalItemManagerTest : public apptest::DemoAppTest {
 protected:
  FestivalItemManagerTest() { reachabilityAtLaunch = net::Reachability::Status::Reachable; }
};

TEST_F(FestivalItemManagerTest, TheStoredFestivalGoodsTileOpensTheBuyPopup) {
  logIn("20001");
  const std::size_t listed = requestsTo("/20001/commodity/emo").size();
  auto screen = base::make<ItemsManagerContainer>();
  screen->setMtype(ItemsManagerController::kRightType);
  app.navigation()->pushViewController(screen, false);
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/commodity/emo").size() > listed; }));

  // 20001 owns two of the festival good 7106 (open for 30 credits): its tile once the saved
  // list has been read back.
  std::shared_ptr<ItemManagerView> tile;
  const auto festivalTile = [&] {
    tile = onScreen<ItemManagerView>(
        [](ItemManagerView& v) { return v.window() && v.item() && v.item()->Id == "7106" && v.item()->attribute == 7; });
    return tile != nullptr;
  };
  ASSERT_TRUE(waitFor(festivalTile));
  settle();
  ASSERT_TRUE(festivalTile());
  EXPECT_EQ(tile->item()->selfBg, "zongzi_bg.jpg");
  EXPECT_EQ(tile->price().text(), "30");
  // The label fits the opening price rather than the tile's own (shorter) one.
  const double priceWidth = tile->price().frame().width();
  tile->price().sizeToFit();
  EXPECT_GE(priceWidth + 0.5, tile->price().bounds().width()) << "the price is not cut";
  EXPECT_EQ(tile->buy().titleForState(ui::kControlStateNormal), "购买 赠送");

  tap(tile->buy());
  ASSERT_TRUE(BaseAlertView::isShow());
  auto buy = onScreen<BuyRiceView>();
  ASSERT_TRUE(buy);
  EXPECT_EQ(buy->item()->Id, "7106");

  const std::size_t asked = requestsTo("/20001/commodity/7106/sum").size();
  tap(*buy->buyButton());
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/commodity/7106/sum").size() > asked; }));
  const auto sums = requestsTo("/20001/commodity/7106/sum");
  EXPECT_EQ(sums.back().method, "GET");
  EXPECT_EQ(sums.back().queryValue("message_id"), "7106");
}

}  // namespace
}  // namespace festival_item_manager_test
