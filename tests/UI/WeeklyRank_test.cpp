// The weekly popularity screen opened by class name: the requests of its two boards (all schools
// once, own school on every appearance, a guest as "0"), the results each board claims, the
// header's places and the photo wall's offset by ranking size, the wall's slots and paging, the
// school-mate count, the list behind "查看排名" with its rows and its load-more that only ends,
// and PNGs of the board and the list with pixel probes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ScrollView.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMRank.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Rank/Controllers/AllRankController.h"
#include "UI/Rank/Controllers/OwnSchoolRankController.h"
#include "UI/Rank/Controllers/RankContainerController.h"
#include "UI/Rank/Controllers/RankListController.h"
#include "UI/Rank/Views/RankListCell.h"
#include "UI/Rank/Views/RankPhotoWall.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"
#include "tests/support/SecretScan.h"

namespace weekly_rank_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

// The index drives every field, so a test can trace a value back to its entry: i = 1 gives id
// "30001" and praise 99, i = 30 gives "30030" and 70. Praise is a number here, while the id is a
// string.
Value rankUser(int i) {
  return Value::dictionary({{"id", Value(std::to_string(30000 + i))},
                            {"name", Value("同学" + std::to_string(i))},
                            {"avatar", Value("/avatar/" + std::to_string(i) + ".jpg")},
                            {"school_name", Value("演示大学" + std::to_string(i))},
                            {"praiseNum", Value(100 - i)}});
}

// Counts from one, so the first entry is user 30001. A count of 0 still yields a users array, only
// empty, which differs from a reply that has no ranking at all.
Value ranking(int count) {
  Value users = Value::array();
  for (int i = 1; i <= count; ++i) users.append(rankUser(i));
  return Value::dictionary({{"userranks", Value::dictionary({{"users", users}})}});
}

// A wall page of `count` users whose ids start at `first`; a cursor when `before` is not empty.
Value wallPage(int first, int count, const std::string& before = "") {
  // The list sits two levels deep, under photos inside photos, with the cursor beside the inner
  // list.
  Value photos = Value::array();
  for (int i = 0; i < count; ++i) {
    photos.append(Value::dictionary({{"id", Value(std::to_string(first + i))}, {"name", Value("墙" + std::to_string(i))}}));
  }
  Value inner = Value::dictionary({{"photos", photos}});
  // Without a cursor the key is left out rather than sent as an empty string; the paging tests use
  // this as the reply of a last page.
  if (!before.empty()) inner.set("before", Value(before));
  return Value::dictionary({{"photos", inner}});
}

// Runs the screen against a recording bus instead of a server: requests are read back from bus_,
// and replies are handed to a board by calling its handleMessage. Log in first, then open(), then
// use all() and own().
class WeeklyRankTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Released before logging in, so the session starts from a new instance and not from what an
    // earlier test stored.
    CampusSingleton::releaseInstance();
    logIn("20001");
    Global::registerMessageHandle(bus_);
    // The toast is a shared instance whose text outlives a test; clearing it keeps an old message
    // from being read as a new one.
    TabrinToast::instance()->msgLabel().setText("");
  }
  void TearDown() override {
    // The screen is let go while the framework set up by the base class still stands.
    container_.reset();
    FrameworkTest::TearDown();
  }
  // The school group 1001 set here is the one that appears in the own-school request paths. An
  // empty mates string stands for a count that is not known.
  void logIn(const std::string& userId, const std::string& mates = "") {
    auto account = base::make<DMAccount>();
    account->userID = userId;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    auto student = base::make<DMStudent>();
    student->user_id = userId;
    student->school_group_id = "1001";
    student->shoolMateCount = mates;
    CampusSingleton::sharedInstance()->setStudent(Value(std::static_pointer_cast<base::Object>(student)));
  }
  // Fatal assertions need a function returning void, so the new screen is left in container_
  // instead of being returned.
  void open() {
    const base::Class* cls = base::Class::named("RankContainerController");
    ASSERT_TRUE(cls);
    container_ = std::dynamic_pointer_cast<RankContainerController>(cls->createInstance());
    ASSERT_TRUE(container_);
    show(container_);
  }
  // Both accessors dereference container_, so they may be called only after open() has succeeded.
  AllRankController& all() { return *container_->allRankController(); }
  OwnSchoolRankController& own() { return *container_->ownSchoolRankController(); }
  // Index 0 is the all-schools board and 1 the own-school board. The item is passed straight to
  // the screen's handler, without a simulated touch, and settle() lets the switch finish before
  // the caller checks anything.
  void selectTab(std::size_t index) {
    auto tab = std::dynamic_pointer_cast<TabrinBarNavChildItem>(container_->tabrinNavigationItem()->rightBarItems()[index]);
    ASSERT_TRUE(tab);
    container_->handleTabrinBarNavChildItem(*tab);
    settle();
  }
  // Collects the payloads recorded for one message type as strings; for the ranking and wall
  // messages the payload is the request URL.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const Value& v : bus_->of(type)) out.push_back(v.stringValue());
    return out;
  }
  static std::string toast() { return TabrinToast::instance()->msgLabel().text(); }
  // Slots are found by tag, numbered upward from the first slot's tag. The result is null when no
  // view has that tag or the view is not an avatar button.
  static TabrinAvatarButton* slot(BaseRankController& board, int i) {
    return dynamic_cast<TabrinAvatarButton*>(board.view()->viewWithTag(rank_photo_wall::kFirstSlotTag + i));
  }
  // A missing slot and a slot without a user both give "", so a wrong wall shows up as a failed
  // comparison and not as a null dereference.
  static std::string slotUser(BaseRankController& board, int i) {
    auto* s = slot(board, i);
    return s && s->user() ? s->user()->user_id : "";
  }

  // The test framework builds a new fixture for each test, so recording starts empty every time.
  std::shared_ptr<controls_test::RecordingBus> bus_ = base::make<controls_test::RecordingBus>();
  std::shared_ptr<RankContainerController> container_;
};

TEST_F(WeeklyRankTest, AllSchoolsAskOnceAndOwnSchoolOnEveryAppearance) {
  open();
  EXPECT_EQ(urls(kTaskMsgWeeklyRankAll), std::vector<std::string>{ApiURL::user("/campus/rank?after=1&limit=30")});
  EXPECT_EQ(urls(kTaskMsgPhotoWallAll),
            std::vector<std::string>{ApiURL::user("/campus/myspace/photo_wall?after=1&limit=12")});
  // Checked before any tab is selected, since the first selectTab(1) already sends the own-school
  // requests.
  EXPECT_TRUE(urls(kTaskMsgWeeklyRankSchool).empty()) << "the own-school board waits for its tab";
  ASSERT_EQ(container_->tabrinNavigationItem()->rightBarItems().size(), 2u);
  EXPECT_EQ(container_->tabrinNavigationItem()->title(), "");

  // Going back to tab 0 at the end of a round makes the next selection a new appearance. After
  // round n exactly n ranking and n wall requests must have been sent, so a skipped or doubled
  // request fails in the round where it happens.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    selectTab(1);
    EXPECT_EQ(urls(kTaskMsgWeeklyRankSchool).size(), static_cast<std::size_t>(round));
    EXPECT_EQ(urls(kTaskMsgPhotoWallSchool).size(), static_cast<std::size_t>(round));
    selectTab(0);
  }
  EXPECT_EQ(urls(kTaskMsgWeeklyRankSchool).back(), ApiURL::user("/campus/rank/1001?after=1&limit=30"));
  EXPECT_EQ(urls(kTaskMsgPhotoWallSchool).back(), ApiURL::user("/campus/myspace/1001/photo_wall?after=1&limit=12"));
  EXPECT_EQ(urls(kTaskMsgWeeklyRankAll).size(), 1u) << "switching tabs never refreshes all schools";
  EXPECT_EQ(urls(kTaskMsgPhotoWallAll).size(), 1u);
}

TEST_F(WeeklyRankTest, AGuestAsksAsZero) {
  // Drops the account and student that SetUp logged in; the empty account put in their place is
  // what makes this user a guest.
  CampusSingleton::releaseInstance();
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({}));
  Global::registerMessageHandle(bus_);
  open();
  ASSERT_EQ(urls(kTaskMsgWeeklyRankAll).size(), 1u);
  // Searches for the path only, so the check does not depend on what comes before it. The user
  // segment must be 0.
  EXPECT_NE(urls(kTaskMsgWeeklyRankAll)[0].find("/0/campus/rank?after=1&limit=30"), std::string::npos)
      << urls(kTaskMsgWeeklyRankAll)[0];
}

TEST_F(WeeklyRankTest, EachBoardClaimsItsRankingAndToastsOnlyTheAllSchoolsFailure) {
  open();
  selectTab(1);
  // The claimed column is the return value of handleMessage. False does not mean ignored: a wall
  // reply returns false, yet it does fill the wall.
  struct Case {
    const char* what;
    bool allBoard;
    int type;
    int result;
    bool claimed;
    const char* toast;
  } cases[] = {
      {"all ranking", true, kTaskMsgWeeklyRankAll, 0, true, ""},
      {"all ranking failed", true, kTaskMsgWeeklyRankAll, 1, false, "数据请求失败"},
      {"all wall", true, kTaskMsgPhotoWallAll, 0, false, ""},
      {"own ranking on the all board", true, kTaskMsgWeeklyRankSchool, 0, false, ""},
      {"own ranking", false, kTaskMsgWeeklyRankSchool, 0, true, ""},
      {"own ranking failed", false, kTaskMsgWeeklyRankSchool, 1, false, ""},
      {"own wall", false, kTaskMsgPhotoWallSchool, 0, false, ""},
      {"all ranking on the own board", false, kTaskMsgWeeklyRankAll, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case; otherwise the failure toast of the second case would still be there
    // when the third expects none.
    TabrinToast::instance()->msgLabel().setText("");
    // One arm is cast to the base class because the two boards are different types and the
    // conditional needs a common one.
    BaseRankController& board = c.allBoard ? static_cast<BaseRankController&>(all()) : own();
    // The reply's shape follows the message type, not the board, so the crossed cases offer a
    // board a well-formed ranking that belongs to the other one.
    const Value reply = c.type == kTaskMsgPhotoWallAll || c.type == kTaskMsgPhotoWallSchool ? wallPage(1, 2) : ranking(3);
    EXPECT_EQ(board.handleMessage(c.type, c.result, reply), c.claimed);
    settle();
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(WeeklyRankTest, TheHeaderShowsAsManyPlacesAsEntriesAndTheWallFollows) {
  open();
  struct Case {
    int entries;
    double top;      // header
    double second;   // "NO.2", bar 2 and its separator
    double third;    // "NO.3", bar 3, the list icon and button
    double wallY;
  } cases[] = {{0, 0, 0, 0, 0}, {1, 1, 0, 0, 125}, {2, 1, 1, 0, 224}, {3, 1, 1, 1, 303}, {30, 1, 1, 1, 303},
               {1, 1, 0, 0, 125}};
  // The cases run in order on one board, so each also tests the change from the one before. The
  // last goes from 30 entries back to 1, which must hide places two and three again and move the
  // wall up from 303 to 125.
  AllRankController& board = all();
  EXPECT_DOUBLE_EQ(board.photoView()->frame().minY(), 400) << "before the first ranking";
  // Taken before any ranking arrives and reused for each case: the wall may move but must keep its
  // height.
  const double wallHeight = board.photoView()->frame().height();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    ASSERT_TRUE(board.handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(c.entries)));
    EXPECT_EQ(board.rankArr().size(), static_cast<std::size_t>(c.entries));
    EXPECT_DOUBLE_EQ(board.topView()->alpha(), c.top);
    // The casts give views of different classes one pointer type, which the braced list needs.
    for (ui::View* v : {static_cast<ui::View*>(board.no2()), static_cast<ui::View*>(board.placeBar(2)),
                        static_cast<ui::View*>(board.dashLine2())}) {
      EXPECT_DOUBLE_EQ(v->alpha(), c.second);
    }
    for (ui::View* v : {static_cast<ui::View*>(board.no3()), static_cast<ui::View*>(board.placeBar(3)),
                        static_cast<ui::View*>(board.priseview()), static_cast<ui::View*>(board.rankBtn())}) {
      EXPECT_DOUBLE_EQ(v->alpha(), c.third);
    }
    EXPECT_DOUBLE_EQ(board.photoView()->frame().minY(), c.wallY);
    // The scrollable height ends at the bottom of the wall, so it has to follow whenever the wall
    // moves.
    EXPECT_DOUBLE_EQ(board.bgScrollView()->contentSize().height, c.wallY + wallHeight);
  }
  // The latest list fills the places: names and "赞 %@".
  ASSERT_TRUE(board.handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(3)));
  // Place 1 should read "赞 99", belong to user 30001 and have a bar tagged 101; place 3 gives 97,
  // 30003 and 103.
  for (int place = 1; place <= 3; ++place) {
    SCOPED_TRACE(place);
    EXPECT_EQ(board.placePraise(place)->text(), "赞 " + std::to_string(100 - place));
    ASSERT_TRUE(board.placeAvatar(place)->user());
    EXPECT_EQ(board.placeAvatar(place)->user()->user_id, std::to_string(30000 + place));
    // Compares the user objects themselves, not their ids: the name and the avatar of a place must
    // share one.
    EXPECT_EQ(board.placeName(place)->user(), board.placeAvatar(place)->user());
    EXPECT_EQ(board.placeBar(place)->tag(), 100 + place);
  }
  // A reply without a ranking counts as an empty one.
  ASSERT_TRUE(board.handleMessage(kTaskMsgWeeklyRankAll, 0, Value::dictionary({})));
  // The same outcome as the zero-entry case above: header hidden, wall at the top.
  EXPECT_DOUBLE_EQ(board.topView()->alpha(), 0);
  EXPECT_DOUBLE_EQ(board.photoView()->frame().minY(), 0);
}

TEST_F(WeeklyRankTest, TheDateBadgeIsTheDevicesDate) {
  // Set before open(), as nothing else runs between opening and reading the badge. Noon keeps the
  // day at the 16th for zone offsets from -12 up to just under +12 hours.
  base::Clock::setVirtualWallTime(1702728000);  // 16 December 2023, noon UTC
  open();
  EXPECT_EQ(all().monthLabel()->text(), "12月");
  EXPECT_EQ(all().dayLabel()->text(), "16");
}

TEST_F(WeeklyRankTest, AWallReplyFillsOnlyTheSlotsItReaches) {
  open();
  AllRankController& board = all();
  // Fourteen entries for twelve slots: users 41000 to 41011 are placed, and 41012 and 41013 are
  // dropped.
  board.handleMessage(kTaskMsgPhotoWallAll, 0, wallPage(41000, 14, "c1"));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(slotUser(board, i), std::to_string(41000 + i)) << i;
  EXPECT_EQ(board.photoArray().size(), 12u) << "entries past twelve are ignored";

  board.handleMessage(kTaskMsgPhotoWallAll, 0, wallPage(42000, 5, "c2"));
  // A short page overwrites from the front only: slot 4 now holds 42004, while slot 5 still holds
  // 41005 from the page before.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(slotUser(board, i), std::to_string(i < 5 ? 42000 + i : 41000 + i)) << i;
    EXPECT_FALSE(slot(board, i)->onlineView()) << i;
  }
  // The array holds the latest page that had photos, not what the wall displays: 5 entries here
  // against 12 filled slots.
  EXPECT_EQ(board.photoArray().size(), 5u);
  EXPECT_EQ(board.before(), std::optional<std::string>("c2"));

  // No photos: the wall stays, the cursor still follows the reply; a failure changes nothing.
  board.handleMessage(kTaskMsgPhotoWallAll, 1, wallPage(43000, 3, "c9"));
  // The failed reply carried cursor c9, which must not replace c2, or the next page would be asked
  // from the wrong place.
  EXPECT_EQ(board.before(), std::optional<std::string>("c2"));
  board.handleMessage(kTaskMsgPhotoWallAll, 0, Value::dictionary({{"photos", Value::dictionary({})}}));
  EXPECT_EQ(slotUser(board, 0), "42000");
  EXPECT_EQ(board.photoArray().size(), 5u);
  // The cursor is cleared even though the photos stay, so the next change of photos reports that
  // there is no more.
  EXPECT_FALSE(board.before());
}

TEST_F(WeeklyRankTest, ChangingPhotosPagesByTheCursorOrSaysThereIsNoMore) {
  open();
  selectTab(1);
  struct Case {
    const char* what;
    bool allBoard;
    int type;
    std::string before;
    std::string asked;  // "" when nothing may be sent
  } cases[] = {
      {"all, cursor", true, kTaskMsgPhotoWallAll, "c1", ApiURL::user("/campus/myspace/photo_wall?before=c1&limit=12")},
      {"all, no cursor", true, kTaskMsgPhotoWallAll, "", ""},
      {"own, cursor", false, kTaskMsgPhotoWallSchool, "c7",
       ApiURL::user("/campus/myspace/1001/photo_wall?before=c7&limit=12")},
      {"own, no cursor", false, kTaskMsgPhotoWallSchool, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TabrinToast::instance()->msgLabel().setText("");
    BaseRankController& board = c.allBoard ? static_cast<BaseRankController&>(all()) : own();
    // The single photo is only a carrier: this reply puts the board's cursor into the state the
    // case needs.
    board.handleMessage(c.type, 0, wallPage(1, 1, c.before));
    // Forgets the requests made while opening and switching tabs, so what remains comes from the
    // button press alone.
    bus_->sent.clear();
    board.changePhotosBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    if (c.asked.empty()) {
      // Checks the whole bus and not just this message type, so a request of another kind would
      // fail too.
      EXPECT_TRUE(bus_->sent.empty());
      EXPECT_EQ(toast(), "已没有新数据");
    } else {
      // The cursor takes the place of after=1 from the first request, while the limit stays at 12.
      EXPECT_EQ(urls(c.type), std::vector<std::string>{c.asked});
      EXPECT_EQ(toast(), "");
    }
  }
}

TEST_F(WeeklyRankTest, TheSchoolMateCountShowsOnTheOwnBoardWhenKnown) {
  struct Case {
    const char* mates;
    double alpha;
    const char* text;
  } cases[] = {{"42", 1, "已有42位校友"}, {"", 0, "已有0位校友"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mates);
    // Logs in before opening, so the count is already in the session when the boards are built.
    // Each round replaces the screen of the previous one.
    logIn("20001", c.mates);
    open();
    EXPECT_DOUBLE_EQ(all().shoolMateCountLb()->alpha(), 0) << "all schools hide it";
    selectTab(1);
    // An unknown count is hidden through alpha alone; the label still has text, reading 0, so the
    // text by itself does not tell whether it shows.
    EXPECT_DOUBLE_EQ(own().shoolMateCountLb()->alpha(), c.alpha);
    EXPECT_EQ(own().shoolMateCountLb()->text(), c.text);
  }
}

TEST_F(WeeklyRankTest, TheListShowsExactlyTheReceivedEntriesAndKeepsThem) {
  open();
  AllRankController& board = all();
  board.handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(30));
  board.handleMessage(kTaskMsgPhotoWallAll, 0, wallPage(41000, 12, "c1"));
  settle();
  auto image = controls_test::renderScreen("rank-weekly");
  ASSERT_TRUE(image);
  // Probes a point given as an offset from a view's top left corner, converting the view's bounds
  // out of its own coordinates first so that the point can be looked up in the rendered screen.
  auto at = [&](const ui::View& v, double dx, double dy) {
    const gfx::Rect r = v.convertRectToView(v.bounds(), nullptr);
    return probe(*image, r.minX() + dx, r.minY() + dy);
  };
  // Bare bar beside each avatar, under the name.
  EXPECT_TRUE(at(*board.placeBar(1), 70, 49).near(0x26, 0x7E, 0x9B)) << at(*board.placeBar(1), 70, 49);
  EXPECT_TRUE(at(*board.placeBar(2), 58, 40).near(0x8B, 0x6A, 0x00)) << at(*board.placeBar(2), 58, 40);
  EXPECT_TRUE(at(*board.placeBar(3), 58, 40).near(0xB0, 0x51, 0x51)) << at(*board.placeBar(3), 58, 40);
  EXPECT_TRUE(at(*board.rankBtn(), 4, 16).near(0x6B, 0x7C, 0x19)) << at(*board.rankBtn(), 4, 16);
  EXPECT_TRUE(hasInk(*image, board.rankBtn()->convertRectToView(board.rankBtn()->bounds(), nullptr), 0xff, 0xff, 0xff))
      << "the button's title";
  EXPECT_TRUE(hasInk(*image, board.placePraise(1)->convertRectToView(board.placePraise(1)->bounds(), nullptr), 0xff,
                     0xff, 0xff))
      << "the first place's praise";

  board.rankBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  auto list = std::dynamic_pointer_cast<RankListController>(nav_->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->tabrinNavigationItem()->title(), "本周人气");
  ASSERT_EQ(list->rankArr().size(), 30u);
  // The index starts at 0 and the ids at 30001, so the last row, i = 29, is user 30030.
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(list->rankArr()[i]->userId, std::to_string(30001 + i)) << i;
  // A later reply to the board leaves the list as it was.
  board.handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(3));
  // The list must not share its array with the board, which now holds three entries.
  EXPECT_EQ(list->rankArr().size(), 30u);

  LoadMoreFooteredView& table = *list->loadMoreTableView();
  EXPECT_EQ(table.numberOfRowsInSection(0), 30u);
  EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(table, ui::IndexPath(0, 7)), 70);
  // Fetches the cell anew on each call and gives null when it is not a ranking cell, so the first
  // use is asserted before the fields are read.
  auto row = [&](std::size_t i) { return std::dynamic_pointer_cast<RankListCell>(table.cellForRowAtIndexPath(ui::IndexPath(0, i))); };
  ASSERT_TRUE(row(0));
  EXPECT_EQ(row(0)->noView()->image(), gfx::Image::named("rank_1"));
  EXPECT_EQ(row(1)->noView()->image(), gfx::Image::named("rank_2"));
  EXPECT_EQ(row(2)->noView()->image(), gfx::Image::named("rank_3"));
  // Only the first three rows carry a medal; the fourth has no image at all.
  EXPECT_FALSE(row(3)->noView()->image());
  EXPECT_EQ(row(0)->shoolLb()->text(), "演示大学1");
  // The number comes first here, unlike on the board, where the same praise reads "赞 99".
  EXPECT_EQ(row(0)->priseLb()->text(), "99 赞");
  EXPECT_EQ(row(0)->nameLb()->user(), row(0)->avatar()->user());
  EXPECT_EQ(row(0)->onlineMark()->image(), gfx::Image::named("online"));

  auto listImage = controls_test::renderScreen("rank-weekly-list");
  ASSERT_TRUE(listImage);
  const gfx::Rect medal = row(0)->noView()->convertRectToView(row(0)->noView()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*listImage, medal, 0xe8, 0xb9, 0x23)) << "the first place's medal";
  const gfx::Rect mark = row(4)->onlineMark()->convertRectToView(row(4)->onlineMark()->bounds(), nullptr);
  EXPECT_TRUE(hasInk(*listImage, mark, 0x3c, 0xb9, 0x5a)) << "the online mark on a later row";

  // Rows scrolled into view reuse rows that had medals, and lose them.
  table.setContentOffset(gfx::Point(0, table.contentSize().height - table.bounds().height()), false);
  // Lays the table out at once, so that the visible cells below belong to the new offset and not
  // to the old one.
  table.layoutIfNeeded();
  for (const auto& cell : table.visibleCells()) {
    auto rank = std::dynamic_pointer_cast<RankListCell>(cell);
    ASSERT_TRUE(rank);
    // Rows count from 0, so 3 is the fourth place. The guard leaves out medal rows in case the
    // table is tall enough to keep any in view.
    if (rank->indexPath().row >= 3) {
      EXPECT_FALSE(rank->noView()->image()) << rank->indexPath().row;
    }
  }
}

TEST_F(WeeklyRankTest, PullingTheListOnlyEndsTheFooterASecondLater) {
  open();
  all().handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(3));
  // Opens the list through the board's own method; the button that leads to it is pressed in the
  // test above.
  all().goToRankList();
  settle();
  auto list = std::dynamic_pointer_cast<RankListController>(nav_->topViewController());
  ASSERT_TRUE(list);
  LoadMoreTableFooterView& footer = *list->loadMoreTableView()->loadMoreFooter();
  // Cleared after the list is open, so the empty bus checked at the end speaks for the pull alone.
  bus_->sent.clear();
  secretscan::LogCapture log;
  // As a pull past the footer does: the screen is told, the footer spins.
  list->loadMoreTableFooterDidTriggerLoadMore(footer);
  footer.startAnimatingWithScrollView(*list->loadMoreTableView());
  // The two steps close in on one second: at 0.9 the footer must still be loading, at 1.1 it must
  // have stopped.
  env_.fastForwardBy(0.9);
  EXPECT_EQ(footer.state(), LoadMoreTableFooterView::kLoading);
  env_.fastForwardBy(0.2);
  EXPECT_NE(footer.state(), LoadMoreTableFooterView::kLoading);
  const std::string text = log.text();
  // The second search starts one character past the first match, so finding nothing there means
  // the message was logged a single time.
  const std::size_t line = text.find("load more rank list");
  EXPECT_NE(line, std::string::npos);
  EXPECT_EQ(text.find("load more rank list", line + 1), std::string::npos) << "once";
  EXPECT_TRUE(bus_->sent.empty());
  EXPECT_EQ(list->loadMoreTableView()->numberOfRowsInSection(0), 3u);
  // The list does not claim ranking replies, even while it is the screen on top; its entries come
  // from the board that opened it.
  EXPECT_FALSE(list->handleMessage(kTaskMsgWeeklyRankAll, 0, ranking(5)));
}

}  // namespace
}  // namespace weekly_rank_test
