// The store screens against the demo server: the title and item stores list what the user
// lacks under the ordinary and special tabs with their counts; the gift store shows the
// recommended gifts, the kinds that get a tab and the gifts of the chosen kind, cancels the
// previous kind's request when another kind is chosen, keeps a late reply without showing it,
// reads only replies to its own requests and never doubles its strip or its kinds row; a gift
// tile of a store for a friend goes straight to the send step (700608). Also the readers of
// the store replies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Credits/Controllers/AllIGiftStoreViewContorller.h"
#include "UI/Credits/Controllers/AllItemStoreViewContorller.h"
#include "UI/Credits/Controllers/AllTItlesStoreViewController.h"
#include "UI/Credits/Controllers/GiftStoreContainer.h"
#include "UI/Credits/Controllers/ItemStoreContainer.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Models/StoreReplies.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsStoreCell.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/TitleMangerCell.h"
#include "UI/Credits/Views/TitleTypeButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace credits_stores_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

Value goodsReply(const std::vector<std::pair<std::string, int>>& goods, const std::string& url = "") {
  Value list = Value::array();
  for (const auto& [id, type] : goods) {
    list.append(Value::dictionary({{"title_id", Value(id)}, {"name", Value("g" + id)}, {"type", Value(type)},
                                   {"credit", Value(10)}}));
  }
  return Value::dictionary({{"status", Value(0)},
                            {"commoditys", Value::dictionary({{"commodityList", list}})},
                            {"VxUploadModule_url", Value(url)}});
}

std::vector<std::string> idsOf(const std::vector<std::shared_ptr<CreditsItem>>& goods) {
  std::vector<std::string> ids;
  for (const auto& good : goods) ids.push_back(good->Id);
  return ids;
}

TEST(StoreRepliesTest, GoodsKindsAndTheKindOfARequest) {
  // Goods by type, in reply order; other types dropped.
  const Value titles = goodsReply({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 1}});
  EXPECT_EQ(idsOf(StoreReplies::goodsOfTypes(titles, {1})), (std::vector<std::string>{"b", "e"}));
  EXPECT_EQ(idsOf(StoreReplies::goodsOfTypes(titles, {2})), (std::vector<std::string>{"c"}));
  const Value items = goodsReply({{"w", 11}, {"x", 12}, {"y", 13}, {"z", 14}});
  EXPECT_EQ(idsOf(StoreReplies::goodsOfTypes(items, {11, 12})), (std::vector<std::string>{"w", "x"}));
  EXPECT_TRUE(StoreReplies::goodsOfTypes(Value("not a reply"), {1}).empty());

  // Kinds: disabled ones, kind 1, entries without an id and non-dictionaries get no tab.
  const Value kinds = Value::dictionary({{"gtypes", Value::dictionary({{"types", Value::array({
      Value::dictionary({{"id", Value("1")}, {"name", Value("推荐")}}),
      Value::dictionary({{"id", Value(2)}, {"name", Value("节日")}, {"disabled", Value("false")}}),
      Value::dictionary({{"id", Value("5")}, {"name", Value("下架")}, {"disabled", Value("true")}}),
      Value::dictionary({{"name", Value("无号")}}),
      Value("odd"),
      Value::dictionary({{"id", Value("3")}, {"name", Value("可爱")}}),
  })}})}});
  std::vector<std::string> shown;
  for (const auto& kind : StoreReplies::shownGiftKinds(kinds)) shown.push_back(kind->gTypeId + kind->gTypeName);
  EXPECT_EQ(shown, (std::vector<std::string>{"2节日", "3可爱"}));

  struct Case {
    const char* url;
    std::optional<std::string> kind;
  };
  const Case cases[] = {
      {"http://h/1/commodity/gift/all?type=4&version=1&after=1", "4"},
      {"http://h/1/commodity/gift/all?version=1&type=12", "12"},
      {"http://h/1/commodity/gift/all?type=&x=1", ""},
      {"http://h/1/commodity/gift/all?after=1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreReplies::kindOfRequestURL(c.url), c.kind) << c.url;
}

class CreditsStoresTest : public apptest::DemoAppTest {
 protected:
  // What an opener does that knows the container only by name.
  std::shared_ptr<ItemStoreContainer> open(const char* name, const Value& argument) {
    auto screen = std::dynamic_pointer_cast<BaseViewController>(base::Class::named(name)->createInstance());
    EXPECT_TRUE(screen) << name;
    if (!screen) return nullptr;
    screen->initWithJS(argument);
    app.navigation()->pushViewController(screen, false);
    settle();
    return std::dynamic_pointer_cast<ItemStoreContainer>(screen);
  }
  void closeAll() {
    while (app.navigation()->viewControllers().size() > 1) app.navigation()->popViewControllerAnimated(false);
    settle();
  }
  // A plain screen standing for the one that carries out purchases.
  std::shared_ptr<BaseViewController> buyer = base::make<BaseViewController>();
};

TEST_F(CreditsStoresTest, TitleAndItemStoresListWhatTheUserLacksUnderTheirTabs) {
  logIn("20001");
  struct Case {
    const char* kind;
    const char* path;
    const char* leftTitle;
    std::vector<std::string> ordinary;
    std::vector<std::string> special;
  };
  // Sample account 20001 owns 7001, 7004 and 7101; 7001 is type 0, 7008 type 3 and 7104 an
  // activity item (14): none of those is listed.
  const Case cases[] = {
      {"title", "/20001/commodity/honorary/nothave", "普通称号", {"7002", "7003", "7005"}, {"7006", "7007"}},
      {"item", "/20001/commodity/prop/nothave", "普通道具", {"7102", "7105"}, {"7103"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto container = open("ItemStoreContainer", Value::dictionary({{"kind", Value(c.kind)},
                                                                   {"title", Value("称号商城")},
                                                                   {"delegate", Value(buyer)}}));
    ASSERT_TRUE(container);
    auto store = std::dynamic_pointer_cast<AllTItlesStoreViewController>(container->controller());
    ASSERT_TRUE(store);
    EXPECT_EQ(container->tabrinNavigationItem()->title(), "称号商城");
    ASSERT_TRUE(waitFor([&] { return !store->normalTitles().empty(); }));
    settle();
    EXPECT_EQ(requestsTo(c.path).size(), 1u);
    EXPECT_EQ(idsOf(store->normalTitles()), c.ordinary);
    EXPECT_EQ(idsOf(store->specialTitles()), c.special);
    for (const auto* list : {&store->normalTitles(), &store->specialTitles()}) {
      for (const auto& good : *list) EXPECT_EQ(good->delegate(), buyer) << good->Id;
    }
    EXPECT_EQ(store->normalTitleBtn()->titleNumber()->text(), std::to_string(c.ordinary.size()) + "个");
    EXPECT_EQ(store->specialTitleBtn()->titleNumber()->text(), std::to_string(c.special.size()) + "个");
    EXPECT_TRUE(store->normalTitleBtn()->isMarked());
    EXPECT_FALSE(store->specialTitleBtn()->isMarked());

    auto row = [&] {
      return std::dynamic_pointer_cast<TitlesCell>(store->headtable()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
    };
    ASSERT_TRUE(row());
    EXPECT_EQ(row()->tiles().size(), c.ordinary.size());
    EXPECT_DOUBLE_EQ(store->headtable()->rectForRowAtIndexPath(ui::IndexPath{0, 0}).height(),
                     TitlesCell::cellHeight(store->normalTitles(), 3));
    if (std::string(c.kind) == "title") {
      settle(5.0);
      auto image = controls_test::renderScreen("credits-title-store");
      ASSERT_TRUE(image);
      const gfx::Rect left = store->normalTitleBtn()->convertRectToView(store->normalTitleBtn()->bounds(), nullptr);
      // Clear of the linker pin over the panel's corner.
      EXPECT_TRUE(probe(*image, left.minX() + 24, left.minY() + 4).near(0xf4, 0xef, 0xe6, 16))
          << "the ordinary tab's ground " << probe(*image, left.minX() + 24, left.minY() + 4);
      const gfx::Rect tile = row()->tiles()[0]->convertRectToView(row()->tiles()[0]->bounds(), nullptr);
      EXPECT_TRUE(hasInk(*image, tile, 0xf0, 0x8c, 0x1e, 30)) << "the first tile's buy button";
    }

    tap(*store->specialTitleBtn());
    EXPECT_EQ(idsOf(store->currentArray()), c.special);
    EXPECT_EQ(row()->tiles().size(), c.special.size());
    EXPECT_FALSE(store->normalTitleBtn()->isMarked());
    EXPECT_TRUE(store->specialTitleBtn()->isMarked());
    // A failed reply changes nothing.
    Global::sendMessageToControllers(std::string(c.kind) == "title" ? kTaskMsgTitleStoreNotHave : kTaskMsgItemStoreNotHave,
                                     -1, Value::dictionary());
    settle();
    EXPECT_EQ(idsOf(store->specialTitles()), c.special);
    closeAll();
  }
}

TEST_F(CreditsStoresTest, GiftStoreForAFriendShowsKindsCancelsTheOldKindAndGivesStraightAway) {
  logIn("20001");
  auto afriend = UserInfo::userInfoWithUserID("20002", "演示同学乙", "");
  // The opener of a friend's space page.
  auto container = open("ItemStoreContainer", Value::dictionary({{"title", Value("请选择礼物")},
                                                                 {"afriend", Value(afriend)}}));
  ASSERT_TRUE(container);
  auto store = std::dynamic_pointer_cast<AllIGiftStoreViewContorller>(container->controller());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->afriend(), afriend);
  // The recommended strip (limit 3), the kinds 2, 3 and 4 (1 is the strip's, 5 is disabled), and
  // the first kind's gifts asked for at once.
  ASSERT_TRUE(waitFor([&] { return store->hotGiftTiles().size() == 3 && store->kindBoxes().size() == 3; }));
  std::vector<int> tags;
  for (const auto& box : store->kindBoxes()) tags.push_back(box->tag());
  EXPECT_EQ(tags, (std::vector<int>{2, 3, 4}));
  ASSERT_TRUE(waitFor([&] { return idsOf(store->currentArray()) == std::vector<std::string>{"7201", "7202"}; }));
  EXPECT_EQ(store->tabview()->contentSize().width, store->tabview()->bounds().width() * 3 / 4);
  for (const auto& tile : store->hotGiftTiles()) {
    EXPECT_TRUE(tile->isSelectType());
    EXPECT_EQ(tile->toFriend(), afriend);
  }
  // The login's notice strip over the bar goes away by itself.
  settle(5.0);
  auto image = controls_test::renderScreen("credits-gift-store");
  ASSERT_TRUE(image);
  const gfx::Rect strip = store->recommendview()->convertRectToView(store->recommendview()->bounds(), nullptr);
  // Clear of the linker pin over the panel's corner.
  EXPECT_TRUE(controls_test::showsPictureAt(*image, "recommendgift.jpg", strip, strip.maxX() - 24, strip.minY() + 6, 30))
      << "the recommended strip " << probe(*image, strip.maxX() - 24, strip.minY() + 6);
  const gfx::Rect firstKind = store->kindBoxes()[0]->convertRectToView(store->kindBoxes()[0]->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*image, firstKind, 122, 122, 122, 30)) << "the first kind's grey name";
  EXPECT_TRUE(hasInk(*image, gfx::Rect(firstKind.minX(), firstKind.maxY() - 4, firstKind.width(), 4), 0xf0, 0x8a,
                     0x24, 30))
      << "the chosen kind's orange mark";

  // Kind 3 chosen, then kind 4 in the same turn, before kind 3's reply can be read: the first
  // request is cancelled, and only kind 4's list shows (on a loaded machine kind 3's answer may
  // still have come back before the cancel; it is kept under its kind either way).
  const auto asked = requestsTo("/20001/commodity/gift/all").size();
  store->group()->selectRadio(store->kindBoxes()[1].get());
  const std::string kind3 = store->currentURL();
  EXPECT_EQ(StoreReplies::kindOfRequestURL(kind3), "3");
  store->group()->selectRadio(store->kindBoxes()[2].get());
  EXPECT_EQ(StoreReplies::kindOfRequestURL(store->currentURL()), "4");
  EXPECT_TRUE(store->currentArray().empty()) << "kind 4 has nothing fetched yet";
  ASSERT_TRUE(waitFor([&] { return idsOf(store->currentArray()) == std::vector<std::string>{"7205"}; }));
  ASSERT_TRUE(waitFor([&] { return requestsTo("/20001/commodity/gift/all").size() >= asked + 1; }));
  settle(1.0);
  EXPECT_TRUE(store->currentURL().empty());
  // A late reply to the first request is kept under its kind, not shown.
  Global::sendMessageToControllers(kTaskMsgGiftStoreOfType, 0, goodsReply({{"7203", 21}, {"7204", 22}}, kind3));
  settle();
  EXPECT_EQ(idsOf(store->allGifts().at("3")), (std::vector<std::string>{"7203", "7204"}));
  EXPECT_EQ(idsOf(store->currentArray()), std::vector<std::string>{"7205"});

  // Replies to requests the store did not send leave it alone; its own again replace, never add.
  const std::string hotURL = ApiURL::user("/commodity/gift/all?type=1&version=1&after=1&limit=3");
  const std::string otherHot = ApiURL::make("/20003/commodity/gift/all?type=1&version=1&after=1&limit=3");
  Global::sendMessageToControllers(kTaskMsgGiftStoreFirst, 0, goodsReply({{"9", 21}}, otherHot));
  Global::sendMessageToControllers(kTaskMsgGiftStoreOfType, 0,
                                   goodsReply({{"9", 21}}, ApiURL::user("/commodity/gift/all?type=4&version=2")));
  settle();
  EXPECT_EQ(store->hotGifts().size(), 3u);
  EXPECT_EQ(idsOf(store->currentArray()), std::vector<std::string>{"7205"});
  Global::sendMessageToControllers(kTaskMsgGiftStoreFirst, 0,
                                   goodsReply({{"a", 21}, {"b", 23}, {"c", 20}, {"d", 22}, {"e", 21}}, hotURL));
  settle();
  EXPECT_EQ(idsOf(store->hotGifts()), (std::vector<std::string>{"a", "b", "d", "e"}));
  EXPECT_EQ(store->hotGiftTiles().size(), 3u) << "four gifts, three tiles";
  EXPECT_EQ(store->recommendview()->subviews().size(), 3u) << "the strip was cleared first";
  const int kindRequests = static_cast<int>(requestsTo("/20001/commodity/gift/all").size());
  Global::sendMessageToControllers(kTaskMsgGiftTypes, 0, watch->of(kTaskMsgGiftTypes).front().arg);
  ASSERT_TRUE(waitFor([&] {
    return static_cast<int>(requestsTo("/20001/commodity/gift/all").size()) == kindRequests + 1;
  }));
  settle();
  EXPECT_EQ(store->kindBoxes().size(), 3u);
  EXPECT_EQ(store->tabview()->subviews().size(), 3u) << "the kinds row was cleared first";
  EXPECT_EQ(store->group()->radioArray().size(), 3u);

  // A tap on a gift tile of the list gives to the friend at once.
  ASSERT_TRUE(waitFor([&] { return idsOf(store->currentArray()) == std::vector<std::string>{"7201", "7202"}; }));
  auto cell = std::dynamic_pointer_cast<SelectGiftStoreCell>(store->headtable()->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->itemViews().size(), 2u);
  const int given = watch->count(kTaskMsgSendGiftPopup);
  tap(*cell->itemViews()[1]);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSendGiftPopup) == given + 1; }));
  const Value sent = watch->of(kTaskMsgSendGiftPopup).back().arg;
  EXPECT_EQ(sent[0].objectAs<CreditsItem>()->Id, "7202");
  EXPECT_EQ(sent[1].objectAs<UserInfo>(), afriend);
  closeAll();

  // The frame that makes its own store: the gift store for no friend, answering to the frame.
  auto frame = open("GiftStoreContainer", Value());
  ASSERT_TRUE(frame);
  auto own = std::dynamic_pointer_cast<AllIGiftStoreViewContorller>(frame->controller());
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->afriend());
  EXPECT_EQ(own->delegate(), frame);
  EXPECT_EQ(frame->tabrinNavigationItem()->title(), GiftStoreContainer::kTitle);
  ASSERT_TRUE(waitFor([&] { return !own->currentArray().empty(); }));
  for (const auto& good : own->currentArray()) EXPECT_EQ(good->delegate(), frame);
  closeAll();
}

TEST_F(CreditsStoresTest, AStoreHandedOverByKeyShowsItsItemAndGiftRows) {
  logIn("20001");
  // The opener makes the store; the container takes it as it is.
  auto made = base::make<AllItemStoreViewContorller>();
  made->setDelegate(buyer);
  auto container = open("ItemStoreContainer", Value::dictionary({{"controller", Value(made)},
                                                                 {"kind", Value("title")},
                                                                 {"title", Value("道具商城")}}));
  ASSERT_TRUE(container);
  ASSERT_EQ(container->controller(), made);
  ASSERT_TRUE(waitFor([&] { return !made->Allitems()[1]->items.empty(); }));
  settle();
  EXPECT_TRUE(requestsTo("/20001/commodity/honorary/nothave").empty()) << "no store of the ignored kind";
  EXPECT_EQ(made->Allitems()[0]->name, "特殊道具 (1个)");
  EXPECT_EQ(made->Allitems()[1]->name, "普通道具 (2个)");
  EXPECT_EQ(made->allItemBtn()->titleNumber()->text(), "3个");
  EXPECT_EQ(made->Allitems()[1]->items[0]->delegate(), buyer);
  EXPECT_EQ(made->headtable()->numberOfRowsInSection(0), 2u);

  // The gift rows fill from a gift list; the gifts tab shows them.
  Global::sendMessageToControllers(kTaskMsgAllItemStore, 0, goodsReply({{"g1", 21}, {"g2", 23}, {"g3", 22}, {"i", 12}}));
  settle();
  tap(*made->allGiftBtn());
  EXPECT_EQ(made->type(), 1);
  EXPECT_TRUE(made->allGiftBtn()->isMarked());
  EXPECT_FALSE(made->allItemBtn()->isMarked());
  EXPECT_EQ(made->allGiftBtn()->titleNumber()->text(), "3个");
  EXPECT_EQ(idsOf(made->currentRows()[0]->items), std::vector<std::string>{"g2"});
  EXPECT_EQ(idsOf(made->currentRows()[1]->items), (std::vector<std::string>{"g1", "g3"}));
  auto row = std::dynamic_pointer_cast<CreditsStoreCell>(made->headtable()->cellForRowAtIndexPath(ui::IndexPath{0, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->itemViews().size(), 2u);
  EXPECT_EQ(row->storeTitle().text(), "普通礼物 (2个)");
  closeAll();
}

}  // namespace
}  // namespace credits_stores_test
