// The store row cell and the tab button: the row's height from its goods alone (also before they
// arrive), which tiles a row makes and where, when a row keeps its tiles and when it rebuilds
// them, the "more" button's tag, the gift store's friend handed to its tiles, the tab
// button's count and mark, and the whole-list grids of the managers and stores. A home-style row is rendered to "credits-store-row".
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsStoreCell.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/TitleMangerCell.h"
#include "UI/Credits/Views/TitleTypeButton.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"

namespace credits_store_cell_test {
namespace {

// Builds goods, store rows and cells by hand and checks the tiles a cell lays out from them,
// without a server. The helpers below feed each other: goods go into a store, the store goes into
// a cell through updateData, and the tiles are read back from itemViews or tiles. Other tests call
// layoutItems directly with a bare list, or check the tab button alone. Expected heights come from
// CreditsItemView::cellHeight, so they follow the tile's own measure rather than fixed numbers.
// The fixture supplies fresh global state and an empty credit record for each test.
std::shared_ptr<CreditsItem> good(int type, const char* icon = "files/credits/t.png", int n = 0) {
  auto item = base::make<CreditsItem>();
  item->title = base::format("货品%d", n);
  item->icon = icon;
  item->type = type;
  item->price = 100 + n;
  item->Id = base::format("g%d-%d", type, n);
  return item;
}

// The goods are moved into the store; a test that still needs them passes a copy, as the cases
// below do, or reaches them through store->items.
std::shared_ptr<CreditsStore> row(std::vector<std::shared_ptr<CreditsItem>> goods) {
  auto store = base::make<CreditsStore>();
  store->initWithName("称号商城", std::move(goods), "Credits_levelNameStore");
  return store;
}

// Each call makes new objects, so two lists of equal length and type still differ by pointer. The
// index goes into title, price and id: goodsOf(3, 2) gives prices 100 to 102 and ids g2-0 to g2-2.
std::vector<std::shared_ptr<CreditsItem>> goodsOf(int count, int type = 1) {
  std::vector<std::shared_ptr<CreditsItem>> goods;
  for (int i = 0; i < count; ++i) goods.push_back(good(type, "files/credits/t.png", i));
  return goods;
}

// Lines and colums are set before any goods are given, because the layout made by updateData
// depends on both. The 320-point width holds three 92-point tiles with 5-point gaps after a
// 12-point margin.
std::shared_ptr<CreditsStoreCell> cellWith(int style, int lines = 2, int colums = 3) {
  auto cell = base::make<CreditsStoreCell>(ui::TableViewCellStyle::Default, "creditStoreCell", style);
  cell->setFrame(gfx::Rect(0, 0, 320, 300));
  cell->setLines(lines);
  cell->setColums(colums);
  return cell;
}

// Records every call in order, so a test can see a wrong tag as well as a missing or doubled call.
struct MoreListener : CreditsStoreDelegate {
  void moreItems(int tag) override { tags.push_back(tag); }
  std::vector<int> tags;
};

class CreditsStoreCellTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Global::resetForTesting();
    // Starts from an empty credit record, so no test sees the credits of the one before.
    CampusSingleton::sharedInstance()->setCreditInfo(base::make<DMCreditsInfo>());
  }
  void TearDown() override {
    // Pending tasks run first, while the global state and the campus singleton still exist; once
    // those are released, a late task would run against state already reset.
    env_.fastForwardUntilNoTasksRemain(60);
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ControlsTest::TearDown();
  }
};

// The height is shown lines times (tile + 5) plus 55, where the lines are the goods divided by
// colums, rounded up, and capped at the cell's lines. Seven goods in three colums need three
// lines, so a limit of 2 gives two and a limit of 3 gives all three.
TEST_F(CreditsStoreCellTest, ARowIsAsHighAsItsShownLines) {
  const double titleTile = CreditsItemView::cellHeight(*good(1));
  const double plainTile = CreditsItemView::cellHeight(*good(1, ""));
  struct Case {
    const char* why;
    std::shared_ptr<CreditsStore> store;
    int lines, colums;
    double height;
  };
  // Both rows hold one good with a picture and one without, in opposite order, so only the
  // position of the last good can account for the different heights.
  auto mixed = row({good(1, ""), good(1)});
  auto lastPlain = row({good(1), good(1, "")});
  const Case cases[] = {
      {"no row yet", nullptr, 2, 3, 55},
      {"a row before its goods arrived", row({}), 2, 3, 55},
      {"one line", row(goodsOf(2)), 2, 3, (titleTile + 5) + 55},
      {"seven goods show two lines of three", row(goodsOf(7)), 2, 3, (titleTile + 5) * 2 + 55},
      {"a line more when the cell allows it", row(goodsOf(7)), 3, 3, (titleTile + 5) * 3 + 55},
      {"the last good's tile decides", mixed, 2, 3, (titleTile + 5) + 55},
      {"the last good's tile decides (no picture)", lastPlain, 2, 3, (plainTile + 5) + 55},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreditsStoreCell::cellHeight(c.store.get(), c.lines, c.colums), c.height) << c.why;
  }
}

TEST_F(CreditsStoreCellTest, TilesByKindAndPlace) {
  struct Case {
    const char* why;
    int style;
    std::vector<std::shared_ptr<CreditsItem>> goods;
    std::vector<const char*> classes;  // of the tiles, in grid order
    double firstTop;
    bool selectGifts;
  };
  // The types sit at the edges of the gift range: 21 and 30 become gift tiles, while 20 and 31
  // just outside it stay buying tiles. The last style has no head, so its tiles start at 0 instead
  // of 45.
  const Case cases[] = {
      {"titles and items buy", 17, {good(1), good(11), good(20), good(31)},
       {"CreditsItemView", "CreditsItemView", "CreditsItemView", "CreditsItemView"}, 45, false},
      {"gifts give", 17, {good(21), good(30)}, {"ItemManagerView", "ItemManagerView"}, 45, false},
      {"the headless gift grid in select mode", 4096 | 256, {good(23)}, {"ItemManagerView"}, 0, true},
  };
  for (const auto& c : cases) {
    auto cell = cellWith(c.style);
    cell->updateData(row(c.goods));
    ASSERT_EQ(cell->itemViews().size(), c.classes.size()) << c.why;
    for (size_t i = 0; i < c.classes.size(); ++i) {
      const auto& tile = cell->itemViews()[i];
      EXPECT_EQ(tile->className(), c.classes[i]) << c.why << " #" << i;
      // The column is the index modulo 3, and a step of 97 is the 92-point tile plus a 5-point
      // gap. In the first case the fourth tile, index 3, is back at x 12.
      EXPECT_EQ(tile->frame().minX(), 12 + static_cast<double>(i % 3) * 97) << c.why << " #" << i;
      EXPECT_EQ(tile->frame().width(), 92) << c.why;
      EXPECT_EQ(tile->frame().height(), CreditsItemView::cellHeight(*c.goods[i])) << c.why;
      if (auto gift = std::dynamic_pointer_cast<ItemManagerView>(tile)) {
        EXPECT_EQ(gift->isSelectType(), c.selectGifts) << c.why;
      }
    }
    EXPECT_EQ(cell->itemViews()[0]->frame().minY(), c.firstTop) << c.why;
    EXPECT_EQ(cell->headView().frame().height(), c.firstTop) << c.why;
  }
  auto cell = cellWith(17);
  auto goods = goodsOf(7);
  cell->updateData(row(goods));
  ASSERT_EQ(cell->itemViews().size(), 6u) << "at most lines x colums tiles";
  const double tile = CreditsItemView::cellHeight(*goods[0]);
  // Index 4 is the second line's middle tile: one step right gives x 109, and one tile and gap
  // below the 45-point head gives its top.
  EXPECT_EQ(cell->itemViews()[4]->frame().origin, gfx::Point(12 + 97, 45 + tile + 5));
  // The largest int times 3 does not fit in an int, so a tile limit worked out as a plain int
  // product would overflow here.
  auto unlimited = cellWith(4096, std::numeric_limits<int>::max(), 3);
  unlimited->updateData(row(goodsOf(8)));
  EXPECT_EQ(unlimited->itemViews().size(), 8u) << "a grid without a line limit shows every good";
}

TEST_F(CreditsStoreCellTest, TheSameListRefreshesItsTilesAndAnotherRebuildsThem) {
  auto cell = cellWith(17);
  auto store = row(goodsOf(3));
  cell->updateData(store);
  // This copy of the tile pointers keeps the old tiles alive after a rebuild. Without it a new
  // tile could reuse a freed address and compare equal, and the superview check below would have
  // nothing to read.
  const auto first = cell->itemViews();

  store->items[1]->title = "新名字";
  cell->updateData(store);
  ASSERT_EQ(cell->itemViews().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cell->itemViews()[i], first[i]) << "kept, tile " << i;
  EXPECT_EQ(cell->itemViews()[1]->titleLabel().text(), "新名字") << "refreshed in place";

  // The new list also has three goods, so a comparison by size alone would wrongly keep the old
  // tiles.
  store->items = goodsOf(3, 2);
  cell->updateData(store);
  EXPECT_NE(cell->itemViews()[0], first[0]) << "a list of another size or array is rebuilt";
  for (const auto& old : first) EXPECT_EQ(old->superview(), nullptr) << "old tiles leave the cell";

  // More goods than places: the tile count never equals the goods count, so every showing rebuilds.
  auto crowded = row(goodsOf(8));
  cell->updateData(crowded);
  const auto before = cell->itemViews();
  cell->updateData(crowded);
  EXPECT_NE(cell->itemViews()[0], before[0]);
  EXPECT_EQ(cell->contentView().subviews().size(), 1u + 6u) << "the head and one set of tiles";

  // A grid laid out without a row shown (the gift store) rebuilds every time.
  auto grid = cellWith(4096);
  auto list = goodsOf(2, 23);
  grid->layoutItems(&list);
  const auto gridTiles = grid->itemViews();
  grid->layoutItems(&list);
  EXPECT_NE(grid->itemViews()[0], gridTiles[0]);
  // A null list returns without clearing: the two tiles from the previous layout stay.
  grid->layoutItems(nullptr);
  EXPECT_EQ(grid->itemViews().size(), 2u) << "nothing happens for no list";
}

// The press must carry the cell's own tag, 4097, which is how a listener can tell rows apart. The
// second half gives the friend to the cell before the layout that creates the tiles.
TEST_F(CreditsStoreCellTest, MoreButtonTellsTheRowTagAndTheGiftGridHandsOnItsFriend) {
  auto listener = std::make_shared<MoreListener>();
  auto cell = cellWith(17);
  cell->setTag(4097);
  cell->setDelegate(listener);
  cell->updateData(row(goodsOf(1)));
  ASSERT_TRUE(cell->moreButton());
  cell->moreButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(listener->tags, std::vector<int>{4097});
  EXPECT_FALSE(cellWith(4096)->moreButton()) << "only with the more bit";

  auto friendOf = UserInfo::userInfoWithUserID("u42", "小方", "");
  auto gifts = base::make<SelectGiftStoreCell>(ui::TableViewCellStyle::Default, "gifts", 4096 | 256);
  gifts->setLines(2);
  gifts->setColums(3);
  gifts->setAfriend(friendOf);
  // One gift and one ordinary good in the same grid: select mode does not turn the type 1 good
  // into a gift tile.
  auto list = std::vector<std::shared_ptr<CreditsItem>>{good(23), good(1)};
  gifts->layoutItems(&list);
  ASSERT_EQ(gifts->itemViews().size(), 2u);
  auto gift = std::dynamic_pointer_cast<ItemManagerView>(gifts->itemViews()[0]);
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->toFriend(), friendOf);
  EXPECT_TRUE(gift->isSelectType());
  EXPECT_EQ(gifts->itemViews()[1]->className(), "CreditsItemView");
}

TEST_F(CreditsStoreCellTest, TabButtonShowsAnUnknownCountAndNoMarkUntilSet) {
  auto tab = TitleTypeButton::create(gfx::Rect(0, 0, 80, 50), "TitleManager_left", "TitleManager_left_click", "普通称号");
  ASSERT_TRUE(tab->titleNumber());
  EXPECT_EQ(tab->titleNumber()->text(), "?个");
  EXPECT_FALSE(tab->isMarked());
  // The argument reads the other way round: false sets the mark, as the next check shows.
  tab->setImageState(false);
  EXPECT_TRUE(tab->isMarked());
  tab->layoutIfNeeded();
  EXPECT_EQ(tab->titleNumber()->frame().minY(), 30);
  EXPECT_LE(tab->titleLabel()->frame().maxY(), 30) << "the title stands above its count";
  EXPECT_EQ(tab->selectedimage().frame().maxY(), 50) << "the mark underlines the tab";
  EXPECT_NEAR(tab->selectedimage().frame().midX(), 40.5, 0.01);
  tab->reCoustomLayoutWithSelectImg("TittleManager_selected");
  tab->layoutIfNeeded();
  // The bar runs from 45 to 48 in a 50-point tab, so it ends 2 points above the edge, unlike the
  // default mark, which ends at 50.
  EXPECT_EQ(tab->selectedimage().frame(), gfx::Rect(0, 45, 80, 3)) << "a bar along the bottom";

  // The money variant has its own label in place of the count, so titleNumber is null here and
  // callers must check before using it.
  auto money = TitleTypeButton::createMoney(gfx::Rect(0, 0, 100, 60), "TitleManager_left", "TitleManager_left_click");
  ASSERT_TRUE(money->momeyLb());
  EXPECT_FALSE(money->titleNumber());
  EXPECT_EQ(money->momeyLb()->frame(), gfx::Rect(0, 8, 100, 25));
}

TEST_F(CreditsStoreCellTest, AHomeRowAsSeen) {
  auto cell = cellWith(17);
  cell->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  auto store = row({good(2, "", 1), good(1, "", 2), good(1, "", 3), good(1, "", 4)});
  cell->updateData(store);
  // The height is taken from the same store, lines and colums as the cell. Four goods fill two
  // lines, so a frame for one line would leave the fourth tile outside the cell.
  cell->setFrame(gfx::Rect(0, 0, 320, CreditsStoreCell::cellHeight(store.get(), 2, 3)));
  window_->addSubview(cell);
  window_->layoutIfNeeded();
  auto image = controls_test::render(*cell, "credits-store-row");
  ASSERT_TRUE(image);
  // The store's name in the head, in its gold-grey ink; the more button at the right.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(57, 10, 60, 18), 0xc1, 0xab, 0x7f, 40));
  ASSERT_TRUE(cell->moreButton());
  const gfx::Rect more = cell->moreButton()->frame();
  // The button's right edge is at 292, measured from the cell's 320-point width.
  EXPECT_EQ(more.maxX(), 320 - 28);
  EXPECT_TRUE(controls_test::hasInk(*image, more, 0x9c, 0x8a, 0x5e, 50));
  // The fourth good starts the second line.
  EXPECT_EQ(cell->itemViews()[3]->frame().minX(), 12);
  EXPECT_GT(cell->itemViews()[3]->frame().minY(), 45);
}

// These grids have no line limit, so the height grows with the list: four goods in three colums
// take two lines, plus 20. An empty list still gives 20.
TEST_F(CreditsStoreCellTest, WholeListGridsShowEveryGoodAndKeepForeignViews) {
  const double tile = CreditsItemView::cellHeight(*good(1));
  struct Case {
    const char* why;
    int count;
    double height;
  };
  const Case cases[] = {
      {"no goods: an empty row", 0, 20},
      {"one line", 3, (tile + 5) + 20},
      {"four goods: three, then one at the left", 4, (tile + 5) * 2 + 20},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleMangerCell::cellHeight(goodsOf(c.count), 3), c.height) << c.why;

  auto titles = base::make<TitleMangerCell>(ui::TableViewCellStyle::Default, "titleCell");
  titles->setColums(3);
  titles->updateData(goodsOf(4));
  ASSERT_EQ(titles->tiles().size(), 4u);
  EXPECT_EQ(titles->tiles()[0]->className(), "CreditsTitleView");
  // The fourth tile returns to the left margin; its top is the 10-point upper margin plus one tile
  // and its gap.
  EXPECT_EQ(titles->tiles()[3]->frame().origin, gfx::Point(12, 10 + tile + 5));
  titles->updateData(goodsOf(2));
  EXPECT_EQ(titles->contentView().subviews().size(), 2u) << "a new list replaces the old tiles";

  auto store = base::make<TitlesCell>(ui::TableViewCellStyle::Default, "allTitleStoreCell");
  // A view the cell did not make. After two updates the content must hold this view and five
  // tiles: clearing everything would leave five subviews, and keeping the old tiles would leave
  // eleven.
  auto mark = ui::View::create(gfx::Rect(0, 0, 10, 10));
  store->contentView().addSubview(mark);
  store->updateData(goodsOf(5));
  store->updateData(goodsOf(5));
  ASSERT_EQ(store->tiles().size(), 5u);
  EXPECT_EQ(store->tiles()[0]->className(), "CreditsItemView") << "the stores buy";
  EXPECT_EQ(store->contentView().subviews().size(), 1u + 5u) << "only tiles are replaced";
  EXPECT_EQ(mark->superview(), &store->contentView());
}

}  // namespace
}  // namespace credits_store_cell_test
