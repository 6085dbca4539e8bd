// The leaderboard: the kind read from the store before its first page, the pages through the
// store with the own rank, the list's end, late replies of another kind, the hot-post kind with
// its help, the grab strip, the refresh's spin, and the table's sections by kind and count.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/FullRank/Controllers/FullRankViewController.h"
#include "UI/FullRank/Views/FullRankCell.h"
#include "UI/FullRank/Views/MessageRankCell.h"
#include "UI/Home/Components/QuickLaunchCell.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/Rank/Views/TiledContentCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace full_rank_test {
namespace {

using base::Value;

// Names repeat every five places (place 5 is named like place 0), so the tests tell users apart by
// id and not by name.
const char* const kRankNames[] = {"林晓雨", "周明", "欧阳明月", "陈一鸣", "赵子龙"};

// Users from place `from`, most praised first.
Value rankUsers(int from, int count) {
  // Place i becomes id 30000 + i with praise 500 - 10 * i, so pages built with adjoining ranges
  // join without a gap or a duplicate. From 14 with count 11 gives ids 30014 to 30024 and praise
  // 360 down to 260, straight after a first page of places 0 to 13.
  Value users = Value::array();
  for (int i = from; i < from + count; ++i) {
    users.append(Value::dictionary({{"id", Value(std::to_string(30000 + i))},
                                    {"name", Value(kRankNames[i % 5])},
                                    {"avatar", Value("/files/avatars/a.jpg")},
                                    {"school_name", Value("演示大学")},
                                    {"depart_name", Value("中文系")},
                                    {"praiseNum", Value(std::to_string(500 - i * 10))},
                                    {"boy_count", Value(i % 3)},
                                    {"girl_count", Value(i % 4)}}));
  }
  return users;
}

// The sum is the length of the whole list on the server and is independent of the count of rows in
// this page: usersPage(0, 25, 7, 0, 14) carries 14 rows of 25. A test that pages to the end must
// make its counts add up to the sum.
Value usersPage(int type, int sum, int selfRank, int from, int count) {
  return Value::dictionary({{"userranks", Value::dictionary({{"type", Value(type)},
                                                             {"sum", Value(sum)},
                                                             {"self_rank", Value(selfRank)},
                                                             {"users", rankUsers(from, count)}})}});
}

// Both the figure in messageInfo and the times fall as i grows, so the posts are already in rank
// order: post 0 has 900, post 1 has 880 and is one minute older. The owner id doubles as publisher
// and item, which keeps the three consistent within a post.
Value rankPost(int i) {
  const std::string owner = std::to_string(30000 + i);
  return Value::dictionary(
      {{"message", Value(std::to_string(90000 + i))},
       {"owner", Value(owner)},
       {"space_type", Value(0)},
       {"message_type", Value(0)},
       {"messageInfo", Value::dictionary({{"12", Value(900 - i * 20)}})},
       {"content", Value::dictionary({{"publisher", Value(owner)},
                                      {"name", Value(kRankNames[i % 5])},
                                      {"avatar", Value("/files/avatars/a.jpg")},
                                      {"time", Value(std::to_string(1700000000000LL - i * 60000LL))},
                                      {"update", Value(std::to_string(1700000000000LL - i * 60000LL))},
                                      {"content", Value::array({Value::dictionary(
                                                      {{"type", Value(0)}, {"item", Value(owner)},
                                                       {"message", Value("第" + std::to_string(i + 1) + "热的帖子")}})})}})}});
}

// The posts start at place 0 whatever the call, so this builds a first page; using it again for a
// second page would repeat the ids from 90000 on. The kind is fixed at 2, and the rows sit under
// other keys than in usersPage.
Value postsPage(int sum, int count) {
  Value posts = Value::array();
  for (int i = 0; i < count; ++i) posts.append(rankPost(i));
  return Value::dictionary({{"messageRanks", Value::dictionary({{"type", Value(2)},
                                                                {"sum", Value(sum)},
                                                                {"self_rank", Value(0)},
                                                                {"messages", posts}})}});
}

// The pages a kind answers, by index; a missing page answers the kind empty.
using RankPages = std::map<int, std::map<int, Value>>;

// Fixture for the leaderboard tests. A test logs in, sets the replies with serve or the stored
// rows with keep, and only then calls open, because opening the screen already reads the store and
// sends the first page request.
class FullRankTest : public apptest::DemoAppTest {
 protected:
  void serve(RankPages pages) {
    // The pages are captured by value because the server keeps calling this answer long after
    // serve has returned.
    auto answer = [pages](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
      // std::stoi throws on an empty string, so a request without the parameter is read as kind 0,
      // and in the same way as page 0.
      const int type = std::stoi(r.queryValue("type").empty() ? "0" : r.queryValue("type"));
      const int index = std::stoi(r.queryValue("index").empty() ? "0" : r.queryValue("index"));
      auto kind = pages.find(type);
      if (kind != pages.end()) {
        auto page = kind->second.find(index);
        if (page != kind->second.end()) return demo::DemoReply::ok(page->second);
      }
      // A kind or page that was not given gets a successful reply with sum 0 and no rows, in the
      // shape of its kind: kind 2 as posts, the others as users.
      if (type == 2) return demo::DemoReply::ok(postsPage(0, 0));
      return demo::DemoReply::ok(usersPage(type, 0, 0, 0, 0));
    };
    // One answer serves both paths, since it picks the page by the type in the query and not by
    // the path.
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/rank", answer);
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/rank/message", answer);
  }
  // Rows of a kind as an earlier visit left them in the store.
  void keep(const Value& page, std::size_t rows) {
    // Saving goes through the message system and may finish later, so the helper polls the store
    // until it reads back the expected count. Without that wait a screen opened next could find
    // the store still empty. The kind is taken from the page itself, so the two cannot disagree.
    Global::sendMessage(kTaskMsgSaveRankRefresh, page);
    const std::string kind = std::to_string(page.valueForKeyPath("userranks.type").intValue());
    ASSERT_TRUE(waitFor([&] { return Global::sendMessageSync(kTaskMsgReadRankList, Value(kind)).count() == rows; }));
  }
  // With the default of -1 the screen gets no start parameters and picks its own first kind. A
  // kind has to be handed over before the push, since the screen loads its list once it appears.
  std::shared_ptr<FullRankViewController> open(int defaultType = -1) {
    auto screen = base::make<FullRankViewController>();
    if (defaultType >= 0) screen->initWithJS(Value::dictionary({{"defaultRankType", Value(defaultType)}}));
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The default path contains the user id, so it finds requests only for tests logged in as 20001.
  // Post pages go to a path of their own and are counted separately.
  std::vector<demo::RecordedRequest> pageRequests(const std::string& path = "/20001/campus/rank") {
    return requestsTo(path);
  }
  // Loads the next page without a scroll gesture: the footer is put into its loading state first,
  // then the screen is told of the trigger, the order in which a real pull would reach it.
  void pull(FullRankViewController& screen) {
    auto table = screen.loadMoreTableView();
    auto footer = table->loadMoreFooter();
    footer->startAnimatingWithScrollView(*table);
    screen.loadMoreTableFooterDidTriggerLoadMore(*footer);
  }
  // Asks the screen's data source methods instead of the table, so the result follows the current
  // rows even before the table has laid them out. No sections give an empty vector.
  static std::vector<std::size_t> rowsBySection(FullRankViewController& screen) {
    auto& table = *screen.loadMoreTableView();
    std::vector<std::size_t> out;
    for (std::size_t s = 0; s < screen.numberOfSectionsInTableView(table); ++s)
      out.push_back(screen.numberOfRowsInSection(table, s));
    return out;
  }
  static bool footerAtEnd(FullRankViewController& screen) {
    return screen.loadMoreTableView()->loadMoreFooter()->noMoreData();
  }
};

TEST_F(FullRankTest, TheStoredKindFirstThenPagesThroughTheStoreToTheEnd) {
  logIn("20001");
  // Places 40 and 41 become ids 30040 and 30041, which are in neither served page. Finding 30000
  // first later on therefore shows that the reply took the place of the kept rows.
  keep(usersPage(0, 2, 0, 40, 2), 2);
  // The reply carries 14 rows although the screen asks for 10, because the fake route ignores the
  // limit. The next index is still 1 afterwards: it counts pages, not rows.
  serve({{0, {{0, usersPage(0, 25, 7, 0, 14)}, {1, usersPage(0, 25, 7, 14, 11)}}}});
  auto screen = open();
  EXPECT_EQ(screen->currentRankType(), 0);
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 14; }));
  // Before the reply was stored the kept rows showed (checked by the request being the first).
  const auto first = pageRequests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].queryValue("index"), "0");
  EXPECT_EQ(first[0].queryValue("limit"), "10");
  EXPECT_EQ(first[0].queryValue("type"), "0");
  // The own rank is kept in the user's data under a key ending in the kind, so the ranks of
  // different kinds do not overwrite each other.
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserDataForKey("userranks_self_rank_0").intValue(), 7);
  EXPECT_EQ(screen->sum(), 25);
  EXPECT_EQ(screen->nextRequestIndex(), 1);
  EXPECT_FALSE(screen->isFirstRequest());
  EXPECT_FALSE(footerAtEnd(*screen));
  // The first section holds the top three in two tile rows, rank 1 alone and ranks 2 and 3 side by
  // side. The other 14 - 3 = 11 users are plain rows in the second section.
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{2, 11}));
  EXPECT_EQ(screen->rankList()[0]->userId, "30000");
  EXPECT_EQ(screen->rankList()[13]->userId, "30013");

  auto& table = *screen->loadMoreTableView();
  auto top = std::dynamic_pointer_cast<TiledContentCell>(screen->cellForRowAtIndexPath(table, {0, 0}));
  auto second = std::dynamic_pointer_cast<TiledContentCell>(screen->cellForRowAtIndexPath(table, {0, 1}));
  ASSERT_TRUE(top && second);
  EXPECT_EQ(top->tiledContentViews().size(), 1u);
  ASSERT_EQ(second->tiledContentViews().size(), 2u);
  // Tags count places from zero: the second tile of the second row is rank 3, hence the base plus
  // 2.
  EXPECT_EQ(second->tiledContentViews()[1]->tag(), FullRankViewController::kTopViewTagBase + 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<FullRankCell>(screen->cellForRowAtIndexPath(table, {1, 6})));

  auto label = screen->selfRankLabel();
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->textLabel()->text(), "7名");
  EXPECT_FALSE(label->frame().isEmpty());
  EXPECT_TRUE(screen->helpBtn()->isHidden());
  EXPECT_EQ(screen->tabrinNavigationBar()->titleLabel()->text(), "被赞最多");

  settle(1.0);
  // The pixel checks below look at the bar and its surroundings, and a notice banner can lie over
  // the top of the screen at first. The picture is taken only once the bar can be reached.
  ASSERT_TRUE(waitUntilBarInReach(*screen->tabrinNavigationBar()));
  auto image = controls_test::renderScreen("rank-leaderboard");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, which are those of the rendered picture. A
  // frame alone would be relative to the label's parent and would point at the wrong pixels.
  const gfx::Rect mark = label->convertRectToView(label->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, mark, 255, 255, 255, 30)) << "the own rank in white";
  EXPECT_TRUE(controls_test::hasInk(*image, mark, 0xf0, 0xa0, 0x30, 30)) << "the own-rank mark";
  auto& chosen = *screen->menuBtns()[0];
  EXPECT_EQ(chosen.frame().width(), 60);
  EXPECT_EQ(screen->menuBtns()[1]->frame().width(), 40);
  const gfx::Rect icon = chosen.convertRectToView(chosen.bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, icon, 0xe8, 0x50, 0x3a, 30)) << "the chosen kind's icon in its colour";
  // Each kind's title pill under its icon, clear of the rings at the panel's top corners.
  const gfx::Rect menu = screen->menuView()->convertRectToView(screen->menuView()->bounds(), nullptr);
  ASSERT_EQ(screen->titleViews().size(), screen->menuBtns().size());
  for (std::size_t i = 0; i < screen->titleViews().size(); ++i) {
    const auto& title = *screen->titleViews()[i];
    const auto& kind = *screen->menuBtns()[i];
    const gfx::Rect pill = title.convertRectToView(title.bounds(), nullptr);
    EXPECT_LE(pill.maxY(), menu.maxY() - 8) << i;
    EXPECT_GE(pill.minY(), kind.convertRectToView(kind.bounds(), nullptr).maxY()) << i;
  }

  // The bar at the top of the screen, the menu of kinds under it, the refresh button over the
  // menu's corner.
  const auto bar = screen->tabrinNavigationBar();
  const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), nullptr);
  EXPECT_EQ(barRect.minY(), 25);
  EXPECT_GE(icon.minY(), barRect.maxY()) << "the chosen kind's icon under the bar";
  const double refreshTop = screen->updateBtn()->frame().minY();
  EXPECT_GE(refreshTop + 25, barRect.maxY()) << "its picture under the bar";
  // The header photograph heads the page whole: it starts at the bar's bottom (none of it behind
  // the bar), and the kinds' icons stand across its lower edge.
  const gfx::Rect picture = screen->topBgView()->convertRectToView(screen->topBgView()->bounds(), nullptr);
  // Together with the next check this pins the picture's top to within one point below the bar's
  // bottom edge, leaving room for rounding.
  EXPECT_GE(picture.minY(), barRect.maxY()) << "the header's picture behind the bar";
  EXPECT_LE(picture.minY(), barRect.maxY() + 1);
  // Its upper third on screen is the photograph's upper third: the bar's blue without the fix.
  const auto photo = gfx::Image::named("fullrank_top_bg");
  ASSERT_TRUE(photo);
  // The crop is in the photograph's own pixels while the screen area is in points. Taking a third
  // of the height on both sides makes them show the same part at whatever scale the picture is
  // drawn.
  const auto upperThird = photo->cropped(gfx::Rect(0, 0, photo->pixelWidth(), photo->pixelHeight() / 3.0));
  ASSERT_TRUE(upperThird);
  const gfx::Rect onScreen(picture.minX(), picture.minY(), picture.width(), picture.height() / 3);
  EXPECT_LT(controls_test::differenceFromPhoto(*image, onScreen, *upperThird), 12) << "the header's photograph";
  // The two checks together place the icon across the picture's lower edge: its bottom lies below
  // that edge and its top above it.
  EXPECT_GT(icon.maxY(), picture.maxY());
  EXPECT_LT(icon.minY(), picture.maxY());
  // Above and beside the bar no grass: the band shows the picture where it lies, under the bar,
  // over the status band reaching down to the bar and the page's ground beside it.
  EXPECT_TRUE(controls_test::probe(*image, 160, 22).near(38, 38, 38, 4)) << controls_test::probe(*image, 160, 22);
  const auto beside = controls_test::probe(*image, 1, barRect.midY());
  // Grass would show green well above blue, so the difference of the two channels is tested and
  // the exact ground colour is left open.
  EXPECT_LT(beside.g - beside.b, 20) << "the cup's grass beside the bar: " << beside;
  // Scrolling up takes the background and the refresh button along, the bar stays (the same
  // pixels on it and beside it, its back item in reach); a pull down moves nothing.
  const struct {
    double offset;
    // The expected shift of the background for each offset. A pull to -50 is held at 0, while
    // scrolling by 120 moves it up by 120; the last entry returns the table to the top for the
    // checks that follow.
    double background;
  } scrolls[] = {{-50, 0}, {120, -120}, {0, 0}};
  for (const auto& s : scrolls) {
    table.setContentOffset(gfx::Point(0, s.offset));
    EXPECT_EQ(screen->topBgView()->frame().minY(), picture.minY() + s.background) << s.offset;
    EXPECT_EQ(screen->updateBtn()->frame().minY(), refreshTop + s.background) << s.offset;
    EXPECT_EQ(bar->convertRectToView(bar->bounds(), nullptr), barRect) << s.offset;
    if (s.offset != 120) continue;
    settle();  // the rows the scroll brought in laid out, as the next frame shows them
    auto scrolled = controls_test::renderScreen("rank-leaderboard-scrolled");
    ASSERT_TRUE(scrolled);
    // The points are the bar's middle, its back item 25 points from the left edge, the band above
    // it and the ground beside it. They must look the same in both pictures, although the
    // background has moved by 120 between them.
    controls_test::expectUnmovedPixels(
        *image, *scrolled, {{barRect.midX(), barRect.midY()}, {barRect.minX() + 25, barRect.midY()}, {160, 22}, {1, 60}});
    EXPECT_TRUE(controls_test::fingerReaches(*ui::Application::sharedApplication().keyWindow(),
                                             gfx::Point(barRect.minX() + 25, barRect.midY()), *bar))
        << "the back item takes the tap";
  }
  // Rank 10 (the seventh plain row) carries its badge.
  const ui::IndexPath tenth{1, 6};
  // This time the cell comes from the table and not from the screen's data source, because its
  // position in the window is needed. The row must therefore be scrolled into sight and laid out
  // first.
  table.scrollToRowAtIndexPath(tenth, ui::TableViewScrollPosition::Middle, false);
  settle();
  auto row = table.cellForRowAtIndexPath(tenth);
  ASSERT_TRUE(row);
  auto rows = controls_test::renderScreen("rank-leaderboard-rows");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(controls_test::hasInk(*rows, row->convertRectToView(row->bounds(), nullptr), 39, 126, 155, 12))
      << "the badge of rank 10";
  table.setContentOffset(gfx::Point(0, 0));

  pull(*screen);
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 25; }));
  const auto all = pageRequests();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].queryValue("index"), "1");
  EXPECT_TRUE(footerAtEnd(*screen)) << "14 + 11 rows reach the sum";
  // All 25 users are in: the top three stay in their two tile rows and 25 - 3 = 22 fill the second
  // section.
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{2, 22}));
}

TEST_F(FullRankTest, RepliesAndStoreNewsOfAnotherKindChangeNothing) {
  logIn("20001");
  serve({{0, {{0, usersPage(0, 25, 7, 0, 14)}}}});
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 14; }));
  // The screen's own first page has already been saved once, so the count is noted before the late
  // page is sent and the wait below looks for an increase.
  const int watched = watch->count(kTaskMsgSaveRankRefresh);
  // A first page of the gifts kind the user has already left arrives late, and is stored.
  Global::sendMessageToControllers(kTaskMsgRanking, 0, usersPage(1, 40, 3, 0, 10));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgSaveRankRefresh) > watched; }));
  // Gives a wrong update of the screen time to arrive; without it the checks below could pass
  // merely because they ran too early.
  settle();
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadRankList, Value("1")).count(), 10u) << "only the store keeps it";
  // The late page also starts at id 30000, so it is the size, the sum and the own rank that tell
  // the lists apart: 14, 25 and 7 here against 10, 40 and 3 there.
  EXPECT_EQ(screen->rankList().size(), 14u);
  EXPECT_EQ(screen->rankList()[0]->userId, "30000");
  EXPECT_EQ(screen->sum(), 25);
  EXPECT_EQ(screen->nextRequestIndex(), 1);
  EXPECT_EQ(screen->selfRankLabel()->textLabel()->text(), "7名");
}

TEST_F(FullRankTest, TheHotPostKindShowsItsHelpAndPostRows) {
  logIn("20001");
  serve({{2, {{0, postsPage(12, 10)}}}});
  auto screen = open();
  // A button's position is not its kind: the second button opens kind 2, and the fifth one leads
  // to the grab lists.
  tap(*screen->menuBtns()[1]);
  EXPECT_EQ(screen->currentRankType(), 2);
  ASSERT_TRUE(waitFor([&] { return screen->messageRankList().size() == 10; }));
  const auto asked = pageRequests("/20001/campus/rank/message");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("type"), "2");
  // Posts have no tiles for the top three, so the 10 loaded of 12 make a single section.
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{10}));
  EXPECT_FALSE(screen->helpBtn()->isHidden());
  EXPECT_TRUE(screen->selfRankLabel()->isHidden());
  EXPECT_EQ(screen->tabrinNavigationBar()->titleLabel()->text(), "最热帖子");
  auto& table = *screen->loadMoreTableView();
  EXPECT_TRUE(std::dynamic_pointer_cast<MessageRankCell>(screen->cellForRowAtIndexPath(table, {0, 9})));
  EXPECT_EQ(screen->heightForRowAtIndexPath(table, {0, 9}), MessageRankCell::cellHeightWithIndex(9));

  settle(1.0);
  ASSERT_TRUE(waitUntilBarInReach(*screen->tabrinNavigationBar()));
  auto image = controls_test::renderScreen("rank-hot-posts");
  ASSERT_TRUE(image);
  auto& help = *screen->helpBtn();
  EXPECT_TRUE(controls_test::hasInk(*image, help.convertRectToView(help.bounds(), nullptr), 0x3a, 0x7b, 0xd5, 30))
      << "the help button";

}

TEST_F(FullRankTest, TheGrabStripSwitchesListsAndOpensThePrizeList) {
  logIn("20001");
  // The grab item covers two kinds, 5 and 1500, each with its own list. Their places start at 0
  // and 10 and their lengths are 4 and 2, so the row count shows which list has arrived.
  serve({{5, {{0, usersPage(5, 4, 2, 0, 4)}}}, {1500, {{0, usersPage(1500, 2, 1, 10, 2)}}}});
  auto screen = open(5);
  // Asserted, not merely expected, because the end of this test reaches for the fifth menu button,
  // which must exist.
  ASSERT_EQ(screen->actionCount(), 6) << "the full menu, with its grab item";
  EXPECT_EQ(screen->currentRankType(), 5);
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 4; }));
  EXPECT_FALSE(screen->grabMenu()->isHidden());
  EXPECT_EQ(screen->loadMoreTableView()->tableHeaderView()->frame().height(), screen->grabHeaderHeight());
  // Grab lists give each of the top three a full row instead of tiles, so four users make 3 + 1
  // where another kind would make 2 + 1.
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{3, 1}));
  auto& table = *screen->loadMoreTableView();
  EXPECT_TRUE(std::dynamic_pointer_cast<GrabTopRankCell>(screen->cellForRowAtIndexPath(table, {0, 2})));
  EXPECT_TRUE(std::dynamic_pointer_cast<GrabRankCell>(screen->cellForRowAtIndexPath(table, {1, 0})));

  settle(1.0);
  auto image = controls_test::renderScreen("rank-grab");
  ASSERT_TRUE(image);
  auto& strip = *screen->grabMenu();
  const gfx::Rect stripArea = strip.convertRectToView(strip.bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, stripArea, 0x3a, 0x7b, 0xd5, 30)) << "the weekly icon";
  EXPECT_TRUE(controls_test::hasInk(*image, stripArea, 0xe0, 0x88, 0x3a, 30)) << "the total icon";

  const auto& tabs = screen->switchButtons();
  ASSERT_EQ(tabs.size(), 3u);
  tap(*tabs[1]);
  EXPECT_EQ(screen->currentRankType(), 1500);
  ASSERT_TRUE(waitFor([&] { return screen->rankList().size() == 2; }));
  EXPECT_EQ(pageRequests().back().queryValue("type"), "1500");
  EXPECT_EQ(rowsBySection(*screen), (std::vector<std::size_t>{2})) << "two grab entries: no second section";
  EXPECT_FALSE(screen->grabMenu()->isHidden());

  tap(*tabs[2]);
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != screen; }));
  auto page = std::dynamic_pointer_cast<HelpInfoWebContainer>(app.navigation()->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->titleStr(), "获奖名单");
  // The address is put together from the same setting at run time, so the check holds for
  // whichever host the tests are configured with.
  EXPECT_EQ(page->urlStr(), base::Settings::getString("download_host") + "/rules/rank.html");
  EXPECT_EQ(screen->selectedSwitchBtn(), tabs[1]) << "the prize list keeps the selection";
  EXPECT_EQ(screen->currentRankType(), 1500);
  app.navigation()->popViewControllerAnimated(false);
  settle();

  // Another kind hides the strip; back at the grab item the total list comes again.
  tap(*screen->menuBtns()[0]);
  EXPECT_TRUE(screen->grabMenu()->isHidden());
  EXPECT_EQ(screen->loadMoreTableView()->tableHeaderView()->frame().height(), screen->normalHeaderHeight());
  // The grab item was first opened with kind 5, yet it now returns to 1500: the strip's last
  // selection decides which list it shows.
  tap(*screen->menuBtns()[4]);
  EXPECT_EQ(screen->currentRankType(), 1500);
}

TEST_F(FullRankTest, TheRefreshIgnoresTapsWhileItSpins) {
  logIn("20001");
  // First pages fail: the spin runs its full course.
  core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/rank",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::statusOnly("9");
                         });
  auto screen = open();
  // Waits for the request as well as the news of its failed reply, so the opening page is finished
  // before the refresh starts and the later counts begin from one.
  ASSERT_TRUE(waitFor([&] { return pageRequests().size() == 1 && watch->count(kTaskMsgRanking) == 1; }));
  // The school's notice banner lies over the button at first: the button's action directly.
  screen->startReload();
  EXPECT_TRUE(screen->isAnimating());
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgRanking) == 2; }));
  EXPECT_EQ(pageRequests().size(), 2u);
  EXPECT_TRUE(screen->isAnimating()) << "a failed first page does not stop it";
  for (int i = 0; i < 3; ++i) screen->startReload();
  settle(1.0);
  EXPECT_EQ(pageRequests().size(), 2u) << "taps while spinning send nothing";
  // No page has succeeded yet, so the screen still counts itself as before its first page, and a
  // refresh asks from the start again.
  EXPECT_TRUE(screen->isFirstRequest());
  // The spin lasts about 18 s and ends by itself. The refresh after it is accepted again, which
  // the third request proves.
  ASSERT_TRUE(waitFor([&] { return !screen->isAnimating(); })) << "six turns of 3 s";
  screen->startReload();
  ASSERT_TRUE(waitFor([&] { return pageRequests().size() == 3; }));
}

TEST_F(FullRankTest, SectionsAndTilesByKindAndCount) {
  logIn("20001");
  // Without given pages each request gets an empty list, so the rows counted below can only come
  // from the store.
  serve({});
  // The second section appears from three users on, even when it has no rows: three tiled users
  // give {2, 0}, two give {2}. The case of kind 0 without rows stands first, before a row of that
  // kind is stored.
  const struct {
    int type;
    int rows;
    std::vector<std::size_t> sections;
    std::size_t secondTiles;  // views in the second tile row; 0: none
  } cases[] = {
      {0, 0, {}, 0},
      {0, 1, {1}, 0},
      {3, 2, {2}, 2},
      {6, 3, {2, 0}, 2},
      {5, 2, {2}, 0},
      {5, 5, {3, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("kind %d, %d rows", c.type, c.rows));
    if (c.rows > 0) keep(usersPage(c.type, c.rows, 0, 0, c.rows), static_cast<std::size_t>(c.rows));
    auto screen = open(c.type);
    ASSERT_EQ(screen->rankList().size(), static_cast<std::size_t>(c.rows));
    EXPECT_EQ(rowsBySection(*screen), c.sections);
    if (c.secondTiles > 0) {
      auto row = std::dynamic_pointer_cast<TiledContentCell>(
          screen->cellForRowAtIndexPath(*screen->loadMoreTableView(), {0, 1}));
      ASSERT_TRUE(row);
      ASSERT_EQ(row->tiledContentViews().size(), c.secondTiles);
      // Rank 2 takes the first slot and rank 3 the second. With two users the row still has two
      // slots and the second is null, so code walking the tiles must allow for that.
      EXPECT_EQ(row->tiledContentViews()[1] == nullptr, c.rows == 2) << "two entries leave an empty slot";
    }
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

// Against the demo server's own rankings (no fake routes): kind 0 pages through the server's list
// to its end, the own rank is the server's, and the hot posts come back as posts.
TEST_F(FullRankTest, TheDemoRankingsPageToTheirEndAndShowTheHotPosts) {
  logIn("20001");
  auto screen = open();
  ASSERT_TRUE(waitFor([&] { return screen->sum() > 0 && !screen->rankList().empty(); }));
  // The demo server sets the length of the list and the own rank, so this test reads them from the
  // screen and checks relations instead of fixed numbers.
  const int sum = screen->sum();
  const int self = CampusSingleton::sharedInstance()->currentUserDataForKey("userranks_self_rank_0").intValue();
  EXPECT_GT(self, 0);
  EXPECT_FALSE(screen->selfRankLabel()->isHidden());
  // At most four more pages are pulled, which keeps the loop finite if the end is never reported.
  for (int page = 1; page < 5 && !footerAtEnd(*screen); ++page) {
    const std::size_t shown = screen->rankList().size();
    pull(*screen);
    // Either sign is enough, because the last page marks the footer's end before its rows are
    // stored and shown; waiting for more rows alone would miss that order.
    ASSERT_TRUE(waitFor([&] { return screen->rankList().size() > shown || footerAtEnd(*screen); })) << page;
  }
  EXPECT_TRUE(footerAtEnd(*screen));
  // The last page ends the footer when it arrives; its rows show once it is stored.
  ASSERT_TRUE(waitFor([&] { return static_cast<int>(screen->rankList().size()) == sum; }));
  // The praise counts are strings and are compared as numbers, since as text \"90\" would rank
  // above \"100\". Equal neighbours are allowed.
  for (std::size_t i = 1; i < screen->rankList().size(); ++i)
    EXPECT_GE(std::stoi(screen->rankList()[i - 1]->praiseNum), std::stoi(screen->rankList()[i]->praiseNum)) << i;

  screen->displayRankListWithType(2, false);
  ASSERT_TRUE(waitFor([&] { return !screen->messageRankList().empty(); }));
  EXPECT_FALSE(screen->helpBtn()->isHidden());
  EXPECT_TRUE(screen->selfRankLabel()->isHidden());
  for (const auto& rank : screen->messageRankList()) EXPECT_TRUE(rank->spaceMessage);
  EXPECT_EQ(requestsTo("/20001/campus/rank/message").size(), 1u);
}

TEST_F(FullRankTest, TheHomeGridOpensTheLeaderboard) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home && home->quickLaunchView());
  tap(*home->quickLaunchView()->cellAtIndex(QuickLaunchView::kRankCell));
  auto nav = home->navigationController();
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<FullRankViewController>(nav->topViewController()) != nullptr; }));
  ASSERT_TRUE(waitFor([&] { return pageRequests().size() == 1; }));
  // The home grid names no kind of its own here, and the screen starts with kind 0, just as when
  // it is opened without parameters.
  EXPECT_EQ(pageRequests()[0].queryValue("type"), "0");
}

}  // namespace
}  // namespace full_rank_test
