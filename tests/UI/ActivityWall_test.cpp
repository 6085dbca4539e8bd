// An activity's post wall: the tile sizes a post's pictures give and the height rule, which ids
// may name a page folder, the road of its pages (first page written and read back, a further
// page from the server, a refresh that starts the files over), what a tap opens, a published
// post joining the wall, and the hub's answers to its results (toasts, state, claim).
// PNG "activity-wall".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Activity/Views/MajorActivityQuiltView.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace activity_wall_test {
namespace {

using base::Value;
using Hub = ActiveDetailNewController;

// In a content item object_data is JSON written as text, and the meta_data inside it is text once
// more. Nested dictionaries would not have the shape built here, so both levels go through this.
Value objectText(const Value& object) { return Value(base::Json::write(object)); }

// A content item of type 7 carrying a file of `type` with its thumbnail size (absent when nil).
Value fileItem(int type, const std::string& uri, const Value& w, const Value& h) {
  // A size passed as an empty Value leaves its key out altogether, which is a different case from
  // a size of 0 or -5.
  Value meta = Value::dictionary();
  if (w.isPresent()) meta.set("thumbnailWidth", w);
  if (h.isPresent()) meta.set("thumbnailHeight", h);
  // The thumbnail's address is the file's own with "_sm" added, so "/p/a" is expected later as
  // "/p/a_sm".
  return Value::dictionary(
      {{"type", Value(7)},
       {"object_data", objectText(Value::dictionary({{"type", Value(type)},
                                                     {"uri", Value(uri)},
                                                     {"sub_uri", Value(uri + "_sm")},
                                                     {"meta_data", objectText(meta)}}))}});
}

Value textItem(const std::string& text) {
  return Value::dictionary({{"type", Value(0)}, {"message", Value(text)}});
}

// The owner is the id of the group whose wall the post belongs to, not its writer, who is the
// publisher "20002". The defaults make an ordinary wall post; the tap and publishing tests vary
// owner and types.
Value post(const std::string& id, long long time, Value items, const std::string& owner = "91001",
           const char* messageType = "1707", const char* spaceType = "4") {
  return Value::dictionary(
      {{"message", Value(id)},
       {"message_type", Value(messageType)},
       {"space_type", Value(spaceType)},
       {"owner", Value(owner)},
       {"realtimeInfo", Value::dictionary({{"commendation_count", Value(3)},
                                           {"comment_count", Value(1)},
                                           {"share_count", Value(0)}})},
       {"content", Value::dictionary({{"time", Value(std::to_string(time))},
                                      {"update", Value(std::to_string(time))},
                                      {"name", Value("演示同学乙")},
                                      {"avatar", Value("/files/avatar_20002.jpg")},
                                      {"publisher", Value("20002")},
                                      {"content", std::move(items)}})}});
}

// The starting values matter to later checks: not signed up, 12 members, and an owner other than
// the user of the wall tests. Tests that need another attribute or count overwrite it before the
// hub is pushed.
std::shared_ptr<DMActivity> activityOf(const std::string& id, const std::string& group) {
  auto activity = base::make<DMActivity>();
  activity->activityId = id;
  activity->groupId = group;
  activity->name = "演示活动" + id;
  activity->type = "0";
  activity->attribute = Value(0x5D);
  activity->enterFlag = "false";
  activity->userSum = "12";
  activity->owerId = "20002";
  activity->owerName = "演示同学乙";
  activity->startTime = "1500000000000";
  return activity;
}

// ---- sizes, heights and folders ------------------------------------------------------------

TEST(ActivityWallSizesTest, ThumbnailsGiveTheTilePictureHeight) {
  // The fake measurer is in place until the end of the scope and makes text sizes independent of
  // the fonts installed.
  gfx::ScopedTextMeasurer fake(std::make_shared<gfx::FakeTextMeasurer>());
  // A tile's picture is 143 wide and its height is scaled to that and cut to a whole number: 200
  // by 100 gives 100 * 143 / 200 = 71.5, so "71". A missing, zero or negative size gives 100. So
  // does 1e300 over 1e-300, whose quotient is too large for a double.
  struct Case {
    const char* name;
    std::vector<Value> items;
    const char* height;
    const char* picture;
    const char* attachment;
  } cases[] = {
      {"200 by 100", {fileItem(3, "/p/a", Value(200), Value(100))}, "71", "/p/a_sm", ""},
      {"width 0", {fileItem(3, "/p/a", Value(0), Value(100))}, "100", "/p/a_sm", ""},
      {"width -5", {fileItem(3, "/p/a", Value(-5), Value(100))}, "100", "/p/a_sm", ""},
      {"no width", {fileItem(3, "/p/a", Value(), Value(100))}, "100", "/p/a_sm", ""},
      {"no height", {fileItem(3, "/p/a", Value(200), Value())}, "100", "/p/a_sm", ""},
      {"width 1e-300", {fileItem(3, "/p/a", Value(1e-300), Value(1e300))}, "100", "/p/a_sm", ""},
      {"video at -1", {fileItem(5, "/v/a", Value(200), Value(-1))}, "100", "/v/a_sm", "5"},
      {"two pictures: the first", {fileItem(3, "/p/a", Value(143), Value(50)), fileItem(3, "/p/b", Value(143), Value(90))},
       "50", "/p/a_sm", ""},
      {"a video after a picture", {fileItem(3, "/p/a", Value(143), Value(50)), fileItem(5, "/v/b", Value(143), Value(90))},
       "90", "/p/a_sm", "5"},
      {"music", {fileItem(4, "/m/a", Value(), Value())}, "", "", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With several files the picture comes from the first one. The height does too for two
    // pictures, but a video after a picture brings its own: 90 here, not 50. Music has neither
    // picture nor height, only its attachment type.
    const Value d = ActivityWallCache::displayOf(post("1", 1, Value::array(c.items)));
    EXPECT_EQ(c.height, d["news_h"].stringValue());
    EXPECT_EQ(c.picture, d["imageURLString"].stringValue());
    EXPECT_EQ(c.attachment, d["attachmentType"].stringValue());
  }
}

TEST(ActivityWallSizesTest, TheHeightRuleCorrectsTheRecord) {
  gfx::ScopedTextMeasurer fake(std::make_shared<gfx::FakeTextMeasurer>());
  // The screen height is shared by the whole program, so it is set for these numbers and set again
  // at the end of the test.
  gfx::Screen::setHeight(568);
  // Works out at 456, the tallest a picture or a letter-paper text may be.
  const double limit = 568 - 112;
  // The result is picture plus title plus 50: 71 + 20 + 50 = 141. A stored 1000 is cut to 456 and
  // gives 522, "-5" becomes 100 and gives 150, and an empty height adds nothing, leaving 10 + 50 =
  // 60.
  struct Case {
    const char* name;
    const char* stored;
    int titleHeight;
    double height;
    const char* after;
  } cases[] = {
      {"plain", "71", 20, 71 + 20 + 50, "71"},
      {"taller than the screen", "1000", 16, limit + 16 + 50, "456.000000"},
      {"negative", "-5", 0, 100 + 50, "100"},
      {"none", "", 10, 10 + 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = base::make<News>();
    // Both sizes of the record get the same height and, below, the same width, so the outcome does
    // not depend on which of the two is read.
    record->md_h = record->sm_h = c.stored;
    record->md_w = record->sm_w = "143";
    record->titleHeight = c.titleHeight;
    EXPECT_EQ(c.height, ActivityWallCache::heightForRecord(record));
    // The call writes the corrected height back into the record. The cut one is stored as
    // "456.000000", while values that were fine keep their text.
    EXPECT_EQ(c.after, record->md_h);
    // The second call reads the corrected text, so it must come to the same sum; a table may ask
    // for a height many times.
    EXPECT_EQ(c.height, ActivityWallCache::heightForRecord(record)) << "asking again changes nothing";
  }
  // A letter-paper post whose text is taller than the screen is cut to it.
  auto paper = base::make<News>();
  // Here the height comes from the measured title, as no picture height is set: 4000 characters
  // exceed 456, so the answer is 456 + 50 = 506.
  paper->disPlayType = News::kLetterPaperDisplay;
  paper->title = std::string(4000, 'x');
  EXPECT_EQ(limit + 50, ActivityWallCache::heightForRecord(paper));
  // An object that is no News record has no height and gives 0 rather than failing.
  EXPECT_EQ(0, ActivityWallCache::heightForRecord(base::make<base::Object>()));
  // Without this the tests that follow would be laid out for a screen 568 high.
  gfx::Screen::setHeight(gfx::Screen::kTallHeight);
}

// Ids become parts of a path, so the rule lists what is allowed: the accepted samples hold
// letters, digits, "_" and "-". A dot is refused even inside a name, and so are the empty id, a
// slash, a space, a percent sign and a Chinese character.
TEST(ActivityWallFolderTest, OnlyPlainIdsNameAFolder) {
  struct Case {
    const char* id;
    bool plain;
  } cases[] = {{"91001", true}, {"a_b-C9", true}, {"", false}, {"..", false}, {"../91001", false},
               {"a/b", false},  {"a.b", false},   {"组", false}, {"a b", false}, {"a%2fb", false}};
  for (const Case& c : cases) EXPECT_EQ(c.plain, ActivityWallCache::isPlainId(c.id)) << c.id;
  // Both halves of the path are checked, the group id here and the user id on the next line; one
  // bad half makes the cache unusable.
  EXPECT_FALSE(ActivityWallCache("20001", "../x").usable());
  EXPECT_FALSE(ActivityWallCache("../20001", "91001").usable());
}

// ---- the hub's wall --------------------------------------------------------------------------

class ActivityWallTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the bus and the session values below are added to what
    // it sets up.
    FrameworkTest::SetUp();
    (void)CampusSingleton::sharedInstance();
    // The recording bus notes the requests the hub sends. The tests read them there and supply the
    // answers themselves through reply.
    Global::registerMessageHandle(bus_);
    auto account = base::make<DMAccount>();
    // This id returns in the cache folder and in the addresses built by ApiURL::user, so folder()
    // must name the same user.
    account->userID = "20001";
    account->name = "演示同学甲";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", "20001"}, {"name", "演示同学甲"}}));
    // Texts queued by earlier suites would come up over this one's.
    TabrinToast::instance()->msgQueue().clear();
    // The label is emptied as well as the queue, because toast() reads whatever text it still
    // holds.
    TabrinToast::instance()->msgLabel().setText("");
  }

  std::shared_ptr<Hub> push(const std::shared_ptr<DMActivity>& activity) {
    // The container is shown on the first call and reused afterwards, so a second push puts its
    // hub on top of the first one.
    if (!nav_) show(base::make<TabrinContainerController>());
    // The hub is created through its registered class name, so that registration is exercised too.
    auto hub = std::dynamic_pointer_cast<Hub>(base::Class::named("ActiveDetailNewController")->createInstance());
    hub->initWithJS(Value::dictionary({{"activity", Value(activity)}}));
    nav_->pushViewController(hub, false);
    settle();
    return hub;
  }
  std::string folder(const std::string& group) const {
    // Each user has a folder of his own with one folder per group inside it; the page files are
    // 1.txt, 2.txt and so on.
    return base::AppFolders::caches() + "/major_activity/20001/" + group;
  }
  // A page of `count` posts from `first` down, their times out of order, with "before".
  Value page(const std::string& group, int first, int count) {
    // Posts are numbered down from `first`, each with a text and a picture whose height depends on
    // the number, so neighbouring tiles differ.
    Value messages = Value::array();
    for (int i = 0; i < count; ++i) {
      const int n = first - i;
      // Every second post is dated three steps back: from 90 down the times run 90, 86, 88, 84,
      // 86. The page arrives unsorted and with equal times, so a sorted wall shows that the hub
      // did the sorting.
      const long long time = 1400000000000LL + 1000LL * (i % 2 == 0 ? n : n - 3);
      messages.append(post(std::to_string(n), time,
                           Value::array({textItem("第" + std::to_string(n) + "条"),
                                         fileItem(3, "/files/wall/" + std::to_string(n) + ".jpg", Value(200),
                                                  Value(100 + 10 * (n % 7)))}),
                           group));
    }
    // "before" is the number of the last post, 90 - 30 + 1 = 61 for the first page, and is the
    // position from which the next page leads on.
    return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages},
                                                             {"before", Value(std::to_string(first - count + 1))}})}});
  }
  void reply(int type, int result, Value arg, const std::string& url) {
    // A reply is matched to a wall by the address of its request, so the address is added here as
    // the network layer would do. A value that is no dictionary cannot carry it and is sent as it
    // is.
    if (arg.isDictionary()) arg.set(UpLoadResource::kKeyURL, Value(url));
    Global::sendMessageToControllers(type, result, arg);
    settle();
  }
  std::string firstURL(const std::string& group) const {
    // The first page and a refresh use this same address, so a reply to either is sent with it.
    return ApiURL::user("/campus/myspace/%@/1707", {group}) + "?after=1&limit=30";
  }
  std::string moreURL(const std::string& group) const {
    // The hub asks with the position 0 even when it knows a real one, and the checks compare this
    // address literally.
    return ApiURL::user("/campus/myspace/%@/1707", {group}) + "?before=0&limit=30";
  }
  std::vector<std::string> sentURLs(int type) const {
    // Repeated requests are kept and stay in the order in which they were sent, so a test can
    // count them as well as compare them.
    std::vector<std::string> out;
    for (const auto& v : bus_->of(type)) out.push_back(v.stringValue());
    return out;
  }
  static std::vector<double> times(const Hub& hub, std::size_t from, std::size_t to) {
    // Covers the rows from `from` up to but not including `to`, so one page can be judged apart
    // from its neighbours.
    std::vector<double> out;
    for (std::size_t i = from; i < to; ++i)
      out.push_back(Value(std::dynamic_pointer_cast<News>(hub.dataArray()[i])->time).doubleValue());
    return out;
  }
  // Reading backwards must give rising times, which is the same as falling ones forwards; posts
  // with equal times may stand in either order.
  static bool newestFirst(const std::vector<double>& t) { return std::is_sorted(t.rbegin(), t.rend()); }
  std::string topName() const {
    auto top = nav_->topViewController();
    if (auto standIn = std::dynamic_pointer_cast<StandInScreen>(top)) return standIn->standsForName();
    return top ? top->className() : "";
  }
  // Reads the text without waiting. That is enough after reply, which settles first.
  std::string toast() const { return TabrinToast::instance()->msgLabel().text(); }

  // The framework builds a new fixture for each test, so the recorded messages start empty every
  // time.
  std::shared_ptr<controls_test::RecordingBus> bus_ = std::make_shared<controls_test::RecordingBus>();
};

TEST_F(ActivityWallTest, PagesAreWrittenReadBackAndStartedOverByARefresh) {
  auto hub = push(activityOf("81001", "91001"));
  // Opening the hub sends one page request and one request for the live state, before any answer
  // has come.
  EXPECT_EQ(std::vector<std::string>{firstURL("91001")}, sentURLs(kTaskMsgPostWallPage));
  EXPECT_EQ(1u, bus_->of(kTaskMsgActivityRealtimeState).size());
  EXPECT_TRUE(hub->isAnimating());

  // From here on the road is: the reply is written to 1.txt, the file is read back, and the cards
  // come from what was read.
  reply(kTaskMsgPostWallPage, 0, page("91001", 90, 30), firstURL("91001"));
  const auto file = base::FileUtil::readText(folder("91001") + "/1.txt");
  ASSERT_TRUE(file);
  // Each entry in the file holds the post as the server sent it and the display values worked out
  // from it. The second key is spelled "DispalyData" in the file and has to stay that way to be
  // read again.
  const Value written = base::Json::parse(*file);
  ASSERT_EQ(30u, written["campusSpaceMessage"].count());
  EXPECT_EQ("90", written["campusSpaceMessage"][0]["CampusSpace"]["message"].stringValue());
  EXPECT_EQ("第90条", written["campusSpaceMessage"][0]["DispalyData"]["title"].stringValue());
  EXPECT_EQ("/files/wall/90.jpg_sm", written["campusSpaceMessage"][0]["DispalyData"]["imageURLString"].stringValue());
  // The file keeps the server's order and the cards are sorted by time.
  ASSERT_EQ(30u, hub->dataArray().size());
  EXPECT_TRUE(newestFirst(times(*hub, 0, 30)));
  EXPECT_EQ("61", hub->beforeTime());
  // One counter says how many page files were written, the other how many were shown. A pull can
  // be served from disk as long as the next file is there.
  EXPECT_EQ(1, hub->wallCache()->fileSaveNumber);
  EXPECT_EQ(1, hub->wallCache()->fileReadNumber);
  EXPECT_FALSE(hub->isRefreshing() || hub->isAnimating());

  // A further page: no file 2 yet, so the server is asked once; its page follows page 1,
  // sorted only among itself.
  hub->pullPsCollectionViewDidTriggerLoadMore(*hub->quiltView());
  // Two requests in all: opening sent the first, and this pull the second because 2.txt does not
  // exist.
  EXPECT_EQ((std::vector<std::string>{firstURL("91001"), moreURL("91001")}), sentURLs(kTaskMsgPostWallPage));
  EXPECT_TRUE(hub->isLoadingMore());
  reply(kTaskMsgPostWallPage, 0, page("91001", 60, 30), moreURL("91001"));
  EXPECT_TRUE(base::FileUtil::exists(folder("91001") + "/2.txt"));
  ASSERT_EQ(60u, hub->dataArray().size());
  // Rows 30 to 59 are judged alone. The two pages are joined and not sorted together, so cards
  // already on screen keep their places.
  EXPECT_TRUE(newestFirst(times(*hub, 30, 60)));
  EXPECT_EQ(2, hub->wallCache()->fileReadNumber);

  // A failed page changes nothing but the flags and says so.
  reply(kTaskMsgPostWallPage, 7, Value::dictionary(), moreURL("91001"));
  EXPECT_EQ(Hub::kWallFailed, toast());
  EXPECT_EQ(60u, hub->dataArray().size());

  // A refresh whose reply has no posts keeps the cards and files.
  hub->clickRefreshBtn();
  // A refresh asks for the first page again, not for the position reached by paging.
  EXPECT_EQ(firstURL("91001"), sentURLs(kTaskMsgPostWallPage).back());
  const std::size_t asked = sentURLs(kTaskMsgPostWallPage).size();
  hub->clickRefreshBtn();
  EXPECT_EQ(asked, sentURLs(kTaskMsgPostWallPage).size()) << "nothing while the icon turns";
  // This reply succeeds but brings no messages at all. Emptying the wall for it would throw away
  // 60 cards that are still good.
  reply(kTaskMsgPostWallPage, 0, Value::dictionary({{"myspace", Value::dictionary()}}), firstURL("91001"));
  EXPECT_EQ(60u, hub->dataArray().size());
  EXPECT_TRUE(base::FileUtil::exists(folder("91001") + "/2.txt"));

  // A refresh with posts deletes the page files and shows page 1 read back from disk.
  hub->clickRefreshBtn();
  reply(kTaskMsgPostWallPage, 0, page("91001", 95, 30), firstURL("91001"));
  // Old and new pages must not mix: a 2.txt from before the refresh would otherwise be shown
  // behind the new first page at the next pull.
  EXPECT_FALSE(base::FileUtil::exists(folder("91001") + "/2.txt"));
  ASSERT_EQ(30u, hub->dataArray().size());
  // Post 95 keeps its own time while 94 is dated back to 91, so 95 is the newest and comes first.
  EXPECT_EQ("第95条", std::dynamic_pointer_cast<News>(hub->dataArray()[0])->title);
  // The counter starts over with the files, so the next page will be written as 2.txt again.
  EXPECT_EQ(1, hub->wallCache()->fileSaveNumber);
}

TEST_F(ActivityWallTest, TheFooterSaysWhenTheWallHoldsNothingMore) {
  // A wall the server calls complete ("all", no "before") says so in its footer rather than
  // showing the pull arrow over nothing; a later page that leads on gives the pull back.
  auto hub = push(activityOf("81001", "91001"));
  auto footer = hub->quiltView()->loadMoreView();
  ASSERT_TRUE(footer);
  const Value empty = Value::dictionary({{"messages", Value::array()}});
  struct Case {
    const char* what;
    // The end mark is accepted as a boolean and as the text "true"; false leaves the wall open
    // even though the page is empty.
    Value all;
    bool ends;
  } cases[] = {{"an empty wall, all true", Value(true), true},
               {"an empty wall, all \"true\"", Value("true"), true},
               {"an empty page that is not the end", Value(false), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The footer is put back for each case, as a "no more" left by the previous one would hide a
    // missing change.
    footer->resetStates();
    Value myspace = empty;
    myspace.set("all", c.all);
    hub->clickRefreshBtn();
    reply(kTaskMsgPostWallPage, 0, Value::dictionary({{"myspace", myspace}}), firstURL("91001"));
    EXPECT_EQ(c.ends, footer->noMoreData());
    EXPECT_EQ(c.ends ? LoadMoreTableFooterView::kNoMoreData : LoadMoreTableFooterView::kNormal, footer->state());
    // With nothing left to pull for, the arrow disappears and the first of the footer's texts is
    // shown in the status label.
    EXPECT_EQ(c.ends, footer->arrowView()->isHidden());
    if (c.ends) {
      EXPECT_EQ(footer->textArrayEggs().front(), footer->statusLabel()->text());
    }
  }
  // A page with posts and a cursor leads on: the footer invites a pull again.
  footer->setNoMoreData(true);
  hub->clickRefreshBtn();
  reply(kTaskMsgPostWallPage, 0, page("91001", 90, 30), firstURL("91001"));
  EXPECT_FALSE(footer->noMoreData());
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer->state());
}

TEST_F(ActivityWallTest, TwoHubsKeepTheirOwnPagesAndCounters) {
  // Both hubs are on the stack and both hear every reply sent to the controllers. The address
  // decides which one takes it, also when the wall concerned lies under the other.
  auto lower = push(activityOf("81001", "91001"));
  auto upper = push(activityOf("81002", "91002"));
  reply(kTaskMsgPostWallPage, 0, page("91001", 90, 30), firstURL("91001"));
  EXPECT_EQ(30u, lower->dataArray().size());
  EXPECT_EQ(0u, upper->dataArray().size());
  EXPECT_TRUE(upper->isRefreshing()) << "the other wall's page did not end this one's refresh";
  // Now the upper wall gets its own 10 posts, and the lower one must still hold the 30 it was
  // given before.
  reply(kTaskMsgPostWallPage, 0, page("91002", 40, 10), firstURL("91002"));
  EXPECT_EQ(10u, upper->dataArray().size());
  EXPECT_EQ(30u, lower->dataArray().size());
}

TEST_F(ActivityWallTest, AGroupIdThatIsNoPlainIdMakesNoFolder) {
  // A folder that a "../x" group would reach must stay as it is.
  const std::string outside = base::AppFolders::caches() + "/major_activity/x";
  ASSERT_FALSE(base::AppFolders::ensureSubfolder(base::AppFolders::caches(), "major_activity/x").empty());
  // The content is a mark: should a page ever be written here, the text would no longer be "{}".
  ASSERT_TRUE(base::FileUtil::writeFile(outside + "/1.txt", "{}"));
  for (const char* group : {"../x", "a/b", ".."}) {
    SCOPED_TRACE(group);
    auto hub = push(activityOf("81001", group));
    reply(kTaskMsgPostWallPage, 0, page(group, 90, 30), firstURL(group));
    // Without a usable folder the page cannot take the way over the disk, so the cards come
    // straight from the reply.
    EXPECT_EQ(30u, hub->dataArray().size()) << "the page is still shown";
    // The hub is removed before the next group is tried, so a single wall is listening each time.
    nav_->popViewControllerAnimated(false);
    settle();
  }
  // A file that has vanished reads as an empty text here, so deletion fails the check just as
  // overwriting does.
  EXPECT_EQ("{}", base::FileUtil::readText(outside + "/1.txt").value_or(""));
  // The group "a/b" would have needed a folder "a" first, so its absence shows that no part of the
  // path was made.
  EXPECT_FALSE(base::FileUtil::exists(folder("a")));
  EXPECT_FALSE(base::FileUtil::exists(base::AppFolders::caches() + "/major_activity/20001/1.txt"));
}

TEST_F(ActivityWallTest, TapsOpenTheScreenOfTheirKind) {
  StandInScreen::registerStandIns();
  auto hub = push(activityOf("81001", "91001"));
  struct Case {
    const char* messageType;
    const char* spaceType;
    // True taps the owner's strip of the card, which goes to the space; false taps the card
    // itself, which goes to the post.
    bool strip;
    // Empty means that the tap opens nothing. The message type alone does not decide: "1707" opens
    // with space type "4" and not with "0", while "0" opens with "0".
    const char* opens;
  } cases[] = {
      {"1707", "4", false, "PostBrowserController"}, {"1712", "4", false, "PostBrowserController"},
      {"0", "0", false, "PostBrowserController"},    {"1706", "4", false, ""},
      {"1707", "0", false, ""},                      {"1707", "4", true, "SpaceContainerController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.messageType) + "/" + c.spaceType + (c.strip ? " strip" : ""));
    Value messages = Value::array({post("7", 1, Value::array({textItem("看这里")}), "91001", c.messageType, c.spaceType)});
    // Each case replaces the wall by a refresh with its single post, so row 0 is the post just
    // made and the same hub serves the whole table.
    hub->clickRefreshBtn();
    reply(kTaskMsgPostWallPage, 0, Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}}),
          firstURL("91001"));
    ASSERT_EQ(1u, hub->dataArray().size());
    // Where nothing should open, an unchanged stack depth is the proof; the name on top would be
    // the hub's in any case.
    const std::size_t depth = nav_->viewControllers().size();
    if (c.strip) {
      hub->didSelectSpecialCellAtIndexPath(*hub->quiltView(), ui::IndexPath(0, 0));
    } else {
      hub->didSelectCellAtIndexPath(*hub->quiltView(), ui::IndexPath(0, 0));
    }
    settle();
    if (*c.opens) {
      EXPECT_EQ(c.opens, topName());
      // The opened screen is popped so the next case starts with the hub on top again.
      nav_->popViewControllerAnimated(false);
      settle();
    } else {
      EXPECT_EQ(depth, nav_->viewControllers().size());
    }
  }
}

TEST_F(ActivityWallTest, APublishedPostJoinsOnlyItsActivitysWall) {
  auto hub = push(activityOf("81001", "91001"));
  // The posting address names this activity's group, and the failures below are told here because
  // of it.
  const std::string url = ApiURL::user("/campus/myspace/91001/1707");
  struct Case {
    const char* name;
    int type;
    int result;
    const char* owner;
    // A running total, as the wall is not emptied between cases: the first adds a card, the next
    // two leave it at 1, the fourth makes 2 and the failures keep it there.
    std::size_t shown;
    // Posts that succeeded travel on to the root, even when the wall has taken them. Failures of
    // this wall's own address are told here and go no further.
    bool reachesRoot;
    const char* toast;
  } cases[] = {
      {"into this activity", kTaskMsgPersonalPostAtURL266, 0, "91001", 1, true, ""},
      {"a personal post", kTaskMsgPersonalPostAtURL266, 0, "20001", 1, true, ""},
      {"another activity's", kTaskMsgDuelPosted, 0, "91002", 1, true, ""},
      {"700094 into this one", kTaskMsgDuelPosted, 0, "91001", 2, true, "发帖成功"},
      {"refused", kTaskMsgPersonalPostAtURL266, 6, "91001", 2, false, "您没有权限在该活动中发帖~~"},
      {"the limit", kTaskMsgPersonalPostAtURL266, 477, "91001", 2, false, "亲，发帖已经达到上限了，不能再发布了哦！"},
      {"failed", kTaskMsgPersonalPostAtURL266, -1, "91001", 2, false, "上传失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root_->results.clear();
    bus_->sent.clear();
    TabrinToast::instance()->msgLabel().setText("");
    // The owner inside the reply decides whether the post belongs here. The address is the same in
    // every case, so it cannot be what keeps the other owners' posts out.
    reply(c.type, c.result,
          Value::dictionary({{"spacemessage", post("p1", 5, Value::array({textItem("新帖")}), c.owner)}}), url);
    EXPECT_EQ(c.shown, hub->dataArray().size());
    EXPECT_EQ(c.reachesRoot ? 1u : 0u, rootResults(c.type).size());
    EXPECT_EQ(c.toast, toast());
  }
  EXPECT_EQ("新帖", std::dynamic_pointer_cast<News>(hub->dataArray()[0])->title);
  // Another screen's failed post (another activity's, a personal one) is not told here.
  for (const std::string& other : {ApiURL::user("/campus/myspace/91002"), ApiURL::user("/myspace/page")}) {
    SCOPED_TRACE(other);
    root_->results.clear();
    TabrinToast::instance()->msgLabel().setText("");
    reply(kTaskMsgPersonalPostAtURL266, -1, Value::dictionary(), other);
    EXPECT_EQ("", toast());
    EXPECT_EQ(1u, rootResults(kTaskMsgPersonalPostAtURL266).size()) << "it goes on to the other screens";
  }

  // A deleted post leaves the wall; an unknown id only reloads it; both ask the live state.
  bus_->sent.clear();
  // The last part of the address is the id of the deleted post: "nope" matches no card and "p1"
  // does, which takes the wall from 2 to 1.
  reply(kSpaceMsgDeleteCampusPost, 0, Value::dictionary(), ApiURL::user("/campus/myspace/91001/1707/nope"));
  EXPECT_EQ(2u, hub->dataArray().size());
  reply(kSpaceMsgDeleteCampusPost, 0, Value::dictionary(), ApiURL::user("/campus/myspace/91001/1707/p1"));
  EXPECT_EQ(1u, hub->dataArray().size());
  // The bus was emptied just before the two replies, so the count of 2 is one request for each of
  // them.
  EXPECT_EQ(2u, bus_->of(kTaskMsgActivityRealtimeState).size());
}

// ---- results ---------------------------------------------------------------------------------

TEST_F(ActivityWallTest, ResultCodesGiveTheirToastsStateAndClaim) {
  const std::string signUp = ApiURL::user("/campus/activity/91001/81001");
  const std::string quit = ApiURL::user("/campus/activity/91001/81001/quit");
  const std::string praise = ApiURL::user("/campus/activity/praise/81001");
  const std::string grab = ApiURL::user("/campus/activity/grab/81001");
  struct Case {
    const char* name;
    // Used as the activity's attribute; for a support it chooses the toast. With 0x10 a blank
    // response gives the thanks, with 0x90 the response text is shown, and with 0x1 nothing is,
    // though the support still counts.
    std::int64_t mask;
    const char* sum;
    int type;
    int result;
    Value response;
    std::string url;
    const char* toast;
    // A sign-up raises "0" to "1" and quitting lowers "3" to "2" but never goes below "0". Having
    // signed up already sets the flag without counting the member twice.
    const char* sumAfter;
    const char* enterAfter;
    bool supportAfter;
    // Sign-up results for this activity stop at the hub whatever their code. Quitting, support and
    // tickets go on to the root, and so does another activity's sign-up.
    bool claimed;
  } cases[] = {
      {"sign-up", 0x8, "0", kTaskMsgCreditsAction257, 0, Value("2"), signUp, "亲,你已成功报名,赶紧参与到活动中去吧!", "1", "true", false, true},
      {"signed up already", 0x8, "5", kTaskMsgCreditsAction257, 3, Value(), signUp, "亲,你已经报过名,赶紧参与到活动中去吧!", "5", "true", false, true},
      {"sign-up refused", 0x8, "5", kTaskMsgCreditsAction257, 4, Value(), signUp, "报名失败！", "5", "false", false, true},
      {"sign-up, other code", 0x8, "5", kTaskMsgCreditsAction257, 9, Value(), signUp, "", "5", "false", false, true},
      {"quit", 0x8, "3", kTaskMsgCreditsAction258, 0, Value(), quit, "亲,您已退出活动!", "2", "false", false, false},
      {"quit at 0 stays 0", 0x8, "0", kTaskMsgCreditsAction258, 0, Value(), quit, "亲,您已退出活动!", "0", "false", false, false},
      {"quit failed", 0x8, "3", kTaskMsgCreditsAction258, 5, Value(), quit, "退出活动失败！", "3", "false", false, false},
      {"support", 0x10, "3", kTaskMsgCreditsAction255, 0, Value("  \n"), praise, "亲,有你的支持,我们努力会做得更好,谢谢你!", "3", "false", true, false},
      {"lottery wins", 0x90, "3", kTaskMsgCreditsAction255, 0, Value("中奖了"), praise, "中奖了", "3", "false", true, false},
      {"neither bit", 0x1, "3", kTaskMsgCreditsAction255, 0, Value(), praise, "", "3", "false", true, false},
      {"support twice", 0x10, "3", kTaskMsgCreditsAction255, 59, Value(), praise, "亲,你已经支持过啦,谢谢你!", "3", "false", false, false},
      {"lottery twice", 0x80, "3", kTaskMsgCreditsAction255, 59, Value(), praise, "亲,无法重复参与抽奖的,结果请关注活动公告!", "3", "false", false, false},
      {"support failed", 0x10, "3", kTaskMsgCreditsAction255, -1, Value(), praise, "亲,网络超时,请稍后再试!", "3", "false", false, false},
      {"ticket", 0x40000, "3", kTaskMsgCreditsAction268, 0, Value("抢到了"), grab, "抢到了", "3", "false", false, false},
      {"ticket not open", 0x40000, "3", kTaskMsgCreditsAction268, 72, Value(), grab, "亲,抢票时间还没开始!", "3", "false", false, false},
      {"ticket closed", 0x40000, "3", kTaskMsgCreditsAction268, 73, Value(), grab, "亲,抢票时间已经结束!", "3", "false", false, false},
      {"ticket had", 0x40000, "3", kTaskMsgCreditsAction268, 446, Value(), grab, "亲,你已经抢到票了!", "3", "false", false, false},
      {"ticket, other code", 0x40000, "3", kTaskMsgCreditsAction268, 8, Value(), grab, "", "3", "false", false, false},
      {"another activity's sign-up", 0x8, "3", kTaskMsgCreditsAction257, 0, Value(), ApiURL::user("/campus/activity/91002/81002"), "", "3", "false", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto activity = activityOf("81001", "91001");
    activity->attribute = Value(c.mask);
    activity->userSum = c.sum;
    auto hub = push(activity);
    // Cleared after the push, so nothing that opening the hub caused is counted with the result.
    root_->results.clear();
    TabrinToast::instance()->msgLabel().setText("");
    Value arg = Value::dictionary();
    // Some replies have no response key at all, which is not the same as an empty text or the
    // blank "  \n" of the support case.
    if (c.response.isPresent()) arg.set("response", c.response);
    reply(c.type, c.result, arg, c.url);
    EXPECT_EQ(c.toast, toast());
    EXPECT_EQ(c.sumAfter, hub->activity()->userSum.stringValue());
    EXPECT_EQ(c.enterAfter, hub->activity()->enterFlag.stringValue());
    EXPECT_EQ(c.supportAfter, hub->hasSupport());
    EXPECT_EQ(c.claimed ? 0u : 1u, rootResults(c.type).size());
    // The cases share one activity id, so a hub left on the stack would also answer the next
    // case's result.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ActivityWallTest, TheLiveStateAndTheRealNameCheck) {
  auto activity = activityOf("81001", "91001");
  activity->attribute = Value(0x20008);
  auto hub = push(activity);
  const std::string live = ApiURL::user("/campus/activity/91001/81001/realtime_info");
  struct Live {
    // Among these values only the text "false" leaves the support off. "0" counts as support, and
    // so does a reply without the flag.
    Value praise;
    bool support;
  } lives[] = {{Value("false"), false}, {Value("true"), true}, {Value("0"), true}, {Value(), true}};
  for (const Live& l : lives) {
    Value info = Value::dictionary({{"enter_flag", Value("true")}, {"show_message_flag", Value(2)}});
    if (l.praise.isPresent()) info.set("praise_flag", l.praise);
    reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary({{"realtimeInfo", info}}), live);
    EXPECT_EQ(l.support, hub->hasSupport()) << l.praise.stringValue();
  }
  // Four replies went out in the loop, one for each value, and the visitor count was not set
  // beforehand, so it reads 4.
  EXPECT_EQ("4", hub->activity()->otherInfo["17"].stringValue()) << "each reply counts for a visitor";
  // The live count replaces the one the page was opened with (others signed up since); a reply
  // without one keeps it.
  for (const char* sum : {"7", ""}) {
    Value info = Value::dictionary({{"enter_flag", Value("true")}});
    if (*sum) info.set("user_sum", Value(sum));
    reply(kTaskMsgActivityRealtimeState, 0, Value::dictionary({{"realtimeInfo", info}}), live);
    EXPECT_EQ("7", hub->activity()->userSum.stringValue());
    EXPECT_EQ("已报名 7人", hub->memberCountLB()->text());
  }
  EXPECT_EQ("true", hub->activity()->enterFlag.stringValue());
  // The two replies just sent had no such flag, so the 2 from the earlier ones must have been
  // kept.
  EXPECT_EQ(2, hub->showMessageFlag());

  // The real-name check after a sign-up: "1" is under review, "2" verified.
  struct Verify {
    Value response;
    const char* toast;
  } verifies[] = {{Value("2"), ""}, {Value("1"), "报名成功，实名认证审核中..."}, {Value(), "报名成功，实名认证后才能成为活动选手！"}};
  for (const Verify& v : verifies) {
    TabrinToast::instance()->msgLabel().setText("");
    // Called directly, so the three answers can be tried without signing up each time.
    hub->checkVerify(v.response);
    settle();
    EXPECT_EQ(v.toast, toast()) << v.response.stringValue();
  }
}

TEST_F(ActivityWallTest, RendersTheWallUnderTheHeader) {
  auto hub = push(activityOf("81001", "91001"));
  Value messages = Value::array();
  // Thumbnail heights of 120, 160 and 200 at a width of 200 give pictures 85, 114 and 143 high, so
  // the columns fill unevenly as on a real wall.
  for (int i = 0; i < 6; ++i)
    messages.append(post(std::to_string(i), 100 - i,
                         Value::array({textItem("墙上的第" + std::to_string(i) + "张照片"),
                                       fileItem(3, "/files/wall/" + std::to_string(i) + ".jpg", Value(200),
                                                Value(120 + 40 * (i % 3)))})));
  reply(kTaskMsgPostWallPage, 0, Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}}),
        firstURL("91001"));
  ASSERT_EQ(6u, hub->dataArray().size());
  // Scrolled until 40 points of the header are left, which brings the tiles into the picture.
  hub->quiltView()->setContentOffset(gfx::Point(0, hub->quiltView()->contentHeaderHeight() - 40));
  // The new offset has to be laid out before the screen is drawn and the visible cells are read.
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("activity-wall");
  ASSERT_TRUE(image);
  // Two columns of tiles: a card in each half, each with its caption's ink.
  auto cells = hub->quiltView()->visibleCells();
  ASSERT_GE(cells.size(), 2u);
  bool left = false;
  bool right = false;
  for (const auto& cell : cells) {
    const gfx::Rect r = cell->convertRectToView(cell->bounds(), nullptr);
    // Cards cut off at the top or bottom of the picture are skipped, as their caption may lie
    // outside it.
    if (r.maxY() > 480 || r.minY() < 0) continue;
    (r.midX() < 160 ? left : right) = true;
    // Searches a strip near the foot of the card: 8 in from either side, 40 high and ending 5
    // above the lower edge, where the text stands and not the photo.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(r.minX() + 8, r.maxY() - 45, r.width() - 16, 40), 0, 0, 0, 120))
        << "a caption or the owner line";
  }
  // A card whose middle lies left of 160 counts for the left column, the others for the right.
  // Both flags are needed, or a wall with a single column would pass.
  EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace activity_wall_test
