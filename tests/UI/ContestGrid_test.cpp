// The photo contest's contestant grid and its older form: the daily vote record (its folder for
// plain ids only, one file per network day, yesterday's file swept and never blocking today, a
// file read back as outside input), the reply matching of lists and votes, the entrant view and
// row geometry, and the grid against the demo server: the first page's request, two rows for
// four entrants with empty slots that take no tap, votes answered 0 and 75, the record kept
// across a reopening the same day and dropped the next day, a guest's tap, the tabs, a vote
// sent from the entrant page, an activity id that may not name a folder. The older container's
// tabs, its empty items and its vote toasts sharing the same record. PNG of the grid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Activity/Controllers/AmbassadorController.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/Activity/Controllers/AmbassadorPlayerController.h"
#include "UI/Activity/Views/ActivityAttrItem.h"
#include "UI/Activity/Controllers/BeautyContestChildController.h"
#include "UI/Activity/Controllers/BeautyContestController.h"
#include "UI/Activity/Models/ContestEntrantPage.h"
#include "UI/Activity/Models/DailyVoteRecord.h"
#include "UI/Activity/Views/AmbassadorPlayerItemView.h"
#include "UI/Activity/Views/BeautyContestCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/ZaZaQuery/Views/ZaZaSwithBtn.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace contest_grid_test {
namespace {

using base::Value;

// These ids are also written out as "91004" and "81004" in some addresses below, and the road test
// looks for kActivity in the demo server's fixture, so a change here must be carried to those
// places.
constexpr const char* kGroup = "91004";
constexpr const char* kActivity = "81004";

// One contestant as a test states it, in the text form the server uses even for the vote count.
// The publisher has a default because the tests tell entrants apart by record id.
struct Entrant {
  std::string record;
  std::string name;
  std::string school;
  std::string photo;
  std::string votes;
  std::string publisher = "20002";
};

// Wraps an entrant in the nested message the server sends. Inside messageInfo the key "38" carries
// the vote count and "39" the record id; that key is unrelated to the entrant whose record happens
// to be "39". The message id gets a 7 in front, so record 39 travels in message 739 and a parser
// that mixed up the two ids would be noticed.
Value serverEntrant(const Entrant& e) {
  const Value file = Value::dictionary({{"uri", Value(e.photo)},
                                        {"sub_uri", Value(e.photo)},
                                        {"type", Value(3)},
                                        {"user_id", Value(e.publisher)},
                                        {"name", Value("photo.jpg")}});
  // The photo's description goes in as JSON text inside a string, not as a nested dictionary, so
  // the reader has to parse object_data a second time to reach the uri.
  const Value items = Value::array({Value::dictionary({{"type", Value("7")}, {"object_data", Value(base::Json::write(file))}})});
  return Value::dictionary(
      {{"message", Value("7" + e.record)},
       {"owner", Value(e.publisher)},
       {"space_type", Value("0")},
       {"message_type", Value("1712")},
       {"messageInfo", Value::dictionary({{"38", Value(e.votes)}, {"39", Value(e.record)}, {"41", Value("0")}})},
       {"content", Value::dictionary({{"publisher", Value(e.publisher)},
                                      {"name", Value(e.name)},
                                      {"school", Value::dictionary({{"school_name", Value(e.school)}})},
                                      {"time", Value("1399990000000")},
                                      {"content", items}})}});
}

// Builds the model by running a one-message page through the real parser, so the view tests work
// on records shaped like those of the screens. Gives null when the parser keeps no entrant.
std::shared_ptr<DMAmbassador> entrantRecord(const Entrant& e) {
  auto page = ContestEntrantPage::parse(Value::dictionary(
      {{"myspace", Value::dictionary({{"messages", Value::array({serverEntrant(e)})}})}}));
  return page.entrants.empty() ? nullptr : page.entrants[0];
}

// Sets the voting period around the network clock, because that is the clock the vote days follow.
// Times are milliseconds as text: at 1400000000.7 seconds the floor gives 1400000000000, the start
// is one hour earlier at 1399996400000 and the end three days later at 1400259200000. The clock
// must therefore be in its final position before this is called.
std::shared_ptr<DMActivity> contestActivity(const std::string& activityId = kActivity, bool votingOpen = true) {
  auto activity = base::make<DMActivity>();
  activity->activityId = Value(activityId);
  activity->groupId = Value(kGroup);
  const long long now = static_cast<long long>(std::floor(TabrinNetClock::networkTime())) * 1000;
  activity->voting_start = Value(std::to_string(now - 3600 * 1000));
  activity->voting_end = Value(std::to_string(votingOpen ? now + 86400LL * 3 * 1000 : now - 1000));
  return activity;
}

// A third of the row's width has no exact binary form, so frames are compared side by side within
// a tiny tolerance instead of with ==.
void expectNear(const gfx::Rect& got, const gfx::Rect& want) {
  EXPECT_NEAR(got.minX(), want.minX(), 1e-9);
  EXPECT_NEAR(got.minY(), want.minY(), 1e-9);
  EXPECT_NEAR(got.width(), want.width(), 1e-9);
  EXPECT_NEAR(got.height(), want.height(), 1e-9);
}

// The folder every vote record of the user lives in.
std::string voteRoot(const std::string& user) {
  // Spells the path out by hand instead of asking the record for it, so the tests also notice when
  // the record starts to write somewhere else. Below this folder come the activity id and then one
  // file named after the day.
  return base::AppFolders::library() + "/Caches/" + user + "/" + DailyVoteRecord::kFolderName;
}

// ---- the daily vote record -------------------------------------------------------------------

class VoteRecordTest : public ::testing::Test {
 protected:
  // The process id keeps test runs that go on at the same time out of each other's folders.
  // Leftovers are deleted before the root is set, so a record can't read votes from an earlier
  // run. Virtual time lets a test step to the next day without waiting.
  void SetUp() override {
    root_ = std::string(::testing::TempDir()) + "contest-grid-" + std::to_string(::getpid());
    std::filesystem::remove_all(root_);
    base::AppFolders::setRoot(root_);
    base::Clock::installVirtualTime();
  }
  // The clock and the root folder are static settings that outlive the fixture, so both are put
  // back; otherwise a later test in the same process would run with this one's time and folder.
  void TearDown() override {
    base::Clock::uninstallVirtualTime();
    base::AppFolders::setRoot("");
    std::filesystem::remove_all(root_);
  }
  std::string root_;
};

// Both ids become path segments, so a value with a slash, a dot pair, a space, a percent sign or
// nothing in it must name no folder. Such a record still works in memory, which keeps the day's
// votes right for as long as the object lives.
TEST_F(VoteRecordTest, OnlyPlainIdsNameAFolder) {
  const struct {
    const char* user;
    const char* activity;
    bool kept;
  } cases[] = {
      {"20001", "81004", true},   {"20001", "../81004", false}, {"20001", "a/b", false},
      {"20001", "", false},       {"20001", "81 04", false},    {"..", "81004", false},
      {"20001", "%2e%2e", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " / " + c.activity);
    // Starts each case from an empty disk. A file left by the first case would otherwise make the
    // later ones look as if they had written something.
    std::filesystem::remove_all(root_);
    DailyVoteRecord record(c.user, c.activity);
    // Same order in the other record tests: sweep the old days, load today's ids, then mark.
    // Marking writes the file at once, which is why the checks below need no save call.
    record.clearHistoryVoteSet();
    record.resotreVoteSet();
    record.markVotedWithRecordID(Value("39"));
    // In memory the vote always counts; on disk only under a plain id.
    EXPECT_TRUE(record.isVotedWithRecordID(Value("39")));
    EXPECT_EQ(record.pathForVoteSet(false).empty(), !c.kept);
    // The folder may not exist at all when nothing was written. The && stops there, so the listing
    // is asked for only once there is a folder to list.
    const bool anyFile = std::filesystem::exists(root_ + "/Library/Caches") &&
                         !base::FileUtil::enumerate(root_ + "/Library/Caches").empty();
    EXPECT_EQ(anyFile, c.kept);
    if (c.kept) {
      EXPECT_TRUE(base::FileUtil::exists(voteRoot(c.user) + "/" + c.activity + "/" + DailyVoteRecord::today()));
    }
  }
}

// Follows one record folder over two network days: ids written by the first record are read back
// by a second one, which then lives through midnight and has to drop them without being made
// again.
TEST_F(VoteRecordTest, KeepsTheDaysIdsAsGivenAndForgetsThemTheNextNetworkDay) {
  DailyVoteRecord record("20001", kActivity);
  record.clearHistoryVoteSet();
  record.resotreVoteSet();
  record.markVotedWithRecordID(Value("39"));
  record.markVotedWithRecordID(Value(40));
  record.markVotedWithRecordID(Value("39"));  // once only
  const std::string today = DailyVoteRecord::today();
  const std::string folder = record.folderForVoteSet(false);
  ASSERT_FALSE(folder.empty());
  // Plants what a sweep may meet: a file named after another day and a sub-folder with a file in
  // it. The files must go, while the sub-folder itself must stay.
  std::filesystem::create_directories(folder + "/keep");
  base::FileUtil::writeFile(folder + "/keep/inner", "x");
  base::FileUtil::writeFile(folder + "/2014-01-01", "{}");

  // The same day, read again: the ids in their own types; a number matches its text.
  DailyVoteRecord again("20001", kActivity);
  again.clearHistoryVoteSet();
  again.resotreVoteSet();
  // Three marks leave two ids, as "39" was given twice. The text id comes back as text and the
  // number 40 as an integer, so the file keeps types while matching compares by value: a question
  // for "40" finds the number.
  ASSERT_EQ(again.recordIds().size(), 2u);
  EXPECT_TRUE(again.recordIds()[0].isString());
  EXPECT_TRUE(again.recordIds()[1].isInteger());
  EXPECT_TRUE(again.isVotedWithRecordID(Value("40")));
  EXPECT_FALSE(again.isVotedWithRecordID(Value("41")));
  EXPECT_FALSE(base::FileUtil::exists(folder + "/2014-01-01")) << "another day's file is swept";
  EXPECT_FALSE(base::FileUtil::exists(folder + "/keep/inner")) << "files below sub-folders too";
  EXPECT_TRUE(base::FileUtil::isDirectory(folder + "/keep")) << "a folder is never deleted";

  // A day later on the network clock the open record follows the new day at once.
  base::Clock::advanceVirtualTime(86400);
  ASSERT_NE(DailyVoteRecord::today(), today);
  // Asked of the record that was already open. The question alone makes it notice the new day,
  // forget its ids and sweep yesterday's file, so a screen left open over midnight offers its
  // votes again.
  EXPECT_FALSE(again.isVotedWithRecordID(Value("39")));
  EXPECT_FALSE(base::FileUtil::exists(folder + "/" + today)) << "yesterday's file went";
  again.markVotedWithRecordID(Value("41"));
  const auto text = base::FileUtil::readFile(folder + "/" + DailyVoteRecord::today());
  ASSERT_TRUE(text);
  const Value written = base::Json::parse(*text);
  EXPECT_EQ(written["day"].stringValue(), DailyVoteRecord::today());
  // One id proves that the new file wasn't built on yesterday's list: 39 and 40 are gone and only
  // 41 was marked today.
  ASSERT_EQ(written["ids"].count(), 1u) << *text;
  // The index is typed because a bare 0 could also be taken as a null character pointer, and this
  // operator accepts text keys too.
  EXPECT_EQ(written["ids"][std::size_t{0}].stringValue(), "41");
}

// The file is read like input from a stranger. Broken JSON, a wrong shape or a day other than the
// one asked for gives an empty list rather than an error, so a damaged file costs the remembered
// votes but doesn't stop the screen.
TEST(VoteRecordFile, ReadsOnlyItsOwnDaysTextAndNumberIds) {
  const std::string day = "2014-05-13";
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> ids;
  } cases[] = {
      {"empty", "", {}},
      {"not JSON", "{\"day\":", {}},
      {"a list", "[\"39\"]", {}},
      {"another day", R"({"day":"2014-05-12","ids":["39"]})", {}},
      {"no day", R"({"ids":["39"]})", {}},
      {"ids not a list", R"({"day":"2014-05-13","ids":"39"})", {}},
      {"mixed items", R"({"day":"2014-05-13","ids":["39",40,null,{},[],true,"39","",1.5]})", {"39", "40", "1.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> got;
    // From the mixed list, null, the dictionary, the list, true and the empty text are dropped and
    // the second "39" is merged with the first. What stays keeps its order, and the number 1.5
    // counts as an id.
    for (const Value& id : DailyVoteRecord::parseVoteFile(c.text, day)) got.push_back(id.description());
    EXPECT_EQ(got, c.ids);
  }
  // Writing and reading must agree with each other, types included: the text "7" and the number 8
  // go in and the second one comes out as an integer again.
  const auto back = DailyVoteRecord::parseVoteFile(DailyVoteRecord::writeVoteFile({Value("7"), Value(8)}, day), day);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[1].isInteger());
}

// ---- reply matching --------------------------------------------------------------------------

TEST(ContestReplies, MatchWholeSegmentsAndQueryValues) {
  // A reply carries the address of its request under this key, and the matching looks at nothing
  // else here. That is how a screen tells its own replies from those of another tab or entrant.
  const auto arg = [](const std::string& url) { return Value::dictionary({{"VxUploadModule_url", Value(url)}}); };
  const std::string base = "https://api/20001/campus/";
  // The near misses are the point of this table. gender=21 starts with 2 and vote/395 starts with
  // 39, so matching by prefix would accept both. An extra segment after the record, another type,
  // or 39 standing in the activity's place must not count as a vote for record 39 either.
  const struct {
    std::string url;
    bool girls;
    bool boys;
    bool vote39;
  } cases[] = {
      {base + "myspace/91004/beauty?gender=2", true, false, false},
      {base + "myspace/91004/beauty?gender=1", false, true, false},
      {base + "myspace/91004/beauty?gender=21", false, false, false},
      {base + "myspace/91004/beauty/x?gender=2", false, false, false},
      {base + "activity/91004/81004/vote/39?type=0", false, false, true},
      {base + "activity/91004/81004/vote/395?type=0", false, false, false},
      {base + "activity/91004/81004/vote/39?type=1", false, false, false},
      {base + "activity/91004/81004/vote/39/more?type=0", false, false, false},
      {base + "activity/91004/39/vote/7?type=0", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ContestEntrantPage::isListReplyFor(arg(c.url), ContestEntrantPage::kGirls), c.girls);
    EXPECT_EQ(ContestEntrantPage::isListReplyFor(arg(c.url), ContestEntrantPage::kBoys), c.boys);
    EXPECT_EQ(ContestEntrantPage::isVoteReplyFor(arg(c.url), Value("39")), c.vote39);
  }
  EXPECT_FALSE(ContestEntrantPage::isVoteReplyFor(Value(), Value("39")));
  // An empty id must not match an empty segment. Otherwise an entrant without a record would claim
  // the reply to any vote address that was built without one.
  EXPECT_FALSE(ContestEntrantPage::isVoteReplyFor(arg(base + "activity/1/2/vote/?type=0"), Value("")));
}

// The addresses the grids and the entrant page send are the ones their replies are matched by;
// an id the activity lacks leaves its segment empty rather than writing "(null)" into the path.
TEST(ContestReplies, TheSentAddressesMatchTheirOwnReplies) {
  const auto arg = [](const std::string& url) { return Value::dictionary({{"VxUploadModule_url", Value(url)}}); };
  const auto activity = contestActivity();
  // The record id may arrive as text or as a number. Both have to build an address that the
  // matching recognises when it is given the same value back.
  for (const Value& record : {Value("72001"), Value(72001)}) {
    SCOPED_TRACE(record.description());
    EXPECT_TRUE(ContestEntrantPage::isVoteReplyFor(arg(ContestEntrantPage::voteURL(*activity, record)), record));
    // "7200" is the sent id without its last digit, so this fails as soon as the comparison
    // accepts a beginning instead of the whole segment.
    EXPECT_FALSE(ContestEntrantPage::isVoteReplyFor(arg(ContestEntrantPage::voteURL(*activity, record)), Value("7200")));
  }
  const std::string list = ContestEntrantPage::listURL(*activity, ContestEntrantPage::kBoys, 15, "1400000000");
  EXPECT_TRUE(ContestEntrantPage::isListReplyFor(arg(list), ContestEntrantPage::kBoys));
  EXPECT_FALSE(ContestEntrantPage::isListReplyFor(arg(list), ContestEntrantPage::kGirls));

  const DMActivity bare;
  EXPECT_EQ(ContestEntrantPage::voteURL(bare, Value()).find("(null)"), std::string::npos);
  EXPECT_EQ(ContestEntrantPage::listURL(bare, ContestEntrantPage::kGirls, 0, "1").find("(null)"), std::string::npos);
}

// ---- the entrant view and the row ------------------------------------------------------------

class ContestRowTest : public framework_test::FrameworkTest {};

// Walks one row through three states: voting with votes left, voting with this entrant used up for
// today, and no voting at all. Without voting the button's space is dropped and the item is 25
// points lower, 141 instead of 166. The row adds 10 points to the item in both cases, giving 151
// and 176.
TEST_F(ContestRowTest, HeightsButtonsAndSlotsFollowVotingAndTheEntrants) {
  const Entrant a{"39", "林晓雨", "南京大学", "/files/f1.jpg", "50"};
  const struct {
    bool canVote;
    bool mayVote;
    double item;
    double row;
    std::string title;
    bool enabled;
  } cases[] = {
      {true, true, 166, 176, "投票 50", true},
      {true, false, 166, 176, "50", false},
      {false, true, 141, 151, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.canVote) + std::to_string(c.mayVote));
    EXPECT_EQ(AmbassadorPlayerItemView::getAmbassadorPlayerViewHeightWithCanVote(c.canVote), c.item);
    EXPECT_EQ(BeautyContestCell::getCellHeihtWihtCanVote(c.canVote), c.row);
    auto cell = base::make<BeautyContestCell>(ui::TableViewCellStyle::Default, BeautyContestCell::kIdentifier);
    // The entrants and the may-vote flags are parallel lists, one flag for each entrant. One
    // entrant in a row of three leaves two slots empty.
    cell->loadData({entrantRecord(a)}, {c.mayVote}, c.canVote);
    cell->setFrame(gfx::Rect(0, 0, 320, c.row));
    cell->layoutIfNeeded();
    const auto& slots = cell->playerViewArr();
    // The row keeps 15 points free at either side and 3 between slots: (320 - 30 - 6) / 3 is about
    // 94.67, so the slots start near 15, 112.67 and 210.33 and the last ends at 305.
    const double w = (320 - 30 - 6) / 3.0;
    for (int i = 0; i < 3; ++i) {
      expectNear(slots[i]->frame(), gfx::Rect(15 + (3 + w) * i, 5, w, c.item));
      // Empty slots are made invisible but stay laid out at their place, so the filled ones keep
      // the same width however many entrants the row has.
      EXPECT_EQ(slots[i]->alpha(), i == 0 ? 1.0 : 0.0);
      EXPECT_EQ(slots[i]->tag(), i);
    }
    const auto& item = *slots[0];
    EXPECT_EQ(item.nameLB()->text(), "林晓雨");
    EXPECT_EQ(item.schoolLB()->text(), "南京大学");
    expectNear(item.img()->frame(), gfx::Rect(0, 0, w - 1, 86));
    EXPECT_EQ(item.btn()->isHidden(), !c.canVote);
    if (c.canVote) {
      // The button starts at 138 and is 23 high, so it ends at 161 and leaves 5 points below it in
      // the item of 166. The title carries the word for voting only while a vote is possible;
      // afterwards just the count is left.
      expectNear(item.btn()->frame(), gfx::Rect((w - 55) / 2, 138, 55, 23));
      EXPECT_EQ(item.btn()->titleForState(ui::kControlStateNormal), c.title);
      EXPECT_EQ(item.btn()->isEnabled(), c.enabled);
    }
  }
}

// ---- the grid against the demo server --------------------------------------------------------

// The grid's screens and what a test reads of them, against the demo server.
class ContestScreens : public apptest::DemoAppTest {
 protected:
  // Makes the screen from its class name and hands it the activity through initWithJS before it is
  // pushed, since the screen needs the activity to ask for its first page. The activity is cast to
  // base::Object because that is the form a Value holds. Gives null, after a failed expectation,
  // when the class can't be made, so callers assert on the result.
  std::shared_ptr<AmbassadorPlayerController> open(const std::shared_ptr<DMActivity>& activity) {
    const base::Class* cls = base::Class::named("AmbassadorPlayerController");
    EXPECT_TRUE(cls);
    auto screen = cls ? std::dynamic_pointer_cast<AmbassadorPlayerController>(cls->createInstance()) : nullptr;
    if (!screen) return nullptr;
    screen->initWithJS(Value::dictionary({{"activity", Value(std::static_pointer_cast<base::Object>(activity))}}));
    app.navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The screens' own toast (the core's toasts are app.toasts).
  bool toastShows(const std::string& text) {
    // Waits for the text to appear, as the toast follows the server's reply. The toast is one
    // shared object, so a test that expects several in a row needs different texts; with equal
    // ones the earlier toast could satisfy the later wait.
    return waitFor([&] { return TabrinToast::instance()->msgLabel().text() == text; });
  }
  // The path holds the user id 20001, so a test has to log in as that user for its requests to be
  // found here. A guest's requests go out under 0 instead.
  std::vector<demo::RecordedRequest> listRequests() {
    return requestsTo(std::string("/20001/campus/myspace/") + kGroup + "/beauty");
  }
  std::vector<demo::RecordedRequest> voteRequests(const std::string& record) {
    return requestsTo(std::string("/20001/campus/activity/") + kGroup + "/" + kActivity + "/vote/" + record);
  }
  // Looks the cell up in the table on each call. Tests should ask again after a reply or a scroll
  // rather than keep the cell, because the table may show the row with another one by then.
  std::shared_ptr<BeautyContestCell> row(AmbassadorPlayerController& screen, std::size_t r) {
    return std::dynamic_pointer_cast<BeautyContestCell>(screen.loadMoreTableView()->cellForRowAtIndexPath({0, r}));
  }
  ui::Button& voteButton(AmbassadorPlayerController& screen, std::size_t r, int slot) {
    auto cell = row(screen, r);
    EXPECT_TRUE(cell);
    return *cell->playerViewArr()[slot]->btn();
  }
  // Leaves without animation and lets pending work run out, so the next screen is opened on a
  // quiet stack and the old one has had its chance to go.
  void backToHome() {
    app.navigation()->popToRootViewControllerAnimated(false);
    settle();
  }
};

// The grid against routes of its own: entrants and vote answers each test sets.
class ContestGridTest : public ContestScreens {
 protected:
  // The base set-up comes first because the routes are added to the server and app it prepares.
  // Tests then change state_ to decide what these routes answer, even while the app is running.
  void SetUp() override {
    ContestScreens::SetUp();
    // The handlers capture this copy of the shared pointer rather than the fixture. They share
    // ownership of the state, so it stays alive for as long as the server keeps the routes.
    auto state = state_;
    core.server().addRoute(demo::DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/{group}/beauty",
                           [state](const demo::RecordedRequest& r, const demo::DemoServer::Params&) {
                             Value messages = Value::array();
                             // Gender 1 is the boys' list and everything else falls to the girls.
                             // The whole list is sent whatever index was asked for, with "after"
                             // fixed at 15, so a test can tell the server's next index from the
                             // number of entrants received.
                             const auto& list = r.queryValue("gender") == "1" ? state->boys : state->girls;
                             for (const auto& e : list) messages.append(serverEntrant(e));
                             return demo::DemoReply::ok(Value::dictionary(
                                 {{"myspace", Value::dictionary({{"after", Value(15)},
                                                                 {"all", Value(state->all ? "true" : "false")},
                                                                 {"messages", messages}})}}));
                           });
    core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/campus/activity/{group}/{activity}/vote/{record}",
                           [state](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                             // Answers are used up in order, one for each vote. The front one is
                             // copied before it is erased, since the erase would leave a reference
                             // to it dangling. With none left, a vote succeeds with the count "1".
                             Answer a = state->answers.empty() ? Answer{0, "1"} : state->answers.front();
                             if (!state->answers.empty()) state->answers.erase(state->answers.begin());
                             Value body = Value::dictionary({{"status", Value(std::to_string(a.status))}});
                             // An empty response is left out of the reply altogether, so the
                             // screens also meet an answer that has a status and no text.
                             if (!a.response.empty()) body.set("response", Value(a.response));
                             return demo::DemoReply::json(base::Json::write(body));
                           });
  }

  struct Answer {
    int status;
    std::string response;
  };
  // Four girls fill one row of three and begin a second, and one boy makes a single row, so the
  // row count alone shows which tab's list is on screen. With all set to true the first page is
  // also the last.
  struct State {
    std::vector<Entrant> girls{{"39", "林晓雨", "南京大学", "/files/f1.jpg", "50"},
                               {"40", "苏小婉", "东南大学", "/files/f2.jpg", "38"},
                               {"41", "陈一一", "河海大学", "/files/f3.jpg", "12"},
                               {"42", "周甜", "南京师范大学", "/files/c1.jpg", "7"}};
    std::vector<Entrant> boys{{"51", "周明", "南京大学", "/files/c2.jpg", "9"}};
    bool all = true;
    std::vector<Answer> answers;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

TEST_F(ContestGridTest, TheFirstPageLaysOutTwoRowsWithEmptySlotsThatIgnoreTaps) {
  logIn("20001");
  // Taken before the screen opens as the lower bound for the request's key, which is the network
  // time in whole seconds. The upper bound of 5 more seconds leaves room for the virtual time
  // spent while settling.
  const long long before = static_cast<long long>(std::floor(TabrinNetClock::networkTime()));
  auto screen = open(contestActivity());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  const auto asked = listRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("gender"), "2");
  EXPECT_EQ(asked[0].queryValue("index"), "0");
  EXPECT_EQ(asked[0].queryValue("limit"), "15");
  const long long key = std::stoll(asked[0].queryValue("key"));
  EXPECT_GE(key, before);
  EXPECT_LE(key, before + 5);
  // The next index is the server's "after" value, 15, and not the 4 entrants that arrived.
  EXPECT_EQ(screen->index(), 15);
  EXPECT_FALSE(screen->hasMore());
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "参赛选手");

  auto table = screen->loadMoreTableView();
  // Four entrants at three to a row need two rows. The second row's first slot therefore holds
  // entrant 3, counted from 0, and its other two slots are empty.
  ASSERT_EQ(table->numberOfRowsInSection(0), 2u);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 176);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 176);
  auto second = row(*screen, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->playerViewArr()[0]->nameLB()->text(), "周甜");
  EXPECT_EQ(second->playerViewArr()[1]->alpha(), 0.0);
  EXPECT_EQ(voteButton(*screen, 0, 0).titleForState(ui::kControlStateNormal), "投票 50");

  // The tabs: girls selected, boys not, halves of the header overlapping by 2 points.
  EXPECT_TRUE(screen->girlSwithBtn()->isSwitchSelected());
  EXPECT_FALSE(screen->boySwithBtn()->isSwitchSelected());
  EXPECT_DOUBLE_EQ(screen->boySwithBtn()->frame().minX(), screen->girlSwithBtn()->frame().maxX() - 2);

  // Let the photos arrive, then look.
  settle(2.0);
  auto image = controls_test::renderScreen("contest-photo-grid");
  ASSERT_TRUE(image);
  const auto& button = voteButton(*screen, 0, 0);
  // The rectangle is converted to window coordinates because the picture shows the whole screen,
  // while the button's bounds start at its own corner.
  const gfx::Rect buttonRect = button.convertRectToView(button.bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, buttonRect, 24, 125, 166)) << "the blue vote button";
  EXPECT_TRUE(controls_test::hasInk(*image, buttonRect, 255, 255, 255, 40)) << "its white title";
  const auto& photo = *row(*screen, 0)->playerViewArr()[0]->img();
  EXPECT_TRUE(photo.image()) << "the entrant's photo arrived";
  const auto& school = *row(*screen, 0)->playerViewArr()[0]->schoolLB();
  EXPECT_TRUE(controls_test::hasInk(*image, school.convertRectToView(school.bounds(), nullptr), 117, 117, 117, 30))
      << "the school in light grey";
  const auto& empty = *second->playerViewArr()[1];
  const gfx::Rect emptyRect = empty.convertRectToView(empty.bounds(), nullptr);
  EXPECT_FALSE(controls_test::hasInk(*image, emptyRect, 82, 188, 230)) << "an empty slot shows no button";

  // An empty slot takes no tap; a filled one opens the entrant's page.
  driver->tap(gfx::Point(emptyRect.midX(), emptyRect.minY() + 40));
  settle();
  EXPECT_EQ(app.topClass(), "AmbassadorPlayerController");
  const auto& filled = *second->playerViewArr()[0];
  const gfx::Rect filledRect = filled.convertRectToView(filled.bounds(), nullptr);
  driver->tap(gfx::Point(filledRect.midX(), filledRect.minY() + 40));
  settle();
  EXPECT_EQ(app.topClass(), "AmbassadorController");
  // Row 1, slot 0 becomes 1 * 3 + 0 = 3, the entrant's place in the list and not in the row.
  EXPECT_EQ(screen->voteIndex(), 3);
  ASSERT_TRUE(screen->selectedAmbaaadorController());
}

// Follows one entrant's button through its day. Status 0 is a counted vote that brings the new
// total and leaves the button active; status 75 means the day's votes are used up, which switches
// the button off and is remembered on disk until the network day changes.
TEST_F(ContestGridTest, VotesAnsweredZeroAndSeventyFiveAndTheDailyRecord) {
  logIn("20001");
  state_->answers = {{0, "51"}, {75, "今天已经投过了"}};
  auto screen = open(contestActivity());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));

  tap(voteButton(*screen, 0, 0));
  // The 51 comes from the reply's text. The test's list still says 50, which is why a reopened
  // grid shows the old number again further down.
  ASSERT_TRUE(waitFor([&] { return voteButton(*screen, 0, 0).titleForState(ui::kControlStateNormal) == "投票 51"; }));
  auto votes = voteRequests("39");
  ASSERT_EQ(votes.size(), 1u);
  EXPECT_EQ(votes[0].method, "POST");
  EXPECT_EQ(votes[0].queryValue("type"), "0");
  EXPECT_TRUE(voteButton(*screen, 0, 0).isEnabled()) << "a counted vote keeps the button active";

  tap(voteButton(*screen, 0, 0));
  ASSERT_TRUE(waitFor([&] { return !voteButton(*screen, 0, 0).isEnabled(); }));
  // The refusal also brings a text, but it is a message and not a total, so the count must stay at
  // 51.
  EXPECT_EQ(voteButton(*screen, 0, 0).titleForState(ui::kControlStateNormal), "51");
  EXPECT_TRUE(voteButton(*screen, 0, 1).isEnabled()) << "only that entrant";
  const std::string today = DailyVoteRecord::today();
  EXPECT_TRUE(base::FileUtil::exists(voteRoot("20001") + "/" + kActivity + "/" + today));

  // Made again the same day: still inactive.
  backToHome();
  screen = open(contestActivity());
  // The new screen has seen no refusal itself. It can know about the used-up vote only from the
  // file the first one wrote.
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  EXPECT_FALSE(voteButton(*screen, 0, 0).isEnabled());
  backToHome();

  // The next network day: the old file goes when the screen is made, every button is active.
  base::Clock::advanceVirtualTime(86400);
  settle();
  ASSERT_NE(DailyVoteRecord::today(), today);
  screen = open(contestActivity());
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  EXPECT_FALSE(base::FileUtil::exists(voteRoot("20001") + "/" + kActivity + "/" + today));
  EXPECT_TRUE(voteButton(*screen, 0, 0).isEnabled());
  EXPECT_EQ(voteButton(*screen, 0, 0).titleForState(ui::kControlStateNormal), "投票 50");
}

// The two tabs share one table and keep separate lists. This covers the switch in both directions,
// a reply that arrives after its tab was left, and a pull for more when there is nothing more.
TEST_F(ContestGridTest, TabsKeepTheirListsAndARepliesOfTheOtherTabAreDropped) {
  logIn("20001");
  auto screen = open(contestActivity());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  const std::string firstKey = screen->requestKey();

  tap(*screen->boySwithBtn());
  EXPECT_EQ(screen->gender(), 1);
  EXPECT_TRUE(screen->boySwithBtn()->isSwitchSelected());
  EXPECT_FALSE(screen->girlSwithBtn()->isSwitchSelected());
  ASSERT_TRUE(waitFor([&] { return screen->boyArr().size() == 1; }));
  EXPECT_EQ(screen->loadMoreTableView()->numberOfRowsInSection(0), 1u);
  EXPECT_EQ(screen->girlArr().size(), 4u) << "the girls' list is kept";
  EXPECT_EQ(listRequests().back().queryValue("gender"), "1");

  // A late girls' page while the boys show changes nothing.
  const Value late = Value::dictionary(
      {{"VxUploadModule_url", Value(ApiURL::user("/campus/myspace/91004/beauty?gender=2"))},
       {"myspace", Value::dictionary({{"after", Value(30)}, {"messages", Value::array()}})}});
  // The reply is handed in directly, as its timing would be hard to arrange through the server.
  // False means the screen doesn't claim it: its address says gender 2 while gender 1 is showing.
  EXPECT_FALSE(screen->handleMessage(kTaskMsgBeautyContest, 0, late));
  EXPECT_EQ(screen->boyArr().size(), 1u);
  EXPECT_EQ(screen->girlArr().size(), 4u);

  // Back to the girls: the kept list shows at once, and a new first page is asked with a new key.
  core.server().clearRequests();
  // The key counts whole seconds, so without this step the second request could carry the same key
  // as the first and the comparison below would prove nothing.
  base::Clock::advanceVirtualTime(2);
  tap(*screen->girlSwithBtn());
  // Two rows are there right after the tap, before the wait for the new request, so they come from
  // the kept list.
  EXPECT_EQ(screen->loadMoreTableView()->numberOfRowsInSection(0), 2u);
  ASSERT_TRUE(waitFor([&] { return !listRequests().empty(); }));
  EXPECT_NE(listRequests()[0].queryValue("key"), firstKey);
  EXPECT_EQ(listRequests()[0].queryValue("index"), "0");

  // With every page had, a pull sends nothing and the footer stops.
  core.server().clearRequests();
  // Lets the reply to the tab's new request arrive first. Until then the screen might still be
  // loading and ignore the pull for that reason instead of for want of pages.
  settle();
  auto table = screen->loadMoreTableView();
  // The footer is started and its trigger called by hand in place of a drag. It has to be turning
  // beforehand, or the check that it stops would pass without anything having happened.
  table->loadMoreFooter()->startAnimatingWithScrollView(*table);
  screen->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  settle(0.5);
  EXPECT_TRUE(listRequests().empty());
  EXPECT_FALSE(table->loadMoreFooter()->isLoading());
}

// There is no logIn here, so the app runs as a guest. The guest may see the list, but a vote must
// end in a request to log in before anything is sent.
TEST_F(ContestGridTest, AGuestsVoteTapAsksForTheLoginAndSendsNothing) {
  auto screen = open(contestActivity());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  // The count so far is the baseline, as opening the screen may have raised the same message
  // already. The vote has to add exactly one.
  const int asked = watch->count(kTaskMsgGuestRefused);
  screen->voteHandle(screen->girlArr()[0], 0);
  settle();
  EXPECT_EQ(watch->count(kTaskMsgGuestRefused), asked + 1);
  EXPECT_TRUE(requestsTo(std::string("/0/campus/activity/") + kGroup + "/" + kActivity + "/vote/39").empty());
  // Looks through the whole traffic as well, because a vote sent under a different user or
  // activity would slip past the exact path above.
  for (const auto& r : core.server().requests()) EXPECT_EQ(r.path.find("/vote/"), std::string::npos) << r.path;
}

// Shows who does what when a vote starts on the entrant's own page: the page sends the request,
// and the grid below it picks up the reply, stores the record and updates the page.
TEST_F(ContestGridTest, AVoteSentFromTheEntrantPageIsHandledByTheGrid) {
  logIn("20001");
  state_->answers = {{75, ""}};
  auto activity = contestActivity();
  auto screen = open(activity);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  // Position 1 counts from 0 and is the second girl, record 40. Choosing her and not the first
  // makes a mix-up with a default position visible.
  screen->shwoAmbassdorWorksWith(1);
  settle();
  ASSERT_EQ(app.topClass(), "AmbassadorController");
  auto page = screen->selectedAmbaaadorController();
  ASSERT_TRUE(page);

  EXPECT_FALSE(page->isVoted());

  // The page votes itself and claims no result: the grid records the entrant and tells the page.
  page->voteHandle();
  ASSERT_TRUE(waitFor([&] { return screen->isVotedWithRecordID(Value("40")); }));
  EXPECT_FALSE(screen->isVotedWithRecordID(Value("39")));
  // One request means that the grid only handled the reply and didn't send a vote of its own.
  EXPECT_EQ(voteRequests("40").size(), 1u);
  EXPECT_TRUE(page->isVoted()) << "the grid refreshed the page's vote button";
}

// The space makes the id unfit for a folder name. Voting has to go on as usual with the record in
// memory, and nothing may be written for it.
TEST_F(ContestGridTest, AnActivityIdThatIsNoPlainIdBuildsNoFolder) {
  logIn("20001");
  state_->answers = {{75, ""}};
  auto activity = contestActivity("81004 x");
  auto screen = open(activity);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return screen->girlArr().size() == 4; }));
  tap(voteButton(*screen, 0, 0));
  ASSERT_TRUE(waitFor([&] { return !voteButton(*screen, 0, 0).isEnabled(); })) << "the vote still counts today";
  // The id travels escaped as one path segment and names no folder anywhere.
  bool voted = false;
  // Searches for the end of the path only, since voteRequests expects the ordinary activity id and
  // wouldn't find this one.
  for (const auto& r : core.server().requests()) voted = voted || r.path.find("/vote/39") != std::string::npos;
  EXPECT_TRUE(voted);
  const std::string caches = base::AppFolders::library() + "/Caches";
  // The search text ends in a slash, so it matches a path that continues below that folder, under
  // whichever user it was made.
  for (const auto& entry : base::FileUtil::enumerate(caches))
    EXPECT_EQ(entry.find("activity_beauty/"), std::string::npos) << entry;
}

// ---- the road against the demo's photo contest ---------------------------------------------

// The sample contest's voting period lies years after the test clock's start: the day is moved
// into it (the samples' own day, which a server started in-process keeps) before the app starts,
// so the server's and the network clock's dates agree.
class ContestGridRoadTest : public ContestScreens {
 protected:
  // The clock has to be set before the base set-up starts the app and its server. Set afterwards,
  // the two could already have taken the earlier day and would disagree on whether voting is open.
  void SetUp() override {
    base::Clock::setVirtualWallTime(kInVotingPeriod);
    ContestScreens::SetUp();
  }
  static constexpr double kInVotingPeriod = 1893110400.0;  // 2029-12-28 UTC
};

// Goes the user's whole way, from the activity page through its contestants button to the grid,
// with the demo server's own contest instead of the routes used above. The server itself decides
// here that a second vote on the same day is refused.
TEST_F(ContestGridRoadTest, TheActivityPageOpensTheGridWhereTheUserVotesTwiceADay) {
  logIn("20001");
  // The sample contest's activity as the lists give it.
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  ASSERT_TRUE(root);
  const auto fixture = base::FileUtil::readFile(std::string(root) + "/tools/demo-server/fixtures/activities.json");
  ASSERT_TRUE(fixture);
  Value sample;
  // Searches the fixture to any depth, so the test doesn't depend on which list holds the
  // activity. It is a std::function because the lambda has to call itself. The first hit is kept:
  // once sample is set, the remaining calls return at once.
  std::function<void(const Value&)> find = [&](const Value& v) {
    if (sample.isPresent()) return;
    if (v.isDictionary()) {
      // The id alone isn't enough, as another kind of record could carry the same number; the
      // group id marks the dictionary as an activity.
      if (v["id"].stringValue() == kActivity && v["group_id"].isPresent()) {
        sample = v;
        return;
      }
      v.forEachEntry([&](std::string_view, const Value& child) { find(child); });
    } else if (v.isArray()) {
      v.forEachItem([&](const Value& child) { find(child); });
    }
  };
  find(base::Json::parse(*fixture));
  ASSERT_TRUE(sample.isDictionary());
  auto activity = base::make<DMActivity>();
  activity->convertFromServerDictionary(sample);

  auto hub = std::dynamic_pointer_cast<BaseViewController>(base::Class::named("ActiveDetailNewController")->createInstance());
  ASSERT_TRUE(hub);
  hub->initWithJS(Value::dictionary({{"activity", Value(std::static_pointer_cast<base::Object>(activity))}}));
  app.navigation()->pushViewController(hub, false);
  // The live info brings the voting period.
  ASSERT_TRUE(waitFor([&] { return activity->isCanVote(); }));
  settle(1.0);
  auto detail = std::dynamic_pointer_cast<ActiveDetailNewController>(hub);
  ASSERT_TRUE(detail);
  std::shared_ptr<ui::Button> contestants;
  // The button is found by its tag, not by its title or place, so a different order of the page's
  // items doesn't matter.
  for (const auto& item : detail->itemArray())
    if (item->attrBtn()->tag() == ActiveDetailNewController::kTagContestants) contestants = item->attrBtn();
  ASSERT_TRUE(contestants) << "the activity page offers its contestants";
  tap(*contestants);
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "AmbassadorPlayerController"; }));
  auto grid = std::dynamic_pointer_cast<AmbassadorPlayerController>(app.navigation()->topViewController());
  ASSERT_TRUE(grid);
  ASSERT_TRUE(waitFor([&] { return grid->girlArr().size() == 4; }));
  settle();

  // The first girl (record 72001): a counted vote, then the day's second is refused.
  ASSERT_EQ(ContestEntrantPage::recordIdOf(*grid->girlArr()[0]).stringValue(), "72001");
  // The starting count is read from the loaded entrant instead of being written here, so the
  // fixture's numbers may change. A start of 50 would have to show 51 after the first vote.
  const int before = ContestEntrantPage::voteCountOf(*grid->girlArr()[0]).intValue();
  ui::Button& button = voteButton(*grid, 0, 0);
  EXPECT_EQ(button.titleForState(ui::kControlStateNormal), "投票 " + std::to_string(before));
  tap(button);
  const std::string counted = "投票 " + std::to_string(before + 1);
  ASSERT_TRUE(waitFor([&] { return voteButton(*grid, 0, 0).titleForState(ui::kControlStateNormal) == counted; }));
  EXPECT_TRUE(voteButton(*grid, 0, 0).isEnabled());
  settle();
  tap(voteButton(*grid, 0, 0));
  ASSERT_TRUE(waitFor([&] { return !voteButton(*grid, 0, 0).isEnabled(); }));
  // The refused vote changes the button's state but not the number, which stays at one more than
  // the start.
  EXPECT_EQ(voteButton(*grid, 0, 0).titleForState(ui::kControlStateNormal), std::to_string(before + 1));
  EXPECT_TRUE(grid->isVotedWithRecordID(Value("72001")));
  // Both votes reached the server. The grid doesn't count votes itself; it blocks an entrant only
  // after the server has refused.
  EXPECT_EQ(requestsTo(std::string("/20001/campus/activity/") + kGroup + "/" + kActivity + "/vote/72001").size(), 2u);
}

// ---- the older container ---------------------------------------------------------------------

TEST_F(ContestGridTest, TheOlderScreenShowsBoysFirstWithEmptyItemsAndToastsVotes) {
  logIn("20001");
  // Three outcomes in the order they are used: a counted vote with the new total, a failure that
  // says nothing about the day, and a refusal because today's vote is used up.
  state_->answers = {{0, "10"}, {80, ""}, {75, "今天已经投过了"}};
  auto activity = contestActivity();
  const base::Class* cls = base::Class::named("BeautyContestController");
  ASSERT_TRUE(cls);
  auto screen = std::dynamic_pointer_cast<BeautyContestController>(cls->createInstance());
  ASSERT_TRUE(screen);
  screen->initWithJS(Value::dictionary({{"activity", Value(std::static_pointer_cast<base::Object>(activity))}}));
  app.navigation()->pushViewController(screen, false);
  settle();

  auto boys = screen->boyController();
  ASSERT_TRUE(boys);
  // The girls' screen is made when its tab is first tapped, so it must not exist yet and no
  // request for gender 2 has gone out.
  EXPECT_FALSE(screen->girlController());
  EXPECT_TRUE(screen->boyBtn()->isSelected());
  EXPECT_FALSE(screen->girlBtn()->isSelected());
  ASSERT_TRUE(waitFor([&] { return boys->dataArray().size() == 1; }));
  EXPECT_EQ(listRequests().back().queryValue("gender"), "1");
  EXPECT_EQ(boys->gridView()->numberOfItemsInSection(0), 1u);
  auto item = boys->gridView()->cellForItemAtIndexPath({0, 0});
  ASSERT_TRUE(item);
  EXPECT_EQ(item->frame().size, gfx::Size(90, 800));
  EXPECT_TRUE(item->contentView().subviews().empty()) << "an item stays empty";

  // The selected tab again: nothing new.
  const std::size_t asked = listRequests().size();
  tap(*screen->boyBtn());
  // Tapping the selected tab must neither load again nor replace the child screen, which the
  // comparison with boys below confirms.
  EXPECT_EQ(listRequests().size(), asked);
  EXPECT_TRUE(screen->boyBtn()->isSelected());
  EXPECT_EQ(screen->currentChildViewController(), boys);

  tap(*screen->girlBtn());
  auto girls = screen->girlController();
  ASSERT_TRUE(girls);
  EXPECT_TRUE(screen->girlBtn()->isSelected());
  EXPECT_FALSE(screen->boyBtn()->isSelected());
  ASSERT_TRUE(waitFor([&] { return girls->dataArray().size() == 4; }));

  // Votes toast their outcome; a counted vote is recorded here too.
  girls->voteHandle(girls->dataArray()[0], 0);
  ASSERT_TRUE(toastShows("投票成功"));
  EXPECT_TRUE(girls->isVotedWithRecordID(Value("39")));
  // The total from the reply replaces the entrant's 50 in the model, and it stays text.
  EXPECT_EQ(ContestEntrantPage::voteCountOf(*girls->dataArray()[0]).stringValue(), "10");
  girls->voteHandle(girls->dataArray()[1], 1);
  ASSERT_TRUE(toastShows("投票失败"));
  // Status 80 is a plain failure. Recording it would take the entrant's vote away for the day
  // although none was counted.
  EXPECT_FALSE(girls->isVotedWithRecordID(Value("40")));
  girls->voteHandle(girls->dataArray()[2], 2);
  ASSERT_TRUE(toastShows("今天已经投过了"));
  // The refusal shows the server's own words and is recorded, since it proves that today's vote is
  // gone.
  EXPECT_TRUE(girls->isVotedWithRecordID(Value("41")));

  // The grid reads the same record.
  backToHome();
  auto grid = open(activity);
  ASSERT_TRUE(grid);
  // The grid is a new screen that saw none of these votes. It finds 39 and 41 because both screens
  // keep their record under the same user and activity, and 40 is absent because its vote failed.
  EXPECT_TRUE(grid->isVotedWithRecordID(Value("39")));
  EXPECT_TRUE(grid->isVotedWithRecordID(Value("41")));
  EXPECT_FALSE(grid->isVotedWithRecordID(Value("40")));
}

}  // namespace
}  // namespace contest_grid_test
