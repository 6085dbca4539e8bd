// The contestant photo page on a recording bus: the own page "我的作品" with its add item and
// another entrant's "%@的作品"; what it asks on opening; the stored posts grouped by round 2, 1,
// 0 (no round joins "0") with another entrant's rows left alone; the comments' end when "all"
// is "true"; the comment count on a published comment (status 0 only) and on another post's;
// the vote button's states and the vote it sends; a script's ids taken only when plain; the
// two cells' heights, grid and browser; and the rendered page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMAmbassador.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Activity/Controllers/AmbassadorController.h"
#include "UI/Activity/Views/AmbassadorSpacePhotoCell.h"
#include "UI/Activity/Views/AmbassadorSpaceTextContetnCell.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "Platform/Kit/TextView.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Controllers/WriteCommentController.h"

namespace contestant_page_test {
namespace {

using base::Value;
using controls_test::probe;

// The ids recur as literals in the expected request paths, so a changed constant needs its strings
// changed too. The vote path `/campus/activity/91004/81004/vote/72001`, for example, is built from
// kGroup, kActivity and kRecord.
constexpr const char* kMe = "20001";
constexpr const char* kEntrant = "20002";
constexpr const char* kEntry = "94001";
constexpr const char* kGroup = "91004";
constexpr const char* kActivity = "81004";
constexpr const char* kRecord = "72001";

// Records what is sent; answers the stored comments.
class Bus : public MessageHandle {
 public:
  // A read of comment rows is answered from `comments` and leaves no trace in `sent`. Anything
  // else is recorded and gets an empty Value, so a page on this bus sees no reply to a request
  // until the test passes one to `deliver`.
  Value handMessage(int type, Value arg, TaskHook) override {
    // The copy keeps `comments` as the test set it, whatever the receiver does with its rows.
    if (type == kSpaceMsgReadCommentRows) return comments.copy();
    sent.push_back({type, arg});
    return {};
  }
  // Lists the arguments sent under one type, oldest first. Tests use `back()` for the latest
  // request and `size()` to tell whether another one went out.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, a] : sent) {
      if (t != type) continue;
      // A vote travels as a CreditsAction object and is listed as method, space and URL. Other
      // arguments are plain strings, either a URL or, for kSpaceMsgReadEntries, the bare entry id.
      if (auto action = a.objectAs<CreditsAction>()) {
        out.push_back(action->method + " " + action->url);
      } else {
        out.push_back(a.stringValue());
      }
    }
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  // Empty by default, so a page has no comments until a test fills this and then delivers the
  // message that makes the page read them again.
  Value comments = Value::array();
};

// The file's description goes into `object_data` as JSON text, not as a nested dictionary. For
// "a.png" the `sub_uri` ends in "s_a.png", the name under which the rendering test stores its
// thumbnails.
Value photoItem(const std::string& name) {
  const Value file = Value::dictionary({{"uri", Value("http://pics.example/" + name)},
                                        {"sub_uri", Value("http://pics.example/s_" + name)},
                                        {"type", Value(3)},
                                        {"name", Value(name)}});
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(base::Json::write(file))}});
}

// One post of the entrant in short form. The tests list posts by descending id, and `storedRows`
// keeps the order it is given.
struct Post {
  std::string id;
  std::string round;  // "" for none
  std::string text;
  std::vector<std::string> photos;
};

// Stored rows of `parent`, as the table gives them back.
Value storedRows(const std::string& parent, const std::vector<Post>& posts) {
  Value messages = Value::array();
  for (const auto& p : posts) {
    Value items = Value::array();
    // Without text there is no text item at all, which is how a post with photos alone is made.
    if (!p.text.empty()) items.append(Value::dictionary({{"type", 0}, {"message", Value(p.text)}}));
    for (const auto& photo : p.photos) items.append(photoItem(photo));
    Value info = Value::dictionary({{"50", "2004-03-21"}, {"51", "2"}});
    // An empty round leaves key "41" out instead of storing "", so the rows can show what the page
    // does with a post that has no round.
    if (!p.round.empty()) info.set("41", Value(p.round));
    messages.append(Value::dictionary({{"message", Value(p.id)},
                                       {"owner", kGroup},
                                       {"message_type", 1712},
                                       {"space_type", 4},
                                       {"messageInfo", info},
                                       {"content", Value::dictionary({{"publisher", kEntrant},
                                                                      {"name", "演示同学乙"},
                                                                      {"time", "1893900000000"},
                                                                      {"content", items}})}}));
  }
  const Value reply = Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}});
  // The rows come from the DAO's own conversion of a server-shaped reply, so the tests follow its
  // column names. `parent` is what ties the rows to one entry's page.
  Value rows = AmbassadorDAO::rowsOfReply(reply, parent);
  // The table leaves out what is no column; the round stays absent when none was saved.
  Value out = Value::array();
  rows.forEachItem([&](const Value& row) {
    Value kept = Value::dictionary();
    row.forEachEntry([&](std::string_view key, const Value& v) {
      if (key.starts_with("_space_ambassador")) kept.set(key, v);
    });
    out.append(kept);
  });
  return out;
}

// Returned as the base type, but the object is always a DMAmbassador, which the demo test relies
// on when it casts it back. The comment count starts at 3, so a later 5 can only have come from a
// reply.
std::shared_ptr<DMPersonalSpace> entryPost(const std::string& publisher, const std::string& name, bool withRecord = true) {
  auto entry = base::make<DMAmbassador>();
  entry->messageId = kEntry;
  entry->publisher = publisher;
  entry->owner = kGroup;
  entry->name = name;
  entry->avatar = "http://pics.example/avatar.png";
  entry->publisherSchoolName = "演示大学";
  entry->messageType = 1712;
  entry->spaceType = 4;
  entry->commentCount = 3;
  Value info = Value::dictionary({{"38", "41"}, {"50", "2004-03-21"}, {"51", "2"}});
  // Key "39" carries the record id that ends the vote path. Left out, the page still builds a vote
  // button but with alpha 0.
  if (withRecord) info.set("39", kRecord);
  entry->messageInfo = info;
  return entry;
}

// Voting starts at "0" and ends either at a very large time or at "1", so open and closed do not
// hang on the moment the test runs.
std::shared_ptr<DMActivity> activity(bool votingOpen) {
  auto a = base::make<DMActivity>();
  a->groupId = Value(kGroup);
  a->activityId = Value(kActivity);
  a->voting_start = Value("0");
  a->voting_end = Value(votingOpen ? "4102444800000" : "1");
  return a;
}

// Runs the real page in a window with the Bus in place of the network and database. Requests go
// out through `bus_`; replies come back through `deliver`, which sends them to the controllers as
// a finished task would. `open` and `deliver` both settle before they return, so a test can assert
// straight after them.
class ContestantPageTest : public controls_test::ControlsTest {
 protected:
  // The order matters: the old CampusSingleton is released before `signIn` writes to the new one,
  // and Global is reset before the bus is registered with it. The navigation controller is on
  // screen and laid out before a test pushes its page.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::SetUp();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    signIn(kMe);
    root_ = base::make<controls_test::RecordingScreen>();
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    settle();
  }
  // The page goes first, by dropping the window's root and the navigation controller. Tasks it
  // left behind then run while `root_` and the registrations in Global are still there. The tall
  // screen height is put back last for the tests that follow.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    env_.runUntilIdle();
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::TearDown();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }
  // Replaces both the account and the student, so a test can change user midway. The vote test
  // signs in "0" to become a guest.
  void signIn(const std::string& user) {
    auto account = base::make<DMAccount>();
    account->userID = user;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(user)}, {"name", Value("演示同学甲")}}));
  }
  void settle() { env_.fastForwardUntilNoTasksRemain(60); }
  // Opened by name, as the activity page and the grids open it.
  std::shared_ptr<AmbassadorController> open(const Value& args) {
    const base::Class* cls = base::Class::named("AmbassadorController");
    EXPECT_TRUE(cls);
    auto page = std::dynamic_pointer_cast<AmbassadorController>(cls ? cls->createInstance() : nullptr);
    EXPECT_TRUE(page) << "the page itself, not its stand-in";
    if (!page) return nullptr;
    // The arguments go in before the push, so the page already has its ids when it comes on screen
    // and sends its first requests.
    page->initWithJS(args);
    nav_->pushViewController(page, false);
    settle();
    // Settling delivers the data; this layout then brings the table's sections and cells in line
    // with it before the test looks.
    page->loadMoreTableView()->layoutIfNeeded();
    return page;
  }
  // The defaults give an enabled, visible vote button: another person's entry, voting open, not
  // yet voted, record present. Each test changes just the argument it is about.
  std::shared_ptr<AmbassadorController> openEntrant(const std::string& publisher = kEntrant, bool votingOpen = true,
                                                    bool voted = false, bool withRecord = true) {
    return open(Value::dictionary({{"entry", Value(entryPost(publisher, "演示同学乙", withRecord))},
                                   {"activity", Value(activity(votingOpen))},
                                   {"isVoted", Value(voted)}}));
  }
  // Bypasses the bus and speaks to the controllers directly. A `result` of 0 stands for success;
  // the tests also pass 96 and 75 for refusals.
  void deliver(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    settle();
  }
  // Stamps the reply with the URL of its request, by which the page tells its own replies from
  // those of other posts. The body is copied first so that the added key does not show up in the
  // caller's Value.
  static Value replyTo(const std::string& url, Value body = Value::dictionary()) {
    body = body.copy();
    body.set("VxUploadModule_url", Value(url));
    return body;
  }
  // Gives the rounds in section order, so one comparison checks both the grouping and the sorting.
  static std::vector<std::string> rounds(const AmbassadorController& page) {
    std::vector<std::string> out;
    for (const auto& p : page.spaceArr()) out.push_back(p->round);
    return out;
  }
  static std::vector<std::string> photoNames(const DMSpace& post) {
    std::vector<std::string> out;
    post.contentArray.forEachItem([&](const Value& v) {
      if (auto info = v.objectAs<ContentInfo>()) out.push_back(info->name);
    });
    return out;
  }

  // Sits outside the navigation stack and records the results that reach the controllers. Tests
  // look here for messages the page or a cell sends onward, such as a login prompt or the photo
  // browser.
  std::shared_ptr<controls_test::RecordingScreen> root_;
  std::shared_ptr<Bus> bus_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(ContestantPageTest, OwnPageAndAnotherEntrantsPageWithWhatTheyAskOnOpening) {
  // Both pages get an entry with the same name, so the difference in title and bar items comes
  // from the publisher being the signed-in user or not.
  auto own = openEntrant(kMe);
  EXPECT_EQ(own->tabrinNavigationItem()->title(), "我的作品");
  EXPECT_EQ(own->tabrinNavigationItem()->rightBarItems().size(), 1u) << "the add-photo item";
  auto other = openEntrant(kEntrant);
  EXPECT_EQ(other->tabrinNavigationItem()->title(), "演示同学乙的作品");
  EXPECT_TRUE(other->tabrinNavigationItem()->rightBarItems().empty());

  const std::string base = ApiURL::user("");
  // Both pages have sent a request of this type by now; `back()` picks the one from the entrant's
  // page, opened second. The path names the publisher and `parentId` names the entry.
  EXPECT_EQ(bus_->urls(kSpaceMsgEntries).back(),
            base + "/campus/myspace/1712/91004/20002/info?parentId=94001");
  EXPECT_EQ(bus_->urls(kSpaceMsgReadEntries).back(), kEntry);
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst).back(), base + "/campus/myspace/91004/94001/comment?after=1&limit=20");
  EXPECT_TRUE(bus_->urls(kSpaceMsgEntryInfo).empty()) << "the entry was handed in";

  // The photo limit of the composer.
  EXPECT_FALSE(AmbassadorController::acceptsPhotoCount(0));
  // 1 and 6 are the ends of the accepted range, checked together with 0 and 7 just outside it.
  EXPECT_TRUE(AmbassadorController::acceptsPhotoCount(1));
  EXPECT_TRUE(AmbassadorController::acceptsPhotoCount(6));
  EXPECT_FALSE(AmbassadorController::acceptsPhotoCount(7));
}

TEST_F(ContestantPageTest, StoredPostsGroupByRoundNewestFirstAndAnotherEntrantsRowsAreLeftAlone) {
  auto page = openEntrant();
  EXPECT_EQ(page->loadMoreTableView()->numberOfSections(), 0u) << "nothing stored yet";
  // Round "1" is made of posts 4 and 3: photos b, then c and d, and the text of post 3 because
  // post 4 has none. Round "0" is made of post 2, which has no round, and post 1; both have text,
  // and that of post 1, met later, is kept.
  deliver(kSpaceMsgReadEntries, 0,
          storedRows(kEntry, {{"5", "2", "决赛", {"a.png"}},
                              {"4", "1", "", {"b.png"}},
                              {"3", "1", "复赛", {"c.png", "d.png"}},
                              {"2", "", "没有轮次", {"e.png"}},
                              {"1", "0", "初赛", {}}}));
  EXPECT_EQ(rounds(*page), (std::vector<std::string>{"2", "1", "0"}));
  ASSERT_EQ(page->spaceArr().size(), 3u);
  EXPECT_EQ(photoNames(*page->spaceArr()[1]), (std::vector<std::string>{"b.png", "c.png", "d.png"}))
      << "the higher message id's photos first";
  EXPECT_EQ(page->spaceArr()[1]->content(), "复赛") << "the text of the post that has one";
  EXPECT_EQ(page->spaceArr()[2]->content(), "初赛") << "the last post with text in the walk";
  // Grouping must gather photos into separate objects. If it appended to the first post of a
  // round, the stored posts would change and a second grouping would count photos twice.
  EXPECT_EQ(photoNames(*page->AmbassadorArr()[2]), (std::vector<std::string>{"c.png", "d.png"}))
      << "the stored posts keep their own photos";
  EXPECT_EQ(page->AmbassadorArr()[3]->round, "0") << "no round joins the first";
  auto& table = *page->loadMoreTableView();
  EXPECT_EQ(table.numberOfSections(), 3u);
  // One row for the round's text and one for its photo grid.
  EXPECT_EQ(table.numberOfRowsInSection(0), 2u);
  EXPECT_TRUE(table.tableFooterView()) << "no comments: the comment bar is the footer";

  // Another entrant page's read changes nothing here.
  deliver(kSpaceMsgReadEntries, 0, storedRows("94002", {{"9", "3", "别人的", {"x.png"}}}));
  EXPECT_EQ(rounds(*page), (std::vector<std::string>{"2", "1", "0"}));

  // The saved page asks for the rows again.
  const std::size_t reads = bus_->urls(kSpaceMsgReadEntries).size();
  deliver(kSpaceMsgEntriesStored, 0, Value());
  EXPECT_EQ(bus_->urls(kSpaceMsgReadEntries).size(), reads + 1);
}

TEST_F(ContestantPageTest, CommentsEndWhenAllIsTrueAndTheCountRisesOnlyOnAPublishedComment) {
  auto page = openEntrant();
  const std::string first = ApiURL::user("/campus/myspace/91004/94001/comment?after=1&limit=20");
  auto footer = page->loadMoreTableView()->loadMoreFooter();
  // A reply for the right post with "all" as "false" keeps the footer ready to load more. It
  // carries no comment count.
  deliver(kSpaceMsgCommentsFirst, 0,
          replyTo(first, Value::dictionary({{"spacemessage", Value::dictionary({{"all", "false"}, {"message", kEntry}})}})));
  EXPECT_FALSE(footer->noMoreData());
  // Another post's reply is not this page's.
  deliver(kSpaceMsgCommentsFirst, 0,
          replyTo(ApiURL::user("/campus/myspace/91004/940011/comment?after=1&limit=20"),
                  Value::dictionary({{"spacemessage", Value::dictionary({{"all", "true"}})}})));
  EXPECT_FALSE(footer->noMoreData());
  deliver(kSpaceMsgCommentsFirst, 0,
          replyTo(first, Value::dictionary({{"spacemessage",
                                             Value::dictionary({{"all", "true"},
                                                                {"message", kEntry},
                                                                {"realtimeInfo", Value::dictionary({{"comment_count", "5"}})}})}})));
  EXPECT_TRUE(footer->noMoreData());
  // The count in `realtimeInfo` replaces the 3 the entry was opened with.
  EXPECT_EQ(page->parentAmbassador()->commentCount, 5);

  // The rows run in order on one page and build on each other: 5 becomes 6, the refusal and the
  // other post leave it at 6, and the last publish makes it 7. Moving or adding a row changes the
  // counts after it. The id 940012 again begins with 94001.
  const struct {
    const char* name;
    int result;
    std::string url;
    int count;
  } cases[] = {
      {"published", 0, ApiURL::user("/campus/myspace/91004/94001"), 6},
      {"refused", 96, ApiURL::user("/campus/myspace/91004/94001"), 6},
      {"another post", 0, ApiURL::user("/campus/myspace/91004/940012"), 6},
      {"published again", 0, ApiURL::user("/campus/myspace/91004/94001"), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deliver(kTaskMsgPublishSpaceComment, c.result, replyTo(c.url));
    EXPECT_EQ(page->parentAmbassador()->commentCount, c.count);
  }
  EXPECT_EQ(page->commentButton()->titleForState(ui::kControlStateNormal), "评论 7");
  // In a delete path the post id comes first and the comment id second, so here comment 60001 of
  // this entry goes and 7 becomes 6.
  deliver(kSpaceMsgDeleteComment, 0, replyTo(ApiURL::user("/myspace/94001/60001")));
  EXPECT_EQ(page->parentAmbassador()->commentCount, 6);
  // Another post's comment numbered like this entry is that post's.
  deliver(kSpaceMsgDeleteComment, 0, replyTo(ApiURL::user("/myspace/60001/94001")));
  EXPECT_EQ(page->parentAmbassador()->commentCount, 6);
}

TEST_F(ContestantPageTest, TheVoteButtonFollowsTheVotingPeriodTheOpenersWordAndTheRecord) {
  // Each column of the outcome has its own cause: the title follows `voted`, the button is enabled
  // only when voting is open and no vote was cast, and alpha follows the record. In the last row
  // the button is enabled yet invisible.
  const struct {
    const char* name;
    bool open;
    bool voted;
    bool record;
    const char* title;
    bool enabled;
    double alpha;
  } cases[] = {
      {"open, not voted", true, false, true, "投票", true, 1},
      {"open, voted today", true, true, true, "已投票", false, 1},
      {"closed", false, false, true, "投票", false, 1},
      {"closed, voted", false, true, true, "已投票", false, 1},
      {"no record", true, false, false, "投票", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = openEntrant(kEntrant, c.open, c.voted, c.record);
    ASSERT_TRUE(page->voteButtton());
    EXPECT_EQ(page->voteButtton()->titleForState(ui::kControlStateNormal), c.title);
    EXPECT_EQ(page->voteButtton()->isEnabled(), c.enabled);
    EXPECT_DOUBLE_EQ(page->voteButtton()->alpha(), c.alpha);
  }
  auto page = openEntrant();
  page->refreshVoteButtonIsVoted(true);
  EXPECT_FALSE(page->voteButtton()->isEnabled());
  page->refreshVoteButtonIsVoted(false);
  // Fatal on purpose, since the tap below needs an enabled button to send anything.
  ASSERT_TRUE(page->voteButtton()->isEnabled());

  ASSERT_TRUE(driver_->tap(*page->voteButtton()));
  settle();
  // Comparing the whole list also shows that one tap sent exactly one vote.
  EXPECT_EQ(bus_->urls(kTaskMsgCreditsAction270),
            std::vector<std::string>{"POST " + ApiURL::user("/campus/activity/91004/81004/vote/72001?type=0")});
  EXPECT_FALSE(page->voteButtton()->isEnabled()) << "until the grid reports";
  // The result only rebuilds the bar, with the page's own word; it reaches the screens below.
  deliver(kTaskMsgCreditsAction270, 75, replyTo(ApiURL::user("/campus/activity/91004/81004/vote/72001?type=0")));
  EXPECT_TRUE(page->voteButtton()->isEnabled());
  EXPECT_EQ(root_->results.back().type, kTaskMsgCreditsAction270);

  // A guest is asked to log in and nothing is sent.
  signIn("0");
  page->voteHandle();
  page->addComment();
  settle();
  EXPECT_EQ(bus_->urls(kTaskMsgCreditsAction270).size(), 1u);
  // One prompt is expected from the vote and one from the comment. The vote count staying at 1
  // shows that the guest's vote was not sent.
  int prompts = 0;
  for (const auto& r : root_->results) prompts += r.type == kTaskMsgGuestRefused ? 1 : 0;
  EXPECT_EQ(prompts, 2);
}

// Here the page gets three id strings and no entry. The ids become parts of request paths, so a
// character that would change the path's shape makes the page refuse them all.
TEST_F(ContestantPageTest, AScriptsIdsAreTakenOnlyWhenPlain) {
  const struct {
    const char* name;
    const char* publisher;
    const char* message;
    const char* group;
  } refused[] = {
      {"a slash in the publisher", "20002/../1", kEntry, kGroup},
      {"a query in the message", kEntrant, "94001?x=1", kGroup},
      {"an escaped slash in the group", kEntrant, kEntry, "91004%2F1"},
      {"an empty id", "", kEntry, kGroup},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Counts messages of every type, so any request at all from the refused page would show.
    const std::size_t before = bus_->sent.size();
    auto page = open(Value::dictionary({{"publisher", c.publisher}, {"message", c.message}, {"group_id", c.group}}));
    EXPECT_FALSE(page->hasUsableIds());
    EXPECT_EQ(bus_->sent.size(), before) << "nothing is asked";
    EXPECT_EQ(page->loadMoreTableView()->numberOfSections(), 0u);
  }

  // With plain ids but no entry, the page first asks for the entry's detail. The request for the
  // posts waits until that reply is accepted.
  auto page = open(Value::dictionary({{"publisher", kEntrant}, {"message", kEntry}, {"group_id", kGroup}}));
  const std::string detail = ApiURL::user("/campus/myspace/1712/91004/20002/info");
  EXPECT_EQ(bus_->urls(kSpaceMsgEntryInfo).back(), detail);
  EXPECT_FALSE(page->voteButtton() && page->voteButtton()->isEnabled()) << "a script's page has no voting period";
  const std::size_t asked = bus_->urls(kSpaceMsgEntries).size();
  // A detail of another publisher leaves the page waiting.
  Value other = Value::dictionary({{"message", "1"}, {"content", Value::dictionary({{"publisher", "20003"}})}});
  deliver(kSpaceMsgEntryInfo, 0,
          replyTo(detail, Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({other})}})}})));
  EXPECT_EQ(bus_->urls(kSpaceMsgEntries).size(), asked);
  // Message and publisher now match the ids the page was opened with, so the page takes its entry
  // from it and sends exactly one request for the posts.
  Value entry = Value::dictionary({{"message", kEntry},
                                   {"messageInfo", Value::dictionary({{"39", kRecord}})},
                                   {"content", Value::dictionary({{"publisher", kEntrant}, {"name", "演示同学乙"}})}});
  deliver(kSpaceMsgEntryInfo, 0,
          replyTo(detail, Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({entry})}})}})));
  EXPECT_EQ(bus_->urls(kSpaceMsgEntries).size(), asked + 1);
  EXPECT_EQ(page->parentAmbassador()->name, "演示同学乙");
}

TEST_F(ContestantPageTest, CellHeightsGridAndBrowser) {
  EXPECT_DOUBLE_EQ(AmbassadorSpacePhotoCell::thumbnailSide(320), 100);
  // The heights fit 100 for each row begun, 5 for each full row of three, and 9 besides. Four
  // photos give 200 + 5 + 9 = 214, six give 200 + 10 + 9 = 219, seven give 300 + 10 + 9 = 319.
  const struct {
    std::size_t photos;
    double height;
  } photoRows[] = {{1, 109}, {2, 109}, {3, 114}, {4, 214}, {6, 219}, {7, 319}};
  for (const auto& c : photoRows) {
    SCOPED_TRACE(c.photos);
    EXPECT_DOUBLE_EQ(AmbassadorSpacePhotoCell::GetCellHight(c.photos, 320), c.height);
  }
  auto shortText = base::make<DMPersonalSpace>();
  shortText->setContent("你好");
  EXPECT_DOUBLE_EQ(AmbassadorSpaceTextContetnCell::GetCellHight(*shortText, 320), 42);
  auto longText = base::make<DMPersonalSpace>();
  longText->setContent(std::string(40 * 3, 'x') + "很长的介绍很长的介绍很长的介绍很长的介绍很长的介绍很长的介绍很长的介绍");
  EXPECT_GT(AmbassadorSpaceTextContetnCell::GetCellHight(*longText, 320), 42);

  // The grid: one thumbnail per photo, again after another layout; a tap opens the browser on
  // the tapped photo within every round's photos.
  const Value rows = storedRows(kEntry, {{"5", "2", "决赛", {"a.png"}}, {"4", "1", "复赛", {"b.png", "c.png", "d.png", "e.png"}}});
  const auto posts = DMAmbassador::convertFromSpaceDBDicArr(rows);
  auto cell = base::make<AmbassadorSpacePhotoCell>(ui::TableViewCellStyle::Default, std::string("photo"));
  cell->setFrame(gfx::Rect(0, 0, 320, AmbassadorSpacePhotoCell::GetCellHight(4, 320)));
  window_->addSubview(cell);
  cell->updateData(posts, "1");
  cell->layoutIfNeeded();
  // The second layout must reuse or replace the buttons; if it added new ones, there would be
  // eight instead of four.
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  std::vector<ui::Button*> buttons;
  for (const auto& v : cell->contentView().subviews())
    if (auto* b = dynamic_cast<ui::Button*>(v.get())) buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 4u);
  // Index 3 opens the second row. Its square starts at x 5 and y 3 + 105, where 105 is a thumbnail
  // of 100 and a gap of 5; the inset of 2 on each side makes it (7, 110) with a side of 96.
  EXPECT_EQ(buttons[3]->frame(), gfx::Rect(7, 3 + 105 + 2, 96, 96)) << "the second grid row, inset by 2";
  // Button 1 is the second photo of its round, but a.png of round 2 comes first in the browser, so
  // the picture to open has index 2 there.
  cell->viewImage(*buttons[1]);
  settle();
  ASSERT_FALSE(root_->results.empty());
  const auto& shown = root_->results.back();
  EXPECT_EQ(shown.type, kTaskMsgBrowseResource);
  EXPECT_EQ(shown.arg["resources"].count(), 5u) << "every round's photos";
  EXPECT_EQ(shown.arg["default"], shown.arg["resources"][2]) << "c.png, after the newer round's a.png and b.png";
  cell->removeFromSuperview();
}

TEST_F(ContestantPageTest, RendersTheEntrantsHeaderRoundsAndCommentBar) {
  auto cache = net::ImageCache::shared();
  auto bytes = [](const gfx::Color& color) {
    const base::Bytes png = controls_test::swatch(60, 60, color)->pngData();
    return std::string(png.begin(), png.end());
  };
  // The pictures are cached before the page opens, so drawing needs no network. Only the "s_"
  // names are stored for the posts, so a blue thumbnail proves that the grid draws `sub_uri`, not
  // the full picture.
  for (const char* name : {"s_a.png", "s_b.png", "s_c.png", "s_d.png"})
    ASSERT_TRUE(cache->store(std::string("http://pics.example/") + name, bytes(gfx::Color::fromRGB255(40, 90, 200)), false));
  ASSERT_TRUE(cache->store("http://pics.example/avatar.png", bytes(gfx::Color::fromRGB255(230, 120, 40)), false));
  auto page = openEntrant();
  deliver(kSpaceMsgReadEntries, 0,
          storedRows(kEntry, {{"5", "2", "决赛：毕业前的最后一组照片", {"a.png", "b.png"}},
                              {"4", "1", "复赛：校园里的四季", {"c.png", "d.png"}}}));
  settle();
  page->loadMoreTableView()->layoutIfNeeded();
  settle();
  auto image = controls_test::renderScreen("contest-photo-entrant");
  ASSERT_TRUE(image);
  // The probes read window coordinates, so the table's frame is converted once and every point is
  // measured from it.
  const gfx::Rect tableFrame = page->loadMoreTableView()->convertRectToView(page->loadMoreTableView()->bounds(), window_.get());
  const double top = tableFrame.minY();
  // The avatar inside the strip, the first round's first thumbnail under the text row.
  EXPECT_TRUE(probe(*image, tableFrame.minX() + 33, top + 5 + 28).near(230, 120, 40, 40))
      << probe(*image, tableFrame.minX() + 33, top + 5 + 28);
  const double width = tableFrame.width();
  const double text = AmbassadorSpaceTextContetnCell::GetCellHight(*page->spaceArr()[0], width);
  const double s = AmbassadorSpacePhotoCell::thumbnailSide(width);
  // Sums what lies above the thumbnail's middle: the 65 of the header strip, the text row, the
  // grid's top margin of 3 and half a side. At a width of 320 the last two make 53.
  const double firstThumb = top + 65 + text + 3 + s / 2;
  EXPECT_TRUE(probe(*image, tableFrame.minX() + 5 + s / 2, firstThumb).near(40, 90, 200, 30))
      << probe(*image, tableFrame.minX() + 5 + s / 2, firstThumb);
  // The lowest round's post gives the gender mark and the sign beside the school.
  ASSERT_TRUE(page->loadMoreTableView()->tableHeaderView());
  // Looks two levels below the header view and counts the image views that really hold a picture,
  // so an empty view does not pass for a mark.
  int marks = 0;
  for (const auto& strip : page->loadMoreTableView()->tableHeaderView()->subviews())
    for (const auto& v : strip->subviews())
      if (auto* picture = dynamic_cast<ui::ImageView*>(v.get())) marks += picture->image() ? 1 : 0;
  EXPECT_EQ(marks, 2) << "gender and constellation";
  // The name's ink in the strip.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(tableFrame.minX() + 67, top + 8, 80, 18), 0, 0, 0, 90));
  // With comments the bar heads the comment section at the end of the list.
  bus_->comments = Value::array(
      {Value::dictionary({{"_space_comments_id", "95001"},
                          {"_space_comments_message", kEntry},
                          {"_space_comments_publisher", "20003"},
                          {"_space_comments_name", "演示同学丙"},
                          {"_space_comments_avatar", "http://pics.example/avatar.png"},
                          {"_space_comments_content_message", "照片拍得真好，支持你！"},
                          {"_space_comments_time", "1893910000000"},
                          {"_space_comments_floor", "1"}})});
  deliver(kSpaceMsgSaveCommentsFirst, 0, Value());
  ASSERT_EQ(page->commentArr().size(), 1u);
  auto& list = *page->loadMoreTableView();
  EXPECT_EQ(list.numberOfSections(), 3u) << "two rounds and the comments";
  EXPECT_FALSE(list.tableFooterView());
  // Scrolls to the end of the list; the lower bound of 0 keeps the offset valid when the content
  // is shorter than the table.
  list.setContentOffset(gfx::Point(0, std::max(0.0, list.contentSize().height - list.bounds().height())));
  list.layoutIfNeeded();
  settle();
  auto bottom = controls_test::renderScreen("contest-photo-entrant-comments");
  ASSERT_TRUE(bottom);
  ASSERT_TRUE(page->voteButtton());
  // The button's place is taken after the scroll and the last settle, so it matches the picture
  // just rendered.
  const gfx::Rect vote = page->voteButtton()->convertRectToView(page->voteButtton()->bounds(), window_.get());
  EXPECT_TRUE(controls_test::hasInk(*bottom, vote.insetBy(4, 4), 255, 255, 255, 30)) << "the white title on the button";
  // The cache is shared beyond this test, so its pictures are taken out again.
  for (const char* name : {"s_a.png", "s_b.png", "s_c.png", "s_d.png", "avatar.png"})
    cache->remove(std::string("http://pics.example/") + name, false);
}

// Against the demo server: the page stores the entrant's posts, groups the rounds 2, 1, 0, reads
// the comments to their end, votes (0 with the new count, then 75 the same day) and comments.
class ContestantPageDemoTest : public apptest::DemoAppTest {};

TEST_F(ContestantPageDemoTest, AnEntrantsRoundsCommentsVotesAndAComment) {
  logIn("20001");
  settle(1.0);
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto page = std::dynamic_pointer_cast<AmbassadorController>(base::Class::named("AmbassadorController")->createInstance());
  ASSERT_TRUE(page);
  auto entry = std::static_pointer_cast<DMAmbassador>(entryPost(kEntrant, "演示同学乙"));
  entry->avatar = "/files/avatar_20002.jpg";
  // Starting from 0 makes the 3 expected further down proof that the count came from the server.
  entry->commentCount = 0;
  page->initWithJS(Value::dictionary({{"entry", Value(entry)}, {"activity", Value(activity(true))}, {"isVoted", Value(false)}}));
  home->navigationController()->pushViewController(page, false);
  settle();

  ASSERT_TRUE(waitFor([&] { return page->spaceArr().size() == 3u; })) << page->spaceArr().size();
  std::vector<std::string> shown;
  for (const auto& p : page->spaceArr()) shown.push_back(p->round);
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  // Checks the table itself, not the page's copy: three posts were saved under this entry.
  EXPECT_EQ(DataBaseManager::sharedInstance()
                ->query("SELECT * FROM _space_ambassador WHERE _space_ambassador_parentId = '94001'", Value(), 0, true)
                .count(),
            3u);
  ASSERT_TRUE(waitFor([&] { return page->commentArr().size() == 3u; }));
  EXPECT_TRUE(page->loadMoreTableView()->loadMoreFooter()->noMoreData()) << "one page holds every comment";
  EXPECT_EQ(page->parentAmbassador()->commentCount, 3);

  // A vote: the new count, then the same day's refusal.
  ASSERT_TRUE(page->voteButtton());
  page->voteHandle();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreditsAction270, 0) == 1; }));
  // The path here is written out with the signed-in user 20001 in front, so it also checks what
  // `ApiURL::user` puts before the rest.
  const auto votes = requestsTo("/20001/campus/activity/91004/81004/vote/72001");
  ASSERT_EQ(votes.size(), 1u);
  EXPECT_EQ(votes[0].method, "POST");
  EXPECT_EQ(votes[0].queryValue("type"), "0");
  // The null check is needed on each try because the bar, and the button with it, is replaced when
  // the result arrives.
  ASSERT_TRUE(waitFor([&] { return page->voteButtton() && page->voteButtton()->isEnabled(); }))
      << "the bar is rebuilt with the page's own word";
  page->voteHandle();
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgCreditsAction270, 75) == 1; }));

  // A comment counts once it is published.
  page->addComment();
  settle();
  auto composer = std::dynamic_pointer_cast<WriteCommentController>(page->navigationController()->topViewController());
  ASSERT_TRUE(composer);
  composer->spaceTextContentTextView()->setText("加油，已投票");
  composer->publishSpace();
  // The count rises from 3 to 4 and the list grows to four rows; they are awaited separately
  // because the two need not change at the same moment.
  ASSERT_TRUE(waitFor([&] { return page->parentAmbassador()->commentCount == 4; }));
  ASSERT_TRUE(waitFor([&] { return page->commentArr().size() == 4u; }));
}

}  // namespace
}  // namespace contestant_page_test
