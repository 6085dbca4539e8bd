// The contest home against the demo server: the zone the server picks, its header operations
// by state and level, its rows, the next page, vote and gift totals broadcast by other
// screens, picking the zone already shown, and the header's player search with the bar's
// trip to the top and back. The header's geometry and the operations are tables. PNG of the
// home with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/SingerCompetition/Controllers/TelecomUserDetailController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/SingerCompetition/Controllers/SingerCompetitionMainController.h"
#include "UI/SingerCompetition/Controllers/TelecomUserSearchController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "UI/SingerCompetition/Views/SingerMainLogoViewEx.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_home_test {
namespace {

using base::Value;
using Home = SingerCompetitionMainController;
using Logo = SingerMainLogoView;

// The state is a set of bits: 1 opens the sign-up, 8 marks someone who takes part, and 2 and 4
// together bring results and vote. State 9 is 8 + 1, so the own page replaces the sign-up button.
// Level 1 ends the list with the latest players, levels 2 to 5 with the popular ones.
TEST(ContestHomeOperations, FollowTheZonesStateBitsAndLevel) {
  struct Case {
    int state;
    int level;
    std::vector<int> operations;
  };
  const std::vector<Case> cases = {
      {0, 2, {Logo::kOperationIntroduce, Logo::kOperationComment, Logo::kOperationPopular}},
      {1, 3, {Logo::kOperationEnroll, Logo::kOperationIntroduce, Logo::kOperationComment, Logo::kOperationPopular}},
      {15, 1,
       {Logo::kOperationResult, Logo::kOperationControl, Logo::kOperationIntroduce, Logo::kOperationVote,
        Logo::kOperationComment, Logo::kOperationLatest}},
      // Taking part hides the sign-up even while it is open.
      {9, 4, {Logo::kOperationControl, Logo::kOperationIntroduce, Logo::kOperationComment, Logo::kOperationPopular}},
      {6, 5,
       {Logo::kOperationResult, Logo::kOperationIntroduce, Logo::kOperationVote, Logo::kOperationComment,
        Logo::kOperationPopular}},
  };
  // Comparing vectors checks the order as well as the members, and the order counts because the
  // header lays its buttons out from left to right in it.
  for (const Case& c : cases) {
    EXPECT_EQ(Home::operationTypesFor(c.state, c.level), c.operations) << "state " << c.state << " level " << c.level;
  }
}

class ContestHeaderTest : public framework_test::FrameworkTest {};

// Buttons share the 320 points equally and sit centred in their columns, 40 points wide. Two
// operations give columns of 160, so the buttons start at (160 - 40) / 2 = 60 and at 220, with one
// separator at 160. Six give columns of 53.333 and a first button at 6.667.
TEST_F(ContestHeaderTest, LaysOutBannerOperationsAndZoneTag) {
  struct Case {
    std::vector<int> types;
    double ratio;
    std::vector<double> buttonX;
    std::vector<double> separatorX;
    double height;  // of the plain header
  };
  // The heights are sums: the banner is 320 times the ratio (0.5 gives 160, 0 gives no banner),
  // then come 10 points, and 57 more when there is at least one operation. One button with a
  // banner therefore makes 227.
  const std::vector<Case> cases = {
      {{}, 0.5, {}, {}, 160 + 10},
      {{6}, 0.5, {140}, {}, 160 + 10 + 57},
      {{1, 2, 3, 4, 5, 6}, 0, {6.667, 60, 113.333, 166.667, 220, 273.333}, {53.333, 106.667, 160, 213.333, 266.667},
       10 + 57},
      // An unknown number gets a button without pictures.
      {{2, 9}, 0.5, {60, 220}, {160}, 160 + 10 + 57},
  };
  for (const Case& c : cases) {
    // Both header classes run through the same table, so the home's variant must keep the plain
    // header's layout and differ just by the 39 points it adds above the banner.
    for (bool home : {false, true}) {
      auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 400));
      std::shared_ptr<Logo> header = home ? base::make<SingerMainLogoViewEx>() : base::make<Logo>();
      header->initWithOperationTypes(c.types, static_cast<int>(c.types.size()), "", c.ratio, table);
      const double top = home ? 39 : 0;
      SCOPED_TRACE(::testing::Message() << c.types.size() << " operations, home " << home);
      // Initialising the header also installs it on the table; the test never sets the table
      // header itself.
      EXPECT_EQ(table->tableHeaderView(), header.get());
      EXPECT_NEAR(header->frame().height(), top + c.height, 0.01);
      EXPECT_NEAR(header->logoBtn()->frame().y(), top, 0.01);
      // This has to be an ASSERT, because the loop below indexes the buttons by the expected count
      // and would run past the end of a shorter list.
      ASSERT_EQ(header->operationButtons().size(), c.buttonX.size());
      for (std::size_t k = 0; k < c.buttonX.size(); ++k) {
        const auto& button = header->operationButtons()[k];
        EXPECT_NEAR(button->frame().x(), c.buttonX[k], 0.01);
        EXPECT_EQ(button->tag(), c.types[k]);
        // Compares whether there is a picture, not which one. For type 9 both sides must be false,
        // yet the button still exists and carries its tag.
        EXPECT_EQ(button->backgroundImageForState(ui::kControlStateNormal) != nullptr,
                  Logo::pictureForOperation(c.types[k]) != nullptr);
      }
      ASSERT_EQ(header->separators().size(), c.separatorX.size());
      for (std::size_t k = 0; k < c.separatorX.size(); ++k)
        EXPECT_NEAR(header->separators()[k]->frame().x(), c.separatorX[k], 0.01);
    }
  }

  // The zone tag: "赛区" is added once, and the tag is centred over the banner's bottom edge.
  auto table = ui::TableView::create(gfx::Rect(0, 0, 320, 400));
  // One header takes all three names in turn, so the tag has to be measured and centred again
  // after each change of text, whether the new name is longer or shorter.
  auto header = base::make<SingerMainLogoViewEx>();
  header->initWithOperationTypes({6}, 1, "", 0.5, table);
  // The third name has the suffix in its middle, which shows that the rule looks for it anywhere
  // in the name and not just at the end.
  for (const auto& [name, shown] : std::vector<std::pair<std::string, std::string>>{
           {"南京", "南京赛区"}, {"全国赛区", "全国赛区"}, {"江苏赛区决赛", "江苏赛区决赛"}}) {
    header->setArea(name);
    const auto& tag = header->areaBtn();
    EXPECT_EQ(tag->titleForState(ui::kControlStateNormal), shown);
    EXPECT_NEAR(tag->frame().midX(), 160, 0.01) << name;
    EXPECT_NEAR(tag->frame().maxY(), header->logoBtn()->frame().maxY(), 0.01);
    // A tag of no width would still pass the centring check, so a minimum width is asked for too.
    EXPECT_GT(tag->frame().width(), 20);
  }
  EXPECT_NEAR(header->switchBtn()->frame().x(), 320 - 99, 0.01);
  EXPECT_EQ(header->subviews().back(), header->switchBtn()) << "on top of every other view";
}

class ContestHomeTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<HomePageViewController> homePage() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // The launcher's road, without an activity id: the server picks the zone.
  std::shared_ptr<Home> openHome() {
    // The empty dictionary matters: an activity id in it would name the zone, and the tests want
    // the server's choice.
    Global::sendMessageToControllers(kTaskMsgOpenContestHub, 0, Value::dictionary());
    std::shared_ptr<Home> screen;
    // The screen is looked up again on each poll, since the push may not have happened yet.
    // Waiting for the header and for rows means the first reply has been taken in. On a timeout
    // the failure is recorded and the result may be null, which is why callers assert it.
    EXPECT_TRUE(waitFor([&] {
      screen = std::dynamic_pointer_cast<Home>(homePage()->navigationController()->topViewController());
      return screen && screen->singerMainLogoView() && !screen->singerArray().empty();
    }));
    settle(1.0);
    return screen;
  }
  // The player page that a row pushed on the home's navigation.
  std::shared_ptr<TelecomUserDetailController> playerPage() {
    // Stays null when another kind of screen is on top until the wait runs out, so callers must
    // check the result before using it.
    std::shared_ptr<TelecomUserDetailController> page;
    EXPECT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<TelecomUserDetailController>(homePage()->navigationController()->topViewController());
      return page != nullptr;
    }));
    return page;
  }
  // The path contains the account, so this helper suits tests that log in as 20001.
  std::vector<demo::RecordedRequest> dataRequests() { return requestsTo("/20001/telecom/activity/data"); }
};

// The request as the screen wrote it, before the engine's device parameters.
std::string asSent(const demo::RecordedRequest& request) {
  // If there is no "&1=", find returns npos and substr keeps the whole target. An item such as
  // "&type=1" is not cut, because the 1 must follow the ampersand directly.
  return request.target.substr(0, request.target.find("&1="));
}

TEST_F(ContestHomeTest, ShowsTheServersZonePagesOnAndKeepsTheShownZone) {
  logIn("20001");
  // Drops what the login asked for, so that the count below covers the opening of the home alone.
  core.server().clearRequests();
  auto screen = openHome();
  ASSERT_TRUE(screen);
  auto asked = dataRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asSent(asked[0]), "/20001/telecom/activity/data?type=208&index=0&limit=15");

  // The sister contest's default zone, where 20001 takes part: results, own page,
  // introduction, vote, comments, popular (country level).
  const auto& zone = screen->dmActivity();
  EXPECT_EQ(zone->activity_id, "72080");
  auto header = screen->singerMainLogoView();
  std::vector<int> shown;
  for (const auto& b : header->operationButtons()) shown.push_back(b->tag());
  EXPECT_EQ(shown, Home::operationTypesFor(zone->state, zone->level));
  // The literal count holds the result independently of operationTypesFor, which supplies the
  // expected list in the line above.
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_EQ(header->areaBtn()->titleForState(ui::kControlStateNormal), "全国赛区");
  auto table = screen->loadMoreTableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 15u);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 105);

  auto image = controls_test::renderScreen("contest-home");
  ASSERT_TRUE(image);
  // The rings joining the bar to the panel lie in front of the zone's header.
  const auto& panel = *screen->contentView();
  controls_test::expectLinkersDrawnWhole(*image, {panel.upLinkerLeft(), panel.upLinkerRight()});
  const auto& first = header->operationButtons()[0];
  // The button's frame is relative to its parent, while the picture shows the whole screen, so the
  // bounds are converted with a null target before probing pixels.
  const gfx::Rect firstRect = first->convertRectToView(first->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, firstRect, 0x8e, 0x44, 0xad)) << "the results button";
  const auto& tag = header->areaBtn();
  const gfx::Rect tagRect = tag->convertRectToView(tag->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, tagRect, 255, 255, 255, 40)) << "the zone's name in white";
  auto row = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(row);
  const gfx::Rect rowRect = row->convertRectToView(row->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, rowRect, 0, 0, 0, 60)) << "the first player's name";

  // The next page names no zone: the server picked it.
  core.server().clearRequests();
  // Calls the footer's callback directly, so loading does not depend on a scroll reaching the end
  // of the list.
  screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  // 30 is the first 15 rows plus 15 appended. The loading flag must drop as well, so that the next
  // trigger finds an idle list.
  ASSERT_TRUE(waitFor([&] { return screen->singerArray().size() == 30 && !screen->pullTableIsLoadingMore(); }));
  asked = dataRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("activity_id"), "");
  EXPECT_NE(asked[0].queryValue("index"), "0");
  EXPECT_EQ(table->numberOfRowsInSection(0), 30u);
  // The rest of the zone: the sample star with 10000 fans is somewhere in it.
  screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  // One more trigger has to finish the zone; nothing here asks for a fourth page.
  ASSERT_TRUE(waitFor([&] { return screen->isAll() && !screen->pullTableIsLoadingMore(); }));
  bool star = false;
  for (std::size_t i = 0; i < screen->singerArray().size(); ++i) {
    auto cell = std::dynamic_pointer_cast<SingerItemRankCell>(table->cellForRowAtIndexPath({0, i}));
    // The table may have no cell for a row outside the visible area. Scrolling there without
    // animation and forcing the layout creates it, and then the second lookup must succeed.
    if (!cell) {
      table->scrollToRowAtIndexPath({0, i}, ui::TableViewScrollPosition::Top, false);
      table->layoutIfNeeded();
      cell = std::dynamic_pointer_cast<SingerItemRankCell>(table->cellForRowAtIndexPath({0, i}));
    }
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->itemType(), 0);
    // The boundary is 10000 itself: a player with 9999 fans is skipped, one with 10000 must read
    // "9999+".
    if (cell->dmUser()->follow_count < 10000) continue;
    star = true;
    EXPECT_EQ(cell->fansLabel().text(), "粉丝 9999+");
  }
  // Without this flag the loop would pass unnoticed if no player reached the limit and the label
  // were never compared.
  EXPECT_TRUE(star);
  table->setContentOffset(gfx::Point(0, 0));
  table->layoutIfNeeded();

  // Picking the zone shown only says so, for a second.
  core.server().clearRequests();
  // A separate object with the same id and name, so recognising the shown zone cannot rest on
  // comparing pointers.
  auto same = base::make<DMTelecomZone>();
  same->activity_id = "72080";
  same->area_name = "全国赛区";
  screen->didSelectZone(same);
  EXPECT_TRUE(screen->progressHUB()->isShowing());
  EXPECT_EQ(screen->progressHUB()->labelText(), Home::kSameZoneTip);
  // Long enough to outlast the one-second tip, and it also gives an unwanted reload time to show
  // up among the requests.
  settle(1.5);
  EXPECT_FALSE(screen->progressHUB()->isShowing());
  EXPECT_TRUE(dataRequests().empty());
  EXPECT_EQ(screen->dmActivity(), zone);

  // A row opens the player's page with the player and the zone.
  screen->didSelectRowAtIndexPath(*table, {0, 0});
  const auto page = playerPage();
  ASSERT_TRUE(page);
  // The page must hold the very player object of the list's first row, not an equal one.
  EXPECT_EQ(page->telecomUser(), screen->singerArray()[0]);
  EXPECT_EQ(page->activityID(), "72080");
}

// Both kinds of message are read from their request's URL. A vote carries the new total in its
// response and replaces the row's count. A gift adds the value stored for its id, whatever the
// response says. Another zone, player or gift id leaves the count alone.
TEST_F(ContestHomeTest, OtherScreensVotesAndGiftsRaiseTheRows) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  // The two URLs name the player differently: votes by activity_user_id, gifts by the entity's
  // user_id. The rows must be matched accordingly.
  const auto player = screen->singerArray()[2];
  const std::string zone = screen->dmActivity()->activity_id;
  const std::string api = "https://api.example/20001";
  // Gift 7301 is worth 5 votes and 7309 none, while 7777 is deliberately not entered, to cover a
  // gift without a known value.
  CampusSingleton::sharedInstance()->activitySGiftDic().set("7301", Value(5));
  CampusSingleton::sharedInstance()->activitySGiftDic().set("7309", Value(0));
  struct Case {
    int type;
    std::string url;
    int response;
    int expected;  // votes after, relative to before unless absolute
    bool absolute;
  };
  // The cases run in order on one player, so the counts build up: the vote sets 4321, the two
  // valid gifts raise it to 4326 and 4331, and the rest must leave it there.
  const std::vector<Case> cases = {
      {kTaskMsgCreditsAction270, api + "/campus/activity/0/" + zone + "/vote/" + player->activity_user_id + "?type=1",
       4321, 4321, true},
      {kTaskMsgCreditsAction270, api + "/campus/activity/0/72081/vote/" + player->activity_user_id + "?type=1", 9, 0,
       false},
      {kTaskMsgCreditsAction270, api + "/campus/activity/0/" + zone + "/vote/nobody?type=1", 9, 0, false},
      {kTaskMsgSendGiftWithCount,
       api + "/commodity/gift/7301/to/" + player->entity->user_id + "?credit=10&activity_id=" + zone + "&count_type=1",
       0, 5, false},
      // The zone as the query's last item counts the same.
      {kTaskMsgSendGiftWithCount, api + "/commodity/gift/7301/to/" + player->entity->user_id + "?credit=10&activity_id=" + zone,
       0, 5, false},
      {kTaskMsgSendGiftWithCount,
       api + "/commodity/gift/7301/to/" + player->entity->user_id + "?credit=10&activity_id=72081&count_type=1", 0, 0,
       false},
      {kTaskMsgSendGiftWithCount, api + "/commodity/gift/7309/to/" + player->entity->user_id + "?activity_id=" + zone, 0,
       0, false},
      {kTaskMsgSendGiftWithCount, api + "/commodity/gift/7777/to/" + player->entity->user_id + "?activity_id=" + zone, 0,
       0, false},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, because earlier cases have already changed the player.
    const int before = player->vote_count;
    const std::size_t seenBefore = watch->of(c.type).size();
    Global::sendMessageToControllers(
        c.type, 0, Value::dictionary({{"VxUploadModule_url", Value(c.url)}, {"response", Value(c.response)}}));
    settle(0.2);
    EXPECT_EQ(player->vote_count, c.absolute ? c.expected : before + c.expected) << c.url;
    // The watcher must see one more message of this type: the home may use a broadcast but must
    // not claim it, or later receivers would miss it.
    EXPECT_EQ(watch->of(c.type).size(), seenBefore + 1) << "left unclaimed: " << c.url;
  }
}

// Replies are injected as messages, without a server request. The opened home already has rows, so
// an empty reply must also clear them before the invitation can appear.
TEST_F(ContestHomeTest, AnEmptyOpenZoneInvitesToSignUpInItsLevelsWord) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  auto zoneReply = [](int state, int level, Value users) {
    return Value::dictionary({{"telecomUsers", Value::dictionary({{"activity_id", "72099"}, {"area_name", "某赛区"},
                                                                  {"state", state}, {"level", level}, {"all", true},
                                                                  {"users", users}})}});
  };
  // Tells three situations apart: "" when the footer is missing or has another tag, the text when
  // there is a label, and "?" when the sign-up footer has none, so that a broken footer cannot
  // pass for an absent one.
  auto footerTip = [&]() -> std::string {
    ui::View* footer = screen->loadMoreTableView()->tableFooterView();
    if (!footer || footer->tag() != Home::kSignUpFooterTag) return "";
    for (const auto& v : footer->subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) return label->text();
    return "?";
  };
  struct Case {
    int state;
    int level;
    std::string word;  // "" when no invitation shows
  };
  // State 9 still invites, although the same state hides the sign-up button in the header: the
  // invitation follows bit 1 alone. State 2 lacks that bit, and coming after three invitations it
  // also proves that an old one is removed.
  const std::vector<Case> cases = {{1, 4, "国"}, {1, 7, "世界"}, {9, 1, "校"}, {2, 3, ""}};
  for (const Case& c : cases) {
    Global::sendMessageToControllers(kTaskMsgContestData, 0, zoneReply(c.state, c.level, Value::array()));
    settle(0.2);
    const std::string tip = footerTip();
    if (c.word.empty()) {
      EXPECT_EQ(tip, "") << c.state;
    } else {
      // The level supplies the word after "全": 4 gives "全国", 7 "全世界" and 1 "全校".
      EXPECT_EQ(tip, "暂无活动，赶紧报名参加吧\n你将会是全" + c.word + "第一个报名参赛的哦") << c.level;
    }
  }
  // Brings the invitation back first, since the last case left none for the player to take away.
  Global::sendMessageToControllers(kTaskMsgContestData, 0, zoneReply(1, 4, Value::array()));
  Global::sendMessageToControllers(
      kTaskMsgContestData, 0,
      zoneReply(1, 4, Value::array({Value::dictionary({{"activity_user_id", "1"}, {"entity", Value::dictionary({{"id", "5"}})}})})));
  settle(0.2);
  EXPECT_EQ(footerTip(), "") << "players take the invitation away";
  // Exactly one row: the reply replaces the list and leaves nothing of the rows loaded at the
  // opening.
  EXPECT_EQ(screen->singerArray().size(), 1u);
}

TEST_F(ContestHomeTest, TheHeadersSearchSendsTheNameOnceAndPutsTheBarBack) {
  logIn("20001");
  auto screen = openHome();
  ASSERT_TRUE(screen);
  auto header = screen->singerMainLogoView();
  auto bar = header->searchBar();
  // A copy of the frame, taken before the tap, because the bar itself is moved into the search
  // view and back.
  const gfx::Rect home = bar->frame();
  const auto& siblings = header->subviews();
  // The place among the siblings decides what the bar is drawn over, so its return must restore
  // this as well as the frame.
  const auto index = std::find(siblings.begin(), siblings.end(), bar) - siblings.begin();
  EXPECT_EQ(bar->placeholder(), SingerMainLogoViewEx::paddedPlaceholder(Home::kSearchPlaceholder));
  EXPECT_EQ(bar->backgroundView()->alpha(), 0);

  tap(*bar);
  auto search = screen->searchController();
  ASSERT_TRUE(waitFor([&] { return search->isSearching() && bar->superview() == search->view().get(); }));
  // The bar changes parent before it has come to rest, so the exact frame is compared after a
  // further pause.
  settle(0.6);
  EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, 320, 44));
  EXPECT_EQ(bar->backgroundView()->alpha(), 1);

  // The toast is a shared instance. Text left from earlier would satisfy the wait for the
  // empty-result message at once.
  TabrinToast::instance()->msgLabel().setText("");
  struct Case {
    std::string text;
    std::string target;  // "" when nothing is sent
    std::size_t found;
  };
  // The order matters: the second case repeats the first text and must send nothing, even though
  // the first search found nobody. The third drops the space and so counts as a new name. In the
  // target the space is written as "+" and the characters as UTF-8 escapes.
  const std::vector<Case> cases = {
      {"张 三", "/20001/telecom/activity/search?name=%E5%BC%A0+%E4%B8%89&type=208", 0},
      {"张 三", "", 0},
      {"张三", "/20001/telecom/activity/search?name=%E5%BC%A0%E4%B8%89&type=208", 1},
  };
  for (const Case& c : cases) {
    core.server().clearRequests();
    bar->setText(c.text);
    search->searchBarSearchButtonClicked(*bar);
    // The pause comes before counting, so that the repeated search has time to send a request if
    // it wrongly would.
    settle(1.0);
    const auto asked = requestsTo("/20001/telecom/activity/search");
    if (c.target.empty()) {
      EXPECT_TRUE(asked.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(asked.size(), 1u) << c.text;
    EXPECT_EQ(asSent(asked[0]), c.target);
    ASSERT_TRUE(waitFor([&] {
      // A hit is awaited as at least the expected number of rows, a miss as the toast's text,
      // since an empty list alone would not show that the reply has arrived.
      return c.found ? search->singerArray().size() >= c.found : TabrinToast::instance()->msgLabel().text() == TelecomUserSearchController::kEmptyToast;
    })) << c.text;
  }
  EXPECT_TRUE(search->isAll());
  EXPECT_TRUE(search->loadMoreView()->noMoreData());

  // A found player opens the page with the player's own zone and its zone button.
  auto resultsTable = search->searchDisplayController()->searchResultsTableView();
  ASSERT_TRUE(resultsTable);
  search->didSelectRowAtIndexPath(*resultsTable, {0, 0});
  const auto page = playerPage();
  ASSERT_TRUE(page);
  // The zone comes from the found player, not from the home, because a search can return someone
  // from another zone.
  EXPECT_EQ(page->activityID(), search->singerArray()[0]->activity_id);
  EXPECT_TRUE(page->showRegion());
  // Popped without animation, so that the search is in front again before it is closed.
  homePage()->navigationController()->popViewControllerAnimated(false);
  settle();

  // Closing must undo all that the tap changed: parent, frame, position among the siblings and the
  // background's alpha of 0.
  search->searchDisplayController()->setActive(false);
  ASSERT_TRUE(waitFor([&] { return !search->isSearching(); }));
  EXPECT_EQ(bar->superview(), header.get());
  EXPECT_EQ(bar->frame(), home);
  EXPECT_EQ(std::find(siblings.begin(), siblings.end(), bar) - siblings.begin(), index);
  EXPECT_EQ(bar->backgroundView()->alpha(), 0);
  EXPECT_TRUE(search->searchText().empty()) << "the same text can be searched again";
}

}  // namespace
}  // namespace contest_home_test
