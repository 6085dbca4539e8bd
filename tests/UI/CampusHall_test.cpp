// The campus hall against the demo server: the tabs (introduction, street view, feed, freshmen
// page), the first page replacing the school's stored posts and older pages added to them, the
// load-more guards on the mock clock, the tips of an older page, the school picture arriving
// late, the post browser and the composer it opens, renders of both tabs, and the hall opened
// from the home's campus component in the running app.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/CampusSpace/Controllers/CampusSpaceController.h"
#include "UI/CampusSpace/Controllers/StreetMapViewController.h"
#include "UI/CampusSpace/Models/SchoolInfo.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/FriendNews/HomeFriendNewsCell.h"
#include "UI/Space/Views/ShareLinkView.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace campus_hall_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// Non-empty text here is what makes the hall open on tab 0; with an empty or blank introduction
// the same hall opens on the feed, tab 2.
constexpr const char* kIntroduction = "演示大学创建于1902年，是一所历史悠久的综合性大学。";
// A path on the demo server, handed to setOwnSchool only by the tests that wait for the picture.
// The other tests leave the picture empty.
constexpr const char* kPicture = "/files/school/1001_bg.jpg";

// The school_group_id of 1001 is what makes group 1001 the user's own school, so it has to agree
// with the id in setOwnSchool. The pdata value is JSON text held in a string, not a nested
// dictionary, hence the escaped quotes.
base::Value sampleStudent() {
  return base::Value::dictionary(
      {{"id", "20001"},
       {"user_id", "20001"},
       {"name", "演示同学甲"},
       {"avatar", "/files/avatar_20001.jpg"},
       {"school_group_id", "1001"},
       {"school_short_name", "演示大学"},
       {"pdata", "{\"sdatas\":[{\"school_serverId\":\"1001\",\"school_name\":\"演示大学\"}]}"}});
}

class CampusHallTest : public ::testing::Test {
 protected:
  // The server has to run before the app starts, because the account comes from it, and the
  // student has to be set before startApp reads the App record. The short screen height is set
  // before the window is made.
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.student = sampleStudent();
    // Only the test that writes a post needs the outbox, and it turns it on itself with
    // startOutboxNow.
    app.startOutbox = false;
    core_.startApp(app);
    StandInScreen::registerStandIns();
    // The lambda captures this fixture, so it may not outlive the test. The presenter that was
    // there before is kept and put back in TearDown.
    savedToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
    navtest::openNavigationWindow(window_, driver_, nav_);
    // Work queued by opening the window is finished here, so each test starts from an idle loop.
    core_.task().runUntilIdle();
  }
  // The window lets go of its root controller before the navigation is reset, and the driver goes
  // before the window it was opened with. The tall screen height is restored for whichever test
  // runs next.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    driver_.reset();
    window_.reset();
    ResourceHandler::setToastPresenter(savedToasts_);
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // The session's record of the user's own school.
  static void setOwnSchool(const std::string& desc, const std::string& street, const std::string& picture = "") {
    // The id and name stay fixed and only the three arguments vary. The tab test calls this once
    // per case, so a hall opened afterwards has to see the newest record rather than the one of
    // the case before.
    CampusSingleton::sharedInstance()->addSchoolInfo(base::Value::dictionary({{"school_id", "1001"},
                                                                              {"school_name", "演示大学"},
                                                                              {"desc", desc},
                                                                              {"bg_img", picture},
                                                                              {"street_img", street}}));
  }
  // The group id decides whose feed is opened. With "1001" the own school is reached through
  // initWithCollege, which is how tests open the same feed a second time; "2001" and "3001" are
  // other schools.
  static std::shared_ptr<DMCollege> college(const std::string& groupId) {
    auto c = base::make<DMCollege>();
    c->group_id = groupId;
    c->name = "示范学院";
    return c;
  }
  // The own school through init, any other through initWithCollege.
  std::shared_ptr<CampusSpaceController> open(std::shared_ptr<DMCollege> other = nullptr) {
    auto hall = other ? base::make<CampusSpaceController>(other) : base::make<CampusSpaceController>();
    nav_->pushViewController(hall, false);
    // This runs what is already queued, but replies from the server may come later, so tests that
    // need posts call waitForFirstPage as well.
    core_.task().runUntilIdle();
    // Laying out the table creates its rows, which the publish button and the cells depend on.
    hall->loadMoreTableView()->layoutIfNeeded();
    return hall;
  }
  // Both conditions are needed. For an empty school the count of 0 holds from the start and only
  // isFirstRequest makes the wait real; for a school with stored posts the count tells the fresh
  // page from the older, longer list. The result is false when 20 seconds pass without both.
  bool waitForFirstPage(const CampusSpaceController& hall, std::size_t posts) {
    return core_.task().runUntil([&] { return !hall.isFirstRequest() && hall.spaceInfoArr().size() == posts; }, 20.0);
  }
  // First pages and older pages use the same path and differ only in the query, "after" against
  // "before". The result keeps the order of arrival, so index 0 is the first page and index 1 the
  // first older one.
  std::vector<RecordedRequest> hallRequests(const std::string& group) {
    std::vector<RecordedRequest> out;
    for (const auto& r : core_.server().requests())
      if (r.method == "GET" && r.path == "/20001/campus/myspace/" + group + "/0") out.push_back(r);
    return out;
  }
  // The ids keep the feed's order, so front is the topmost post and back the one an older page is
  // asked from.
  static std::vector<std::string> ids(const CampusSpaceController& hall) {
    std::vector<std::string> out;
    for (const auto& p : hall.spaceInfoArr()) out.push_back(p->messageId);
    return out;
  }
  // Each match overwrites the one before, so the TipsView added last wins. Only direct subviews of
  // the hall's view are looked at, and the text is empty when none of them is a tip.
  static std::string lastTip(CampusSpaceController& hall) {
    std::string text;
    for (const auto& sub : hall.view()->subviews())
      if (auto tips = std::dynamic_pointer_cast<TipsView>(sub)) text = tips->textLb().text();
    return text;
  }
  // The tag serves as the index into switchButtons, and at() throws for a tag outside the row. A
  // failed tap ends only this helper, since ASSERT returns from the function it stands in.
  void tapTab(CampusSpaceController& hall, int tag) {
    ASSERT_TRUE(driver_->tap(*hall.switchButtons().at(static_cast<std::size_t>(tag))));
    core_.task().runUntilIdle();
  }
  // Popping without animation and running to idle lets the next case of a table start from the
  // bare root.
  void backToRoot() {
    nav_->popToRootViewControllerAnimated(false);
    core_.task().runUntilIdle();
  }

  struct Toast {
    std::string text;
    bool immediately;
  };
  // Declared first and so destroyed last, after the window, the driver and the navigation that
  // were built on the running app.
  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
  std::vector<Toast> toasts_;
  ResourceHandler::ToastPresenter savedToasts_;
};

// Each case stores a new school record, opens a new hall, taps the tabs in order and compares the
// final state. With an introduction, taps {2, 0} go to the feed and back, ending on tab 0; without
// one, tap {0} is refused with a toast and tab 2 stays selected.
TEST_F(CampusHallTest, TheTabsShowTheIntroductionOrTheFeedToastOrOpenAPage) {
  struct Case {
    const char* name;
    const char* desc;
    const char* street;
    // Tags in the order they are tapped. An empty list checks the state in which the hall opens.
    std::vector<int> taps;
    // The tab selected after all taps. Only 0 and 2 occur, because tabs 1 and 3 open a page or
    // show a toast and leave the selection where it was.
    int selected;
    bool showDesc;
    const char* toast;  // "" none
    const char* opens;  // "" the hall stays on top
  };
  const char* noIntro = CampusSpaceController::kNoIntroductionToast;
  const char* noStreet = CampusSpaceController::kNoStreetViewToast;
  // The blanks case mixes ASCII white space with the ideographic space U+3000. All of it has to
  // count as blank, otherwise the hall would open on an introduction with nothing to read.
  const Case cases[] = {
      {"opens on the introduction", kIntroduction, "", {}, 0, true, "", ""},
      {"re-tapping the selected tab", kIntroduction, "", {0}, 0, true, "", ""},
      {"to the feed", kIntroduction, "", {2}, 2, false, "", ""},
      {"feed and back", kIntroduction, "", {2, 0}, 0, true, "", ""},
      {"no introduction", "", "", {0}, 2, false, noIntro, ""},
      {"blanks only", " \n\u3000\t\n", "", {0}, 2, false, noIntro, ""},
      {"street view", kIntroduction, "http://127.0.0.1:1/street.html", {1}, 0, true, "", "StreetMapViewController"},
      {"no street view", "", "", {1}, 2, false, noStreet, ""},
      {"freshmen page", kIntroduction, "", {3}, 0, true, "", "NovelNewsPageController"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture and is shared by all cases, so a toast left from the case
    // before would spoil the count below.
    toasts_.clear();
    setOwnSchool(c.desc, c.street);
    auto hall = open();
    for (int tag : c.taps) tapTab(*hall, tag);
    ASSERT_TRUE(hall->selectedSwitchBtn());
    EXPECT_EQ(c.selected, hall->selectedSwitchBtn()->tag());
    for (const auto& b : hall->switchButtons()) EXPECT_EQ(b->tag() == c.selected, b->isSwitchSelected()) << b->tag();
    EXPECT_EQ(c.showDesc, hall->showDesc());
    auto table = hall->loadMoreTableView();
    // The introduction is the table's footer over no sections at all. The feed has two: section 0
    // holds the publish row and section 1 the posts.
    EXPECT_EQ(c.showDesc ? 0u : 2u, table->numberOfSections());
    EXPECT_EQ(c.showDesc, table->loadMoreFooter()->isHidden());
    // Loading more is blocked twice on the introduction: the footer is hidden, and the hall also
    // refuses when asked whether a load may begin.
    EXPECT_EQ(!c.showDesc, hall->LoadMoreTableShouldBegin(*table->loadMoreFooter()));
    EXPECT_EQ(c.showDesc, hall->descFooter().get() == table->tableFooterView());
    // The first character of the text is tested, which is the terminating zero for "", so empty
    // strings take the else branch.
    if (*c.toast) {
      ASSERT_EQ(1u, toasts_.size());
      EXPECT_EQ(c.toast, toasts_[0].text);
      EXPECT_TRUE(toasts_[0].immediately);
    } else {
      EXPECT_TRUE(toasts_.empty());
    }
    auto top = nav_->topViewController();
    if (!*c.opens) {
      EXPECT_EQ(hall, top);
    } else {
      EXPECT_EQ(c.opens, top->className() == "StandInScreen"
                             ? std::dynamic_pointer_cast<StandInScreen>(top)->standsForName()
                             : top->className());
      if (auto street = std::dynamic_pointer_cast<StreetMapViewController>(top)) {
        EXPECT_EQ(c.street, street->urlString());
        // The title is the school's name followed by the words for street view, so it also shows
        // that the record's name reached the page.
        EXPECT_EQ("演示大学街景", street->tabrinNavigationItem()->title());
        ASSERT_TRUE(street->webview());
        EXPECT_EQ(street->contentView()->bounds().width(), street->webview()->frame().width());
      }
      if (auto page = std::dynamic_pointer_cast<StandInScreen>(top)) {
        EXPECT_EQ(1608, page->argument()["messageType"].intValue());
      }
    }
    backToRoot();
  }
}

// The school has no introduction, so the hall opens on the feed. The first page brings posts 71001
// to 71030, the older page adds 15 more up to 71045, and a second hall is back at 30.
TEST_F(CampusHallTest, AnOlderPageIsAddedAndTheNextFirstPageReplacesTheStoredPosts) {
  setOwnSchool("", "");
  auto hall = open();
  ASSERT_TRUE(waitForFirstPage(*hall, 30));
  ASSERT_EQ(1u, hallRequests("1001").size());
  EXPECT_EQ("1", hallRequests("1001")[0].queryValue("after"));
  EXPECT_EQ("30", hallRequests("1001")[0].queryValue("limit"));
  EXPECT_EQ("71001", ids(*hall).front());
  EXPECT_EQ("71030", ids(*hall).back());

  auto table = hall->loadMoreTableView();
  // The delegate method is called directly instead of scrolling to the end. The first page has to
  // be in by now, because without posts the hall sends no request for older ones.
  hall->loadMoreTableFooterDidTriggerLoadMore(*table->loadMoreFooter());
  ASSERT_TRUE(core_.task().runUntil([&] { return hall->spaceInfoArr().size() == 45; }, 20.0));
  ASSERT_EQ(2u, hallRequests("1001").size());
  EXPECT_EQ("71030", hallRequests("1001")[1].queryValue("before")) << "paged by the last post's id";
  EXPECT_EQ("30", hallRequests("1001")[1].queryValue("limit"));
  EXPECT_EQ("71001", ids(*hall).front()) << "what the user was reading stays";
  EXPECT_EQ("71045", ids(*hall).back());
  // The tip counts what was added, 45 - 30 = 15, and not the 30 that were asked for.
  EXPECT_EQ("更新15条新数据", lastTip(*hall));

  // A hall opened afresh: its first page takes the place of all 45.
  auto again = open(college("1001"));
  // The first hall is still on the stack below. Reaching exactly 30 again, with 71030 last, shows
  // that the first page replaced the 45 stored posts and was not merged into them.
  ASSERT_TRUE(waitForFirstPage(*again, 30));
  EXPECT_EQ("71030", ids(*again).back());
}

// The replies are handed to the hall by message instead of coming from the server, so that a
// failure, a missing list and an empty list can each be tried.
TEST_F(CampusHallTest, AnOlderPageTellsWhatItBrought) {
  // A school whose hall is empty on the server: only the injected page fills the feed.
  auto older = [](int n) {
    // The ids count up from 99001 while the times fall by 1000 per entry, so the list runs from
    // newest to oldest. With n = 30 the last id is 99030.
    base::Value messages = base::Value::array();
    for (int i = 0; i < n; ++i) {
      messages.append(base::Json::parse(base::format(
          R"({"message":"%d","owner":"2001","space_type":4,"message_type":0,
              "content":{"publisher":"20002","name":"演示同学乙","time":"%lld","content":[{"type":0,"message":"旧帖%d"}]}})",
          99001 + i, 1300000000000LL - i * 1000LL, i)));
    }
    return base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}});
  };
  struct Case {
    const char* name;
    int result;
    base::Value reply;
    const char* tip;
    std::size_t feed;
  };
  // A missing myspace and an empty message list give the same tip, while a non-zero result gives
  // the failure tip. Only the last case adds posts to the feed.
  const Case cases[] = {
      {"failure", -1, base::Value::dictionary(), "数据请求失败！", 0},
      {"no myspace", 0, base::Value::dictionary(), "没有更新数据", 0},
      {"no entries", 0, older(0), "没有更新数据", 0},
      {"thirty", 0, older(30), "更新30条新数据", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hall = open(college("2001"));
    // The hall's own first page is awaited even though it is empty, so the reply injected below is
    // the one that is judged.
    ASSERT_TRUE(waitForFirstPage(*hall, 0));
    auto table = hall->loadMoreTableView();
    auto footer = table->loadMoreFooter();
    // No request was triggered, so the footer is set spinning by hand. The reply has to stop it in
    // every case, the failure included.
    footer->startAnimatingWithScrollView(*table);
    ASSERT_TRUE(footer->isLoading());
    // The message goes out to the controllers at large and not to this hall directly. Halls of
    // earlier cases were popped before.
    Global::sendMessageToControllers(kTaskMsgSpacePage481, c.result, c.reply);
    core_.task().runUntilIdle();
    EXPECT_EQ(c.tip, lastTip(*hall));
    EXPECT_FALSE(footer->isLoading());
    EXPECT_EQ(c.feed, hall->spaceInfoArr().size());
    if (c.feed) {
      EXPECT_EQ("99001", ids(*hall).front());
      EXPECT_EQ("99030", ids(*hall).back());
    }
    backToRoot();
  }
}

TEST_F(CampusHallTest, LoadMoreWithoutAFirstPageOrPostsSendsNothingAndStopsAfterOneSecond) {
  // Group 3001 gets a route that answers with status 500, so its first page fails and
  // isFirstRequest stays true. Group 2001 succeeds with an empty feed. These are the two states in
  // which there is no last post to page from.
  core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/myspace/3001/0",
                          [](const RecordedRequest&, const DemoServer::Params&) {
                            return DemoReply::json("{\"status\":\"500\"}", 500);
                          });
  struct Case {
    const char* name;
    const char* group;
    bool firstRequest;
  };
  const Case cases[] = {
      {"the first page failed", "3001", true},
      {"an empty feed", "2001", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hall = open(college(c.group));
    // waitForFirstPage would never come true for the failed case, so the test waits for the
    // request to reach the server and then for the loop to run dry.
    ASSERT_TRUE(core_.task().runUntil([&] { return hallRequests(c.group).size() == 1; }, 20.0));
    core_.task().runUntilIdle();
    EXPECT_EQ(c.firstRequest, hall->isFirstRequest());
    auto table = hall->loadMoreTableView();
    auto footer = table->loadMoreFooter();
    footer->startAnimatingWithScrollView(*table);
    hall->loadMoreTableFooterDidTriggerLoadMore(*footer);
    // The two steps enclose the one-second stop: after 0.9 seconds the footer still spins, after
    // 0.9 + 0.2 = 1.1 it has stopped. The clock is a mock, so no real time is spent.
    core_.task().fastForwardBy(0.9);
    EXPECT_TRUE(footer->isLoading());
    core_.task().fastForwardBy(0.2);
    EXPECT_FALSE(footer->isLoading());
    // A request that was merely queued gets its chance to go out here. The count of 1 below is the
    // first page alone.
    core_.task().runUntilIdle();
    EXPECT_EQ(1u, hallRequests(c.group).size()) << "no older page asked for";
    backToRoot();
  }
}

TEST_F(CampusHallTest, ALatePictureEnlargesTheHeaderToPictureHeightPlusTheTabs) {
  setOwnSchool(kIntroduction, "", kPicture);
  // Built before the picture can have arrived.
  auto hall = base::make<CampusSpaceController>();
  // The hall is pushed directly because open() runs the loop to idle, and the picture could arrive
  // during that run.
  nav_->pushViewController(hall, false);
  ASSERT_TRUE(hall->tableHeader());
  EXPECT_EQ(CampusSpaceController::kTabRowHeight, hall->tableHeader()->frame().height()) << "not cached yet";
  EXPECT_EQ(0, hall->schoolImageView()->frame().height());
  ASSERT_TRUE(core_.task().runUntil([&] { return hall->schoolImageView()->image() != nullptr; }, 20.0));
  // The picture reaches 12 points past the table on both sides, which gives the extra 24 in width
  // and the -12 for its left edge. A table 296 wide would give a width of 320, a picture height of
  // 320 * 300 / 640 = 150 and a header of 200.
  const double width = hall->loadMoreTableView()->bounds().width() + 24;
  const double picture = width * 300 / 640;
  EXPECT_DOUBLE_EQ(picture, hall->schoolImageView()->frame().height());
  EXPECT_DOUBLE_EQ(-12, hall->schoolImageView()->frame().minX());
  EXPECT_DOUBLE_EQ(width, hall->schoolImageView()->frame().width());
  EXPECT_DOUBLE_EQ(picture + 50, hall->tableHeader()->frame().height());
  // The tabs' container starts exactly where the picture ends, so the late picture pushes the tabs
  // down and does not cover them.
  EXPECT_DOUBLE_EQ(picture, hall->switchButtons()[0]->superview()->frame().minY());
  EXPECT_EQ(hall->tableHeader().get(), hall->loadMoreTableView()->tableHeaderView());

  // A second hall finds the picture in the cache and is built with it.
  backToRoot();
  auto cached = open();
  EXPECT_DOUBLE_EQ(picture + 50, cached->tableHeader()->frame().height());
}

TEST_F(CampusHallTest, APostOpensTheBrowserAndThePublishRowTheComposer) {
  setOwnSchool("", "");
  auto hall = open();
  ASSERT_TRUE(waitForFirstPage(*hall, 30));
  auto table = hall->loadMoreTableView();
  // Row heights come from two sources: a constant for the publish row in section 0, and for posts
  // the cell's own measurement at the table's current width. Row 2 of section 1 is element 2 of
  // the feed.
  EXPECT_EQ(CampusSpaceController::kPublishRowHeight, table->rectForRowAtIndexPath(ui::IndexPath(0, 0)).height());
  EXPECT_DOUBLE_EQ(HomeFriendNewsCell::cellHeightForCampusSpace(hall->spaceInfoArr()[2], table->bounds().width()),
                   table->rectForRowAtIndexPath(ui::IndexPath(1, 2)).height());

  hall->didSelectRowAtIndexPath(*table, ui::IndexPath(0, 0));
  core_.task().runUntilIdle();
  EXPECT_EQ(hall, nav_->topViewController()) << "the publish row's button takes the taps";

  // Row 2 is chosen rather than row 0, so a browser that simply took the first post would fail the
  // id check below.
  hall->didSelectRowAtIndexPath(*table, ui::IndexPath(1, 2));
  core_.task().runUntilIdle();
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(nav_->topViewController());
  ASSERT_TRUE(browser) << nav_->topViewController()->className();
  EXPECT_EQ(3, browser->usedForType());
  EXPECT_EQ("帖子详情", browser->tabrinNavigationItem()->title());
  EXPECT_TRUE(browser->isInSpecialArea());
  auto post = browser->data().objectAs<DMCampusSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(hall->spaceInfoArr()[2]->messageId, post->messageId);
  backToRoot();

  // The pop took the hall off the stack, but the local pointer kept it alive, so the very same
  // hall is pushed again with its posts still in it.
  nav_->pushViewController(hall, false);
  core_.task().runUntilIdle();
  table->layoutIfNeeded();
  ASSERT_TRUE(hall->publishButton());
  ASSERT_TRUE(driver_->tap(*hall->publishButton()));
  core_.task().runUntilIdle();
  auto composer = std::dynamic_pointer_cast<WriteSpaceController>(nav_->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ("说点趣事吧", composer->title());
  // The composer gets the space type and owner that this feed's posts carry: type 4, as in the
  // JSON of the older-page test, and the school's group id as owner.
  EXPECT_EQ(4, composer->spaceType());
  EXPECT_EQ("1001", composer->spaceOwner());
}

TEST_F(CampusHallTest, APostWrittenInTheHallShowsAtOnceAndTheServerKeepsItUntilItIsDeleted) {
  setOwnSchool("", "");
  auto hall = open();
  ASSERT_TRUE(waitForFirstPage(*hall, 30));
  // SetUp left the outbox off. It is started only once the feed is complete, so the count of 31
  // below can come only from the new post.
  core_.startOutboxNow();
  hall->loadMoreTableView()->layoutIfNeeded();
  ASSERT_TRUE(driver_->tap(*hall->publishButton()));
  core_.task().runUntilIdle();
  auto composer = std::dynamic_pointer_cast<WriteSpaceController>(nav_->topViewController());
  ASSERT_TRUE(composer);
  composer->spaceTextContentTextView()->setText("新学期第一帖");
  // The first right bar item sends the post. Its handler is called directly, and the cast gives
  // null if the item is of another class.
  auto* send = dynamic_cast<TabrinBarActionItem*>(composer->tabrinNavigationItem()->rightBarItems().front().get());
  ASSERT_NE(nullptr, send);
  composer->handleTabrinBarActionItem(*send);
  // Shown from the store before the server answers, then replaced by the server's copy.
  ASSERT_TRUE(core_.task().runUntil([&] {
    return hall->spaceInfoArr().size() == 31 && hall->spaceInfoArr().front()->content() == "新学期第一帖";
  }, 20.0));
  // The length of the id tells the two copies apart: the local one has at least 36 characters,
  // while server ids such as 71001 are short. The id may be read only after this, because the
  // deletion below is addressed by the server's id.
  ASSERT_TRUE(core_.task().runUntil([&] { return hall->spaceInfoArr().front()->messageId.size() < 36; }, 20.0));
  const std::string written = hall->spaceInfoArr().front()->messageId;

  auto again = open(college("1001"));
  // The page is still 30 long with the new post in it, because the limit of 30 applies to the
  // whole page.
  ASSERT_TRUE(waitForFirstPage(*again, 30));
  EXPECT_EQ(written, again->spaceInfoArr().front()->messageId) << "the server's first page holds it";

  // The publisher deletes it from the row; the next first page no longer has it.
  auto cell = std::dynamic_pointer_cast<HomeFriendNewsCell>(
      again->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
  ASSERT_TRUE(cell);
  cell->deleteCell();
  // The third hall may be opened only after the server has received the deletion, otherwise its
  // first page could still hold the post.
  ASSERT_TRUE(core_.task().runUntil([&] {
    for (const auto& r : core_.server().requests())
      if (r.method == "DELETE" && r.path == "/20001/myspace/" + written) return true;
    return false;
  }, 20.0));
  ASSERT_TRUE(core_.task().runUntil([&] {
    // The feed may be empty for a moment, and front() on an empty vector is undefined, so
    // emptiness is tested first.
    return !again->spaceInfoArr().empty() && again->spaceInfoArr().front()->messageId != written;
  }, 20.0));
  auto third = open(college("1001"));
  ASSERT_TRUE(waitForFirstPage(*third, 30));
  EXPECT_EQ("71001", third->spaceInfoArr().front()->messageId);
}

TEST_F(CampusHallTest, BothTabsAsTheUserSeesThem) {
  setOwnSchool(kIntroduction, "", kPicture);
  auto hall = open();
  ASSERT_TRUE(core_.task().runUntil([&] { return hall->schoolImageView()->image() != nullptr; }, 20.0));
  ASSERT_TRUE(waitForFirstPage(*hall, 30));
  // Picture and posts have both arrived, and the remaining work is run before rendering so the
  // image shows a settled screen.
  core_.task().runUntilIdle();
  auto image = controls_test::renderScreen("campus_hall_introduction");
  ASSERT_TRUE(image);
  auto inWindow = [&](ui::View& v) { return v.convertRectToView(v.bounds(), window_.get()); };
  // The school's name in its red, the heading in orange, the picture above the tabs.
  ui::View& name = *hall->descFooter()->subviews()[0];
  // The footer's subviews are addressed by position, 0 for the name and 2 for the heading, so a
  // change in the order they are added needs a change here.
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(name), 201, 59, 39, 40));
  ui::View& heading = *hall->descFooter()->subviews()[2];
  EXPECT_TRUE(controls_test::hasInk(*image, inWindow(heading), 191, 71, 20, 40));
  const gfx::Rect picture = inWindow(*hall->schoolImageView());
  EXPECT_FALSE(controls_test::probe(*image, picture.midX(), picture.minY() + 5).near(255, 255, 255, 10));
  // The selection mark under the first tab only.
  const gfx::Rect tab0 = inWindow(*hall->switchButtons()[0]);
  const gfx::Rect tab2 = inWindow(*hall->switchButtons()[2]);
  // The strip is 5 points high and starts 10 above the tab's lower edge, so it covers the mark and
  // leaves out the 5 points below it.
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(tab0.minX(), tab0.maxY() - 10, tab0.width(), 5), 0xf0, 0x8a, 0x24, 30));
  EXPECT_FALSE(controls_test::hasInk(*image, gfx::Rect(tab2.minX(), tab2.maxY() - 10, tab2.width(), 5), 0xf0, 0x8a, 0x24, 30));

  tapTab(*hall, 2);
  hall->loadMoreTableView()->layoutIfNeeded();
  auto feed = controls_test::renderScreen("campus_hall_feed");
  ASSERT_TRUE(feed);
  ASSERT_TRUE(hall->publishButton());
  EXPECT_TRUE(controls_test::hasInk(*feed, inWindow(*hall->publishButton()), 0xfb, 0xee, 0xe0, 12));
  auto cell = std::dynamic_pointer_cast<HomeFriendNewsCell>(
      hall->loadMoreTableView()->cellForRowAtIndexPath(ui::IndexPath(1, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(controls_test::hasInk(*feed, inWindow(cell->messageView()), 0, 0, 0, 90)) << "the first post's text";
  // The rectangle of tab 2 was measured before the switch. Using it again also requires that the
  // header keeps its place when the tab changes.
  EXPECT_TRUE(controls_test::hasInk(*feed, gfx::Rect(tab2.minX(), tab2.maxY() - 10, tab2.width(), 5), 0xf0, 0x8a, 0x24, 30));

  // Further down: a picture post, a shared link and a post with a picture.
  auto table = hall->loadMoreTableView();
  // Scrolling puts the second post at the top, and the layout that follows creates the cells
  // there. Without it the cell asked for below might not exist yet.
  table->setContentOffset(gfx::Point(0, table->rectForRowAtIndexPath(ui::IndexPath(1, 1)).minY()));
  table->layoutIfNeeded();
  auto more = controls_test::renderScreen("campus_hall_feed_scrolled");
  ASSERT_TRUE(more);
  auto link = std::dynamic_pointer_cast<HomeFriendNewsCell>(table->cellForRowAtIndexPath(ui::IndexPath(1, 2)));
  ASSERT_TRUE(link);
  EXPECT_FALSE(link->shareLinkView().isHidden()) << "the shared link's box";
}

// ---- in the running app ----

class CampusHallAppTest : public apptest::DemoAppTest {};

TEST_F(CampusHallAppTest, TheCampusComponentOpensTheOwnSchoolsHallOnItsFirstPage) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  home->launcher()->launchAppComponent(16);
  std::shared_ptr<CampusSpaceController> hall;
  // The hall is made some time after the launch, so it is looked up on every round. The pointer
  // found in the last round remains in the outer variable for the checks that follow.
  ASSERT_TRUE(waitFor([&] {
    hall = std::dynamic_pointer_cast<CampusSpaceController>(Global::getController(CampusSpaceController::staticClass()));
    return hall && !hall->isFirstRequest() && hall->spaceInfoArr().size() == 30;
  }));
  // One request for the school's record is enough. A second would mean that the launch or the hall
  // asked again.
  EXPECT_EQ(1u, requestsTo("/20001/campus/school/1001/info").size());
  EXPECT_EQ(CampusSpaceController::kTitle, hall->tabrinNavigationItem()->title());
  ASSERT_TRUE(hall->schoolInfo());
  EXPECT_EQ("1001", hall->schoolInfo()->school_id) << "the reply's id keys the session's record";
  EXPECT_EQ("演示大学", hall->schoolInfo()->school_name);
  EXPECT_EQ(0, hall->defaultIndex()) << "the sample school has an introduction";
  ASSERT_TRUE(waitFor([&] { return hall->schoolImageView()->image() != nullptr; }));
  tap(*hall->switchButtons()[2]);
  EXPECT_FALSE(hall->showDesc());
  EXPECT_EQ("71001", hall->spaceInfoArr().front()->messageId);
}

}  // namespace
}  // namespace campus_hall_test
