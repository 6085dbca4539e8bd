// The theater home: its cards (lengths, covers, programme lines), the video tiles and the banner
// pager on their own; then the home opened from the home grid's "微电影" against the test server:
// the tabs of a guest and of a user, both lists asked for at once and filled from the store,
// a row opening its channel page, a refresh with an empty list, a footer that never stays
// loading, and the placeholder tile lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/PageControl.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/AppComponent/AppComponentManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Common/Views/TabrinRadioGroup.h"
#include "UI/Theater/Controllers/ChanelViewController.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Controllers/HistoryPlayController.h"
#include "UI/Theater/Controllers/HotChanelController.h"
#include "UI/Theater/Controllers/LiveNoticeController.h"
#include "UI/Theater/Controllers/MyConcernedChannelController.h"
#include "UI/Theater/Controllers/TheaterMainController.h"
#include "UI/Theater/Views/CommonVideoCell.h"
#include "UI/Theater/Views/SingleMovieView.h"
#include "UI/Theater/Views/TheaterChanelCell.h"
#include "UI/Theater/Views/TheaterHeadView.h"
#include "UI/Theater/Views/TheaterLiveCell.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/TheaterHomeSupport.h"

namespace theater_home_test {
namespace {

using base::Value;
namespace support = theater_home_support;

// The description is derived from the name, so "晚会" gives "晚会的简介" and a card's summary can be
// checked without one more argument. The duration is a string of milliseconds, the form
// programTimeText takes.
std::shared_ptr<DMVideo> video(const std::string& name, const std::string& cover, const std::string& duration) {
  auto v = base::make<DMVideo>();
  v->name = name;
  v->cover = cover;
  v->duration = duration;
  v->descrip = name + "的简介";
  return v;
}

// The start is a string of milliseconds, or a mere filler such as "1" where the test checks no
// time. The video may be null: the channel card's test uses that for a programme without one.
std::shared_ptr<DMSchedule> schedule(const std::string& start, std::shared_ptr<DMVideo> v) {
  auto s = base::make<DMSchedule>();
  s->start_time = start;
  s->video = std::move(v);
  return s;
}

// Reads the text as local time, so the channel card has to show the same hour and minute in
// whatever zone the machine runs: "2024-03-01 08:05:00" must come out as 08:05. The parsed result
// is dereferenced without a check, so the text must be a date the formatter accepts.
std::string localMs(const char* text) {
  return std::to_string(*base::DateFormatter::millisecondsFromLocalString(text));
}

// ---- cards, tiles, pager --------------------------------------------------------------------

class Screen : public controls_test::RecordingScreen {};

class TheaterCardsTest : public controls_test::ControlsTest {};

TEST_F(TheaterCardsTest, LengthTextsShowMinutesAndSecondsOrFromAnHourOnHoursAndMinutes) {
  // Parts of a second and, from an hour on, the seconds are cut off, not rounded: 59999 ms is 59
  // seconds, and 3909000 ms is 1 hour, 5 minutes and 9 seconds, shown as 1小时05分. The pairs
  // 59999/60000 and 3599999/3600000 lie on either side of a change of minute or of form. Empty and
  // negative input count as zero.
  const struct {
    const char* ms;
    const char* text;
  } cases[] = {
      {"0", "00分00秒"},         {"999", "00分00秒"},       {"59999", "00分59秒"},
      {"60000", "01分00秒"},     {"3599999", "59分59秒"},   {"3600000", "1小时00分"},
      {"3909000", "1小时05分"},   {"5400000", "1小时30分"},  {"36000000", "10小时00分"},
      {"", "00分00秒"},          {"-5000", "00分00秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(TheaterLiveCell::programTimeText(c.ms), c.text) << c.ms;
  // Each length fits the hot card's label (70 points) in the label's own type, so no card shows
  // its length in smaller type than the next.
  gfx::ScopedTextMeasurer real(nullptr);
  auto cell = base::make<TheaterLiveCell>();
  cell->setFrame(gfx::Rect(0, 0, 310, TheaterLiveCell::cellHeight()));
  ASSERT_TRUE(cell->programTimeLong());
  const gfx::Font font = cell->programTimeLong()->font();
  const double room = cell->programTimeLong()->frame().width();
  // The samples give 59分59秒, 1小时30分 and 9小时59分. The last is one millisecond short of ten hours, so
  // lengths with a two-digit hour are not measured here.
  for (const char* ms : {"3599999", "5400000", "35999999"}) {
    const std::string text = TheaterLiveCell::programTimeText(ms);
    EXPECT_LE(gfx::TextMeasurer::current().sizeOfText(text, font).width, room) << text;
  }
}

TEST_F(TheaterCardsTest, HotCardShowsItsFirstProgrammeAndTheChannelCoverWhenTheVideoHasNone) {
  auto cell = base::make<TheaterLiveCell>();
  cell->setFrame(gfx::Rect(0, 0, 310, TheaterLiveCell::cellHeight()));
  cell->layoutIfNeeded();
  EXPECT_EQ(105, TheaterLiveCell::cellHeight());
  EXPECT_EQ(gfx::Rect(0, 0, 310, 100), cell->contentView().frame()) << "5 points of the row stay uncovered";

  auto channel = base::make<DMChannel>();
  channel->cover = "/files/c1.jpg";
  channel->member_count = 12;
  // The first video's cover is two spaces, not an empty string, so the card has to look past
  // whitespace before it falls back to the channel's cover. The second programme has a usable
  // cover and another name, which would show up here if the card took anything but the first
  // entry.
  channel->schedule_list = {schedule("1", video("晚会", "  ", "3909000")), schedule("2", video("第二", "/files/f2.jpg", "1"))};
  cell->updateWithData(channel, 0);
  EXPECT_EQ("/files/c1.jpg", cell->coverPath()) << "a blank video cover";
  EXPECT_EQ("晚会", cell->liveNameLab()->text());
  EXPECT_EQ("12", cell->liveUserCount()->text());
  EXPECT_EQ("1小时05分", cell->programTimeLong()->text());
  EXPECT_EQ("晚会的简介", cell->programSummary()->text());

  channel->schedule_list[0]->video->cover = "/files/f1.jpg";
  cell->updateWithData(channel, 3);
  EXPECT_EQ("/files/f1.jpg", cell->coverPath()) << "the video's own cover wins";

  // With no programme the texts must be reset, not left: the same card showed 晚会 and 1小时05分
  // before. The cover falls back to the channel's, and the length reads like that of zero
  // milliseconds.
  channel->schedule_list.clear();
  cell->updateWithData(channel, 0);
  EXPECT_EQ("/files/c1.jpg", cell->coverPath());
  EXPECT_EQ("", cell->liveNameLab()->text());
  EXPECT_EQ("00分00秒", cell->programTimeLong()->text());
}

TEST_F(TheaterCardsTest, ChannelCardShowsAtMostTwoLinesAndNeverATimeAlone) {
  auto cell = base::make<TheaterChanelCell>();
  cell->setFrame(gfx::Rect(0, 0, 310, TheaterChanelCell::cellHeight()));
  cell->layoutIfNeeded();
  EXPECT_EQ(gfx::Rect(0, 0, 310, 80), cell->contentView().frame());
  auto channel = base::make<DMChannel>();
  channel->channel_name = "电影社";
  // Three programmes for two lines: 夜场 must not take the place of either. The start times go
  // through localMs because the card turns them back into local hours and minutes.
  channel->schedule_list = {schedule(localMs("2024-03-01 08:05:00"), video("早场", "", "0")),
                            schedule(localMs("2024-03-01 20:30:00"), video("晚场", "", "0")),
                            schedule(localMs("2024-03-01 22:00:00"), video("夜场", "", "0"))};
  cell->updateChannelWithData(channel, 0);
  EXPECT_EQ("电影社", cell->channelNameLab()->text());
  EXPECT_EQ("08:05  早场", cell->channel1()->text());
  EXPECT_EQ("20:30  晚场", cell->channel2()->text());

  channel->schedule_list = {schedule(localMs("2024-03-01 09:00:00"), video("一场", "", "0"))};
  cell->updateChannelWithData(channel, 0);
  EXPECT_EQ("09:00  一场", cell->channel1()->text());
  EXPECT_EQ("", cell->channel2()->text()) << "a reused card drops its second line";

  // The programme has a start time but no video, so a line built from the time alone would read
  // "09:00". The expected text is empty, which also means that the 一场 line from the update before
  // is cleared.
  channel->schedule_list = {schedule(localMs("2024-03-01 09:00:00"), nullptr)};
  cell->updateChannelWithData(channel, 0);
  EXPECT_EQ("", cell->channel1()->text()) << "no video, no line";
  cell->updateChannelWithData(nullptr, 0);
  EXPECT_EQ("电影社", cell->channelNameLab()->text()) << "no channel leaves the card";
}

TEST_F(TheaterCardsTest, TilesShowOnePerRecordAndOnlyATapOffTheButtonsIsReported) {
  // The screen is not handed to the cell, yet the tap message turns up in its results. It
  // therefore has to exist before the first tap and live until the last check.
  auto screen = base::make<Screen>();
  auto cell = base::make<CommonVideoCell>();
  cell->setFrame(gfx::Rect(0, 0, 320, 170));
  window_->addSubview(cell);
  // Two tiles of 154 points with 12 between them fill the 320 points: the second starts at 154 +
  // 12 = 166 and ends at 320. The height of 162 is 8 less than the row's 170.
  cell->setChannelListWithData(Value::array({Value("0"), Value("1")}), gfx::Size(320, 170));
  const auto& tiles = cell->singleMovieView();
  EXPECT_EQ(gfx::Rect(0, 0, 154, 162), tiles[0]->frame());
  EXPECT_EQ(gfx::Rect(166, 0, 154, 162), tiles[1]->frame());
  EXPECT_FALSE(tiles[1]->isHidden());
  cell->setChannelListWithData(Value::array({Value("0")}), gfx::Size(320, 170));
  EXPECT_FALSE(tiles[0]->isHidden());
  EXPECT_TRUE(tiles[1]->isHidden()) << "a reused row of one record";

  SingleMovieView& tile = *tiles[0];
  tile.layoutIfNeeded();
  EXPECT_EQ("取消提醒", tile.noticeTitle()->text());
  EXPECT_EQ(gfx::Rect(58, 0, 96, 48), tile.cancelNoticeBtn()->frame());
  // The three controls have different types, so they are cast to their common base to fit one
  // list. Pending work is run after each tap, since a message posted late would otherwise miss the
  // check for an empty result list.
  for (ui::View* button : {static_cast<ui::View*>(tile.cancelNoticeBtn()), static_cast<ui::View*>(tile.uploadChannel()),
                           static_cast<ui::View*>(tile.uploaderAvatar())}) {
    driver_->tap(*button);
    env_.runUntilIdle();
  }
  EXPECT_TRUE(screen->results.empty()) << "taps on buttons are not the tile's";
  // Cell and tile both sit at the window's origin, so window point (20, 20) is the same point in
  // the tile. It lies left of the cancel button, which begins at x = 58. The message carries
  // result 0 and no argument, so a receiver can't tell from it which tile was tapped.
  driver_->tap(gfx::Point(20, 20));
  env_.runUntilIdle();
  ASSERT_EQ(1u, screen->results.size());
  EXPECT_EQ(kTaskMsgVideoTileTapped, screen->results[0].type);
  EXPECT_EQ(0, screen->results[0].result);
  EXPECT_TRUE(screen->results[0].arg.isNil());
  // The count must stay at the 1 left by the tap before. The same point is used again, so the
  // delete mode is the one difference between the two taps.
  tile.setReadyToDelete(true);
  driver_->tap(gfx::Point(20, 20));
  env_.runUntilIdle();
  EXPECT_EQ(1u, screen->results.size()) << "a tile in its delete mode ignores taps";
  cell->removeFromSuperview();
}

class Banners : public TheaterHeadViewDelegate {
 public:
  void turnToControllerWithIndex(int index) override { taps.push_back(index); }
  std::vector<int> taps;
};

TEST_F(TheaterCardsTest, BannerPagerReportsTheFirstFourPositionsAndFollowsItsIndicator) {
  auto pager = TheaterHeadView::create(gfx::Rect(0, 0, 320, 180));
  window_->addSubview(pager);
  auto banners = std::make_shared<Banners>();
  pager->setDelegate(banners);
  // 1280 is four pages of the 320-point width, laid out while there are no records yet. The 1600
  // further down is the same sum for five pages.
  EXPECT_EQ(1280, pager->headScroll()->contentSize().width) << "room for four before any data";
  EXPECT_EQ(4, pager->pageControl()->numberOfPages());
  pager->displayBoard(Value::array());
  EXPECT_TRUE(pager->pages().empty()) << "an empty list changes nothing";

  Value five = Value::array();
  for (int i = 0; i < 5; ++i) five.append(Value::dictionary({{"cover", "/files/c1.jpg"}}));
  pager->displayBoard(five);
  ASSERT_EQ(5u, pager->pages().size());
  EXPECT_EQ(1600, pager->headScroll()->contentSize().width);
  EXPECT_EQ(gfx::Rect(0, 0, 320, 150), pager->headScroll()->frame());
  // The tap handler is called directly with each page, so pages scrolled out of view are covered
  // too. Positions 0 to 3 are reported as they are and the fifth page as -1, so a delegate has to
  // expect an index that is no position.
  for (const auto& page : pager->pages()) pager->actionToHotFilm(*page);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3, -1}), banners->taps);

  // changePage follows the indicator: page 2 at 320 points a page gives an offset of 640. The
  // clock is moved on by a second first, so that a scroll still under way has ended before the
  // offset is read.
  pager->pageControl()->setCurrentPage(2);
  pager->changePage();
  env_.fastForwardBy(1.0);
  EXPECT_EQ(640, pager->headScroll()->contentOffset().x);
  // The way back: an offset of 960 is 960 / 320 = page 3. The offset is set from code, so the
  // deceleration callback is called by hand to stand for the end of a swipe.
  pager->headScroll()->setContentOffset(gfx::Point(960, 0));
  pager->scrollViewDidEndDecelerating(*pager->headScroll());
  EXPECT_EQ(3, pager->pageControl()->currentPage());

  pager->displayBoard(Value::array({Value::dictionary({{"cover", "/files/c2.jpg"}})}));
  EXPECT_EQ(1u, pager->pages().size());
  EXPECT_FALSE(pager->pageControl()->drawsDots()) << "one banner hides the indicator";
  pager->removeFromSuperview();
}

// ---- the home against the server ------------------------------------------------------------

class TheaterHomeTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    apptest::DemoAppTest::SetUp();
    routes.install(core.server());
  }
  void serveSampleLists() {
    routes.change([](auto& hot, auto& all, auto&) {
      // The channels are sent as 9002, 9001, 9003 with 5, 9 and 2 as their last argument, so a
      // list that kept the order of arrival would fail the check for 9001, 9002, 9003. This first
      // page is not the last one, and "b1" is the mark that the next request sends back as
      // "before".
      hot.first = support::listReply(
          Value::array({support::channel("9002", "校园音乐台", "/files/c2.jpg", "20003",
                                         Value::array({support::programme("h2", -600, 50, "毕业晚会", "/files/f2.jpg", "5400000")}), 5),
                        support::channel("9001", "电影社", "/files/c1.jpg", "20001",
                                         Value::array({support::programme("a1", 120, 90, "星空下的操场", "/files/f1.jpg", "754000")}), 9),
                        support::channel("9003", "新闻频道", "/files/f3.jpg", "20004",
                                         Value::array({support::programme("h3", 3600, 30, "校园快讯", "", "1800000")}), 2)}),
          false, "b1");
      // Sent as 9001, 9004, 9005 with times ending in 300, 500 and 100, so showing the latest
      // first puts 9004 on top. Channel 9001 is in both lists, here with two programmes and in the
      // hot list with one, so the store must keep the programmes of the two lists apart. 9005 has
      // no programme at all.
      all.first = support::listReply(
          Value::array({support::channel("9001", "电影社", "/files/c1.jpg", "20001",
                                         Value::array({support::programme("a1", 120, 90, "星空下的操场", "/files/f1.jpg", "754000"),
                                                       support::programme("a2", 6000, 60, "社团招新")}),
                                         9, "1700000000300"),
                        support::channel("9004", "体育频道", "/files/c2.jpg", "20005",
                                         Value::array({support::programme("a3", 300, 30, "篮球赛")}), 1, "1700000000500"),
                        support::channel("9005", "空频道", "/files/f2.jpg", "20002", Value::array(), 1, "1700000000100")}),
          true);
    });
  }
  std::shared_ptr<TheaterMainController> openHome() {
    AppComponentManager::launch(10);
    std::shared_ptr<TheaterMainController> home;
    // The predicate assigns as it polls, so home holds the screen found last, or null when the
    // wait runs out. The check is an EXPECT because ASSERT can't be used in a function that
    // returns a value; callers therefore test the pointer before they use it.
    EXPECT_TRUE(waitFor([&] { return (home = support::loadedHome()) != nullptr; }));
    settle();
    return home;
  }
  // The channel page on top of the home's navigation, or null.
  static std::shared_ptr<ChannelDetailController> pageOnTop(ui::ViewController& screen) {
    auto nav = screen.navigationController();
    return nav ? std::dynamic_pointer_cast<ChannelDetailController>(nav->topViewController()) : nullptr;
  }
  static std::vector<std::string> tabTitles(TheaterMainController& home) {
    std::vector<std::string> out;
    for (const auto& item : home.tabrinNavigationItem()->rightBarItems()) out.push_back(item->title());
    return out;
  }
  void selectTab(TheaterMainController& home, int index) {
    ASSERT_TRUE(support::selectTab(home, index));
    settle(1.0);
  }
  static std::vector<std::string> ids(const TheaterChannelListController& list) { return support::ids(list); }
  support::ListRoutes routes;
};

TEST_F(TheaterHomeTest, AGuestGetsTwoTabsAUserThreeAndBothListsAreAskedAtOnce) {
  auto home = openHome();
  ASSERT_TRUE(home);
  EXPECT_EQ((std::vector<std::string>{"热映", "频道"}), tabTitles(*home));
  EXPECT_FALSE(home->myTheaterController());
  EXPECT_EQ(home->hotController(), home->currentChildViewController()) << "the hot list shows first";
  // No tab has been touched yet, so the request for the second tab's list shows that it loads
  // without being shown. A guest's requests go out under user 0.
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/0/movie/channel/hot").empty() && !requestsTo("/0/movie/channel/all").empty(); }));
  const auto hot = requestsTo("/0/movie/channel/hot");
  ASSERT_EQ(1u, hot.size());
  EXPECT_EQ("1", hot[0].queryValue("after"));
  EXPECT_EQ("24", hot[0].queryValue("limit")) << "by popularity, one programme each";
  const auto all = requestsTo("/0/movie/channel/all");
  ASSERT_EQ(1u, all.size());
  EXPECT_EQ("1", all[0].queryValue("after"));
  EXPECT_EQ("24", all[0].queryValue("limit"));
  EXPECT_EQ("2", all[0].queryValue("schedule_limit")) << "by update time, at most two programmes";
  // The guest's home is popped and this test's reference to it dropped before the log-in, so that
  // what follows looks at a newly opened home with the user's tabs.
  home->navigationController()->popViewControllerAnimated(false);
  settle();
  home.reset();

  logIn("20001");
  auto mine = openHome();
  ASSERT_TRUE(mine);
  EXPECT_EQ((std::vector<std::string>{"热映", "频道", "我的"}), tabTitles(*mine));
  EXPECT_TRUE(mine->myTheaterController());
  EXPECT_TRUE(waitFor([&] { return !requestsTo("/20001/movie/channel/my").empty(); })) << "every tab asks at once";
}

TEST_F(TheaterHomeTest, ListsShowWhatTheStoreHoldsInItsOrderAndARowOpensItsChannel) {
  serveSampleLists();
  logIn("20001");
  auto home = openHome();
  ASSERT_TRUE(home);
  auto hot = home->hotController();
  auto all = home->channelController();
  ASSERT_TRUE(waitFor([&] { return hot->channels().size() == 3 && all->channels().size() == 3; }));
  settle(8.0);  // the login's notices slide away
  EXPECT_EQ((std::vector<std::string>{"9001", "9002", "9003"}), ids(*hot)) << "most popular first";
  EXPECT_EQ((std::vector<std::string>{"9004", "9001", "9005"}), ids(*all)) << "last updated first";
  for (const auto& c : hot->channels()) EXPECT_EQ(1u, c->schedule_list.size()) << c->channel_id;
  EXPECT_EQ(2u, all->channels()[1]->schedule_list.size());
  EXPECT_TRUE(all->channels()[2]->schedule_list.empty());
  EXPECT_EQ("b1", hot->beforeTime());
  EXPECT_TRUE(all->noMoreData()) << "a last first page";
  EXPECT_FALSE(hot->noMoreData());

  auto shot = controls_test::renderScreen("theater-home-hot");
  ASSERT_TRUE(shot);
  auto first = std::dynamic_pointer_cast<TheaterLiveCell>(
      hot->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ("星空下的操场", first->liveNameLab()->text());
  EXPECT_EQ("12分34秒", first->programTimeLong()->text());
  const gfx::Rect name = first->liveNameLab()->convertRectToView(first->liveNameLab()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*shot, name, 102, 102, 102, 40)) << "the programme's name";
  const gfx::Rect card = first->contentView().convertRectToView(first->contentView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::probe(*shot, card.maxX() - 4, card.maxY() - 4).near(230, 230, 230, 6)) << "the card's grey";

  selectTab(*home, 1);
  EXPECT_EQ(all, home->currentChildViewController());
  auto allShot = controls_test::renderScreen("theater-home-all");
  ASSERT_TRUE(allShot);
  auto row = std::dynamic_pointer_cast<TheaterChanelCell>(all->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(0, 1)));
  ASSERT_TRUE(row);
  EXPECT_EQ("电影社", row->channelNameLab()->text());
  EXPECT_NE(std::string::npos, row->channel2()->text().find("社团招新"));
  const gfx::Rect line = row->channel1()->convertRectToView(row->channel1()->bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*allShot, line, 120, 120, 120, 40)) << "the first programme line";

  ASSERT_TRUE(driver->tap(*row));
  ASSERT_TRUE(waitFor([&] { return pageOnTop(*home) != nullptr; }));
  auto page = pageOnTop(*home);
  ASSERT_TRUE(page->channel());
  EXPECT_EQ("9001", page->channel()->channel_id);
  EXPECT_EQ("g9001", page->channel()->group_id);
}

TEST_F(TheaterHomeTest, ARefreshWithAnEmptyListClearsThatKind) {
  serveSampleLists();
  logIn("20001");
  auto home = openHome();
  ASSERT_TRUE(home);
  auto hot = home->hotController();
  auto all = home->channelController();
  ASSERT_TRUE(waitFor([&] { return hot->channels().size() == 3 && all->channels().size() == 3; }));
  // Just the hot list's first page is changed, so a loss in the other list would mean that the
  // store cleared too much. The header's trigger is called by hand in place of a pull.
  routes.change([](auto& hotKind, auto&, auto&) { hotKind.first = support::listReply(Value::array(), true); });
  hot->egoRefreshTableHeaderDidTriggerRefresh(*hot->refreshHeaderView());
  EXPECT_TRUE(hot->reloading());
  ASSERT_TRUE(waitFor([&] { return hot->channels().empty(); }));
  settle();
  EXPECT_FALSE(hot->reloading()) << "the header's loading ended";
  EXPECT_TRUE(hot->noMoreData());
  EXPECT_EQ(3u, all->channels().size()) << "the other kind stays";

  routes.change([](auto&, auto& allKind, auto&) { allKind.first = support::listReply(Value::array(), true); });
  all->requestLatestData();
  ASSERT_TRUE(waitFor([&] { return all->channels().empty(); }));
}

TEST_F(TheaterHomeTest, TheFooterNeverStaysLoading) {
  serveSampleLists();
  // The next page answers with the bare value "9" where a page of channels is expected, and the
  // list has to take that as a failure.
  routes.change([](auto& hot, auto&, auto&) { hot.more = {Value("9")}; });
  logIn("20001");
  auto home = openHome();
  ASSERT_TRUE(home);
  auto hot = home->hotController();
  ASSERT_TRUE(waitFor([&] { return hot->channels().size() == 3; }));
  auto* footer = hot->footer();
  ASSERT_NE(nullptr, footer);

  hot->loadMoreTableFooterDidTriggerLoadMore(*footer);
  // The flag is read straight after the trigger, before the reply can clear it. Without this check
  // the wait below would also pass if no loading had begun.
  EXPECT_TRUE(hot->pullTableIsLoadingMore());
  ASSERT_TRUE(waitFor([&] { return !hot->pullTableIsLoadingMore(); })) << "a failed next page";
  EXPECT_FALSE(footer->isLoading());
  const auto asked = requestsTo("/20001/movie/channel/hot");
  ASSERT_EQ(2u, asked.size());
  EXPECT_EQ("b1", asked[1].queryValue("before"));
  EXPECT_EQ(3u, hot->channels().size()) << "a failure changes nothing";

  // The all list's last page came first: asking on ends the footer at once, still with no more.
  selectTab(*home, 1);
  auto all = home->channelController();
  ASSERT_TRUE(waitFor([&] { return all->channels().size() == 3; }));
  all->loadMoreTableFooterDidTriggerLoadMore(*all->footer());
  ASSERT_TRUE(waitFor([&] { return !all->pullTableIsLoadingMore(); }));
  settle();
  EXPECT_FALSE(all->footer()->isLoading());
  EXPECT_TRUE(all->footer()->noMoreData());
  EXPECT_EQ(3u, all->channels().size());
}

TEST_F(TheaterHomeTest, PlaceholderTileListsOpenAChannelPageWithoutAChannel) {
  // The history and notice lists are held as MyConcernedChannelController, of which they are
  // kinds, so one loop covers all three. They differ here in title and number of rows.
  const struct {
    std::shared_ptr<MyConcernedChannelController> list;
    const char* title;
    std::size_t rows;
  } lists[] = {{base::make<MyConcernedChannelController>(), "我关注的频道", 10},
               {base::make<HistoryPlayController>(), "播放历史", 6},
               {base::make<LiveNoticeController>(), "直播提醒", 3}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.title);
    app.navigation()->pushViewController(l.list, false);
    settle();
    EXPECT_EQ(l.title, l.list->tabrinNavigationItem()->title());
    auto table = l.list->loadMoreTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(l.rows, table->numberOfRowsInSection(0));
    auto cell = std::dynamic_pointer_cast<CommonVideoCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->singleMovieView()[1]->isHidden()) << "two tiles a row";

    l.list->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
    settle();
    EXPECT_FALSE(table->loadMoreFooter()->isLoading()) << "nothing to fetch";

    ASSERT_TRUE(driver->tap(*cell->singleMovieView()[0]->videoCover()));
    ASSERT_TRUE(waitFor([&] { return pageOnTop(*l.list) != nullptr; }));
    EXPECT_FALSE(pageOnTop(*l.list)->channel());
    // One pop has to bring the list back; had the tap pushed two pages, one of them would still be
    // on top. The second pop takes the list itself off, so the next round starts from the same
    // stack.
    app.navigation()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(l.list, app.navigation()->topViewController()) << "one page per tap";
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

}  // namespace
}  // namespace theater_home_test
