// The title and item managers against the demo server: their lists come from the owned-goods
// table, filled from the server's lists in the server's order, the tab a user chose survives a
// refreshed title list (the item manager goes back to its starting kind), a title put on flips
// the tiles' marks and the badge without a new list, and two accounts on one app folder see
// only their own rows; an empty refreshed gift list leaves the items alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Controllers/ItemsManagerContainer.h"
#include "UI/Credits/Controllers/ItemsManagerController.h"
#include "UI/Credits/Controllers/TitlesManagerContainer.h"
#include "UI/Credits/Controllers/TitlesManagerController.h"
#include "UI/Credits/Views/CreditsTitleView.h"
#include "UI/Credits/Views/CreditsView.h"
#include "UI/Credits/Views/ItemManagerCell.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/TitleTypeButton.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace credits_managers_test {
namespace {

using Tab = TitlesManagerController::Tab;

std::vector<std::string> names(const TitlesManagerController::Goods& goods) {
  std::vector<std::string> out;
  for (const auto& good : goods) out.push_back(good->title);
  return out;
}

std::string count(TitleTypeButton* tab) { return tab && tab->titleNumber() ? tab->titleNumber()->text() : "?"; }

std::shared_ptr<DMCreditsInfo> credits() {
  return std::dynamic_pointer_cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
}

class CreditsManagersTest : public apptest::DemoAppTest {
 protected:
  // Buys the goods for the signed-in user on the server, one after another, as another screen
  // of the app does (the goods are not stored here).
  void buy(const std::vector<std::pair<std::string, int>>& goods) {
    for (const auto& [id, price] : goods) {
      const int before = watch->count(kTaskMsgCreditsAction596);
      auto action = base::make<CreditsAction>();
      action->initWithUrl(ApiURL::user("/commodity/%@/buy?credit=%@", {id, std::to_string(price)}), "POST");
      Global::sendMessage(kTaskMsgCreditsAction596, base::Value(std::static_pointer_cast<base::Object>(action)));
      ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreditsAction596) > before; })) << id;
    }
  }
  // Opens the screen by its name, as the credits home does, and answers its child once the
  // saved list has been read back.
  template <typename Page>
  std::shared_ptr<Page> open(const char* container, const std::string& listPath) {
    const std::size_t asked = requestsTo(listPath).size();
    const base::Class* cls = base::Class::named(container);
    EXPECT_TRUE(cls) << container;
    if (!cls) return nullptr;
    auto screen = std::dynamic_pointer_cast<TabrinContainerController>(cls->createInstance());
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    EXPECT_EQ(screen->needCondition(), 1u) << "a guest is refused the screen";
    app.navigation()->pushViewController(screen, false);
    watchSaves();
    EXPECT_TRUE(waitFor([&] { return requestsTo(listPath).size() > asked; })) << "the list is asked for at once";
    EXPECT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > 0; })) << "the list is saved";
    settle();
    container_ = screen;
    return std::dynamic_pointer_cast<Page>(screen->currentChildViewController());
  }
  // Asks for the list again (as a login does) and waits until its save has been read back.
  void refresh(int type, const std::string& path) {
    const int stored = saves()->count(kTaskMsgGoodsStored);
    Global::sendMessage(type, base::Value(ApiURL::user(path)));
    ASSERT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > stored; }));
    settle();
  }
  std::string path(const std::string& user, const char* tail) { return "/" + user + tail; }
  // The managers consume the save's broadcast, and the bus walks the newest screens first:
  // a watcher made after a manager sees the saves before it does.
  void watchSaves() { saves_ = base::make<coretest::WatchScreen>(); }
  coretest::WatchScreen* saves() {
    if (!saves_) watchSaves();
    return saves_.get();
  }
  std::shared_ptr<TabrinContainerController> container_;
  std::shared_ptr<coretest::WatchScreen> saves_;
};

TEST_F(CreditsManagersTest, TitleManagerShowsTheServersListKeepsItsTabAndPutsTitlesOn) {
  logIn("20001");
  // Owned already: 新人 (0) and 夜猫子 (1); bought now, in this order: 校园之星, 学霸 (1).
  ASSERT_NO_FATAL_FAILURE(buy({{"7003", 500}, {"7002", 300}}));
  auto page = open<TitlesManagerController>("TitlesManagerContainer", path("20001", "/commodity/honorary"));
  ASSERT_TRUE(page);
  EXPECT_EQ(container_->tabrinNavigationItem()->title(), "称号管理");
  EXPECT_EQ(requestsTo(path("20001", "/commodity/honorary"))[0].queryValue("limit"), "500");

  EXPECT_EQ(page->currentTab(), Tab::Left);
  EXPECT_EQ(names(page->leftArray()), (std::vector<std::string>{"新人"}));
  EXPECT_EQ(names(page->middleArray()), (std::vector<std::string>{"夜猫子", "校园之星", "学霸"})) << "the server's order";
  EXPECT_TRUE(page->rightArray().empty());
  EXPECT_EQ(count(page->leftBtn()), "1个");
  EXPECT_EQ(count(page->middleBtn()), "3个");
  EXPECT_EQ(count(page->rightBtn()), "0个");
  EXPECT_TRUE(page->leftBtn()->isMarked());
  EXPECT_FALSE(page->middleBtn()->isMarked());

  tap(*page->middleBtn());
  EXPECT_EQ(page->currentTab(), Tab::Middle);
  EXPECT_TRUE(page->middleBtn()->isMarked());
  EXPECT_FALSE(page->leftBtn()->isMarked());
  EXPECT_FALSE(page->rightBtn()->isMarked());
  {  // the mark underlines the tab's words, not the empty foot of the 70-point tab
    TitleTypeButton& tab = *page->middleBtn();
    tab.layoutIfNeeded();
    const gfx::Rect mark = tab.selectedimage().frame();
    const double wordsEnd = tab.titleNumber()->frame().maxY();
    EXPECT_GE(mark.minY(), wordsEnd);
    EXPECT_LE(mark.minY(), wordsEnd + 4);
    EXPECT_LE(mark.maxY(), tab.bounds().height());
  }
  const auto before = page->middleArray();
  ASSERT_NO_FATAL_FAILURE(refresh(kTaskMsgCreditsTitles, "/commodity/honorary?after=1&limit=500"));
  EXPECT_EQ(page->currentTab(), Tab::Middle) << "a refresh keeps the tab";
  ASSERT_EQ(page->currentList().size(), 3u);
  EXPECT_NE(page->currentList()[0], before[0]) << "the tab shows the newest list";

  auto cell = std::dynamic_pointer_cast<TitleMangerCell>(page->headtable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->tiles().size(), 3u);
  EXPECT_EQ(cell->tiles()[1]->frame().origin, gfx::Point(12 + 97, 10));
  for (const auto& tile : cell->tiles()) EXPECT_EQ(tile->buy().titleForState(ui::kControlStateNormal), "使用");

  auto shot = controls_test::renderScreen("credits-title-manager");
  ASSERT_TRUE(shot);
  // The middle tab's mark (orange) along the tab row, and the first tile inside the table.
  const gfx::Rect tabs = page->middleBtn()->convertRectToView(page->middleBtn()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, tabs, 0xf0, 0x8a, 0x24, 40)) << "the selected tab's mark";
  const gfx::Rect left = page->leftBtn()->convertRectToView(page->leftBtn()->bounds(), nullptr);
  EXPECT_FALSE(controls_test::hasInk(*shot, left, 0xf0, 0x8a, 0x24, 40)) << "no mark on the left tab";

  // Putting 校园之星 on: one PUT, the badge and the marks change, no new list is asked for.
  const std::size_t lists = requestsTo(path("20001", "/commodity/honorary")).size();
  const int applied = watch->count(kTaskMsgLevelTitle);
  tap(cell->tiles()[1]->buy());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgLevelTitle) > applied; }));
  settle();
  EXPECT_EQ(requestsTo(path("20001", "/commodity/7003/put")).size(), 1u);
  ASSERT_TRUE(credits());
  EXPECT_EQ(credits()->levelTitle, "校园之星");
  ASSERT_TRUE(page->creditsView()->levelName());
  EXPECT_EQ(page->creditsView()->levelName()->text(), "校园之星");
  cell = std::dynamic_pointer_cast<TitleMangerCell>(page->headtable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->tiles().size(), 3u);
  EXPECT_EQ(cell->tiles()[0]->buy().titleForState(ui::kControlStateNormal), "使用");
  EXPECT_EQ(cell->tiles()[1]->buy().titleForState(ui::kControlStateNormal), "已使用");
  EXPECT_EQ(requestsTo(path("20001", "/commodity/honorary")).size(), lists);
  tap(*page->leftBtn());
  cell = std::dynamic_pointer_cast<TitleMangerCell>(page->headtable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell && cell->tiles().size() == 1u);
  EXPECT_EQ(cell->tiles()[0]->buy().titleForState(ui::kControlStateNormal), "使用") << "the title worn before";
}

TEST_F(CreditsManagersTest, ARowAskedForItsHeightBeforeAnyListIsAGridOfNoLines) {
  logIn("20001");
  // Created, never shown: its list request is out, no list is current.
  auto page = base::make<TitlesManagerController>();
  watchSaves();
  auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 400), ui::TableViewStyle::Plain);
  EXPECT_EQ(page->currentTab(), Tab::None);
  EXPECT_EQ(page->heightForRowAtIndexPath(*table, ui::IndexPath(0, 0)), 20);
  EXPECT_TRUE(page->currentList().empty());
  ASSERT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > 0; }));
  EXPECT_EQ(page->currentTab(), Tab::None) << "a save before the view is built reads into no table";
  page.reset();
  settle();
}

TEST_F(CreditsManagersTest, BackgroundFollowsTheTableAndGrowsWhenPulledFar) {
  logIn("20002");
  auto page = open<TitlesManagerController>("TitlesManagerContainer", path("20002", "/commodity/honorary"));
  ASSERT_TRUE(page);
  const double w = page->headerwidth();
  struct Case {
    double y;
    gfx::Rect frame;
  };
  // Pulled 128 points the picture's top is at -153 + 64 = -89; further, the top stays.
  const std::vector<Case> cases = {
      {0, gfx::Rect(0, -153, w, 307)},
      {40, gfx::Rect(0, -193, w, 307)},
      {-100, gfx::Rect(0, -103, w, 307)},
      {-128, gfx::Rect(0, -89, w, 307)},
      {-200, gfx::Rect(-(200 + 89 + 90 - 307) / 2.0, -89, w + (200 + 89 + 90 - 307), 200 + 89 + 90)},
  };
  for (const auto& c : cases) {
    page->headtable()->setContentOffset(gfx::Point(0, c.y));
    page->scrollViewDidScroll(*page->headtable());
    EXPECT_TRUE(page->headBackGround()->frame().nearlyEquals(c.frame, 0.01))
        << c.y << ": " << page->headBackGround()->frame().x() << "," << page->headBackGround()->frame().y() << " "
        << page->headBackGround()->frame().width() << "x" << page->headBackGround()->frame().height();
  }
}

TEST_F(CreditsManagersTest, ItemManagerShowsItsKindsAndGoesBackToItsStartingKindOnARefresh) {
  logIn("20001");
  // Owned already: 微笑 (12) and the festival items 五彩粽子 (two) and 福字剪纸 (14); bought now:
  // 眨眼 (12) and 运动会火炬 (14).
  ASSERT_NO_FATAL_FAILURE(buy({{"7102", 80}, {"7104", 100}}));
  auto page = open<ItemsManagerController>("ItemsManagerContainer", path("20001", "/commodity/emo"));
  ASSERT_TRUE(page);
  EXPECT_EQ(container_->tabrinNavigationItem()->title(), "道具管理");
  EXPECT_EQ(page->currentTab(), Tab::Left);
  EXPECT_EQ(names(page->leftArray()), (std::vector<std::string>{"微笑", "眨眼"}));
  EXPECT_TRUE(page->middleArray().empty());
  EXPECT_EQ(names(page->rightArray()), (std::vector<std::string>{"五彩粽子", "福字剪纸", "运动会火炬"}));
  // The credits home's "全部" (the server's summary of items and gifts held) is what the tabs
  // hold together: every sample good is of a kind the screens show.
  const std::size_t summaries = requestsTo("/20001/credit/enter").size();
  Global::sendMessage(kTaskMsgCreditsInformation, base::Value(ApiURL::user("/credit/enter")));
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/credit/enter").size() > summaries; }));
  EXPECT_TRUE(waitFor([] { return credits()->itemSum == 6; })) << credits()->itemSum;
  EXPECT_EQ(credits()->itemSum + credits()->giftSum, 2 + 0 + 4);
  struct TabCase {
    TitleTypeButton* tab;
    const char* title;
    const char* count;
    int tag;
  };
  for (const auto& c : std::vector<TabCase>{{page->leftBtn(), "普通道具", "2个", 12},
                                            {page->middleBtn(), "特殊道具", "0个", 13},
                                            {page->rightBtn(), "活动道具", "4个", 14}}) {
    EXPECT_EQ(c.tab->titleForState(ui::kControlStateNormal), c.title);
    EXPECT_EQ(count(c.tab), c.count) << c.title;
    EXPECT_EQ(c.tab->tag(), c.tag);
  }

  auto cell = std::dynamic_pointer_cast<ItemManagerCell>(page->headtable()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->tiles().size(), 2u);
  auto tile = std::dynamic_pointer_cast<ItemManagerView>(cell->tiles()[0]);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->tag(), ItemManagerCell::kTileTag);
  EXPECT_EQ(tile->controller(), page);

  auto shot = controls_test::renderScreen("credits-item-manager");
  ASSERT_TRUE(shot);
  const gfx::Rect marked = page->leftBtn()->convertRectToView(page->leftBtn()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, marked, 0xf0, 0x8a, 0x24, 40)) << "the left tab's mark";
  const gfx::Rect right = page->rightBtn()->convertRectToView(page->rightBtn()->bounds(), nullptr);
  EXPECT_FALSE(controls_test::hasInk(*shot, right, 0xf0, 0x8a, 0x24, 40));

  tap(*page->rightBtn());
  EXPECT_EQ(page->currentTab(), Tab::Right);
  ASSERT_NO_FATAL_FAILURE(refresh(kTaskMsgEmoticonGoods, "/commodity/emo?after=1&limit=500"));
  EXPECT_EQ(page->currentTab(), Tab::Left) << "a save brings back the starting kind";
  EXPECT_TRUE(page->leftBtn()->isMarked());
  EXPECT_FALSE(page->rightBtn()->isMarked());

  // Quantities: the activity tab sums what is held, the others count records. A new layout
  // of the grid replaces only its item tiles.
  auto other = ui::View::create(gfx::Rect(0, 0, 5, 5));
  cell->contentView().addSubview(other);
  auto good = [](const char* id, const char* name, int type, int held) {
    return base::Value::dictionary(
        {{"id", id}, {"name", name}, {"type", type}, {"src", ""}, {"disabled", "false"}, {"count", held}});
  };
  const int stored = saves()->count(kTaskMsgGoodsStored);
  Global::sendMessage(kTaskMsgSaveCreditsItems,
                      base::Value::dictionary({{"goodsList", base::Value::dictionary({{"list", base::Value::array({
                                                   good("9001", "灯笼", 14, 3), good("9002", "烟花", 14, 2),
                                                   good("9003", "贴纸", 12, 4), good("9004", "大笑", 20, 1)})}})}}));
  ASSERT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > stored; }));
  settle();
  EXPECT_EQ(count(page->rightBtn()), "5个");
  EXPECT_EQ(count(page->leftBtn()), "1个");
  EXPECT_EQ(names(page->rightArray()), (std::vector<std::string>{"灯笼", "烟花"}));
  cell->updateData(page->rightArray());
  EXPECT_EQ(other->superview(), &cell->contentView());
  EXPECT_EQ(cell->tiles().size(), 2u);
  int laid = 0;
  for (const auto& view : cell->contentView().subviews()) laid += view->tag() == ItemManagerCell::kTileTag;
  EXPECT_EQ(laid, 2);

  // An empty refreshed gift list clears the gifts only: the type-20 item stays, the tabs too.
  const int saved = saves()->count(kTaskMsgGoodsStored);
  Global::sendMessage(kTaskMsgSaveCreditsItems,
                      base::Value::dictionary({{"goodsList", base::Value::dictionary({{"list", base::Value::array()}})},
                                               {"VxUploadModule_url", ApiURL::user("/commodity/gift?after=1&limit=500")}}));
  ASSERT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > saved; }));
  EXPECT_EQ(page->sendMessageSync(kTaskMsgTitlesOfKind, base::Value(20)).count(), 1u);
  EXPECT_EQ(count(page->rightBtn()), "5个");
}

TEST_F(CreditsManagersTest, TwoAccountsOnOneAppFolderKeepTheirOwnRows) {
  logIn("20001");
  ASSERT_NO_FATAL_FAILURE(buy({{"7003", 500}}));
  auto page = open<TitlesManagerController>("TitlesManagerContainer", path("20001", "/commodity/honorary"));
  ASSERT_TRUE(page);
  EXPECT_EQ(names(page->middleArray()), (std::vector<std::string>{"夜猫子", "校园之星"}));
  app.navigation()->popToRootViewControllerAnimated(false);
  page.reset();
  container_.reset();
  settle();

  logIn("20002");
  page = open<TitlesManagerController>("TitlesManagerContainer", path("20002", "/commodity/honorary"));
  ASSERT_TRUE(page);
  EXPECT_EQ(names(page->leftArray()), (std::vector<std::string>{"新人"}));
  EXPECT_TRUE(page->middleArray().empty()) << "the other account's titles";
  EXPECT_EQ(count(page->middleBtn()), "0个");
  app.navigation()->popToRootViewControllerAnimated(false);
  page.reset();
  container_.reset();
  settle();

  // Back to the first account, its list held on the server: what shows is what the table kept.
  logIn("20001");
  core.server().holdReplies(demo::DemoServer::Host::Api, "GET", "/{uid}/commodity/honorary");
  auto screen = base::make<TitlesManagerContainer>();
  app.navigation()->pushViewController(screen, false);
  watchSaves();
  // No settling while the reply is held: it would wait for it.
  ASSERT_TRUE(waitFor([&] { return requestsTo(path("20001", "/commodity/honorary")).size() == 2u; }));
  page = std::dynamic_pointer_cast<TitlesManagerController>(screen->currentChildViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(names(page->middleArray()), (std::vector<std::string>{"夜猫子", "校园之星"}));
  EXPECT_EQ(count(page->middleBtn()), "2个");
  core.server().releaseHeldReplies();
  ASSERT_TRUE(waitFor([&] { return saves()->count(kTaskMsgGoodsStored) > 0; }));
}

}  // namespace
}  // namespace credits_managers_test
