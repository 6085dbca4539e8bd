// The friends' news screen against the demo server: the stored news show at once (gifts left
// out) and a first page replaces them through the store, newest first; ten older pages end in
// the footer's no-more-data state; the replies' failures and odd shapes; what a tap on each
// kind of news opens (also from the home's friends tab), the group screen by role; a render
// of the screen; and the quick-launch component opening the screen in the running app, where a
// tap opens the post in the post browser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/FriendNews/FriendNewsCell.h"
#include "UI/FriendNews/FriendNewsController.h"
#include "UI/FriendNews/FriendNewsOpener.h"
#include "UI/Home/Components/AppComponentLauncher.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/FriendNewsService.h"

namespace friend_news_controller_test {
namespace {

using demo::FriendNewsService;

// A feed reply with these sample news, renamed so that they differ from the server's.
base::Value storedReply(const std::vector<int>& samples, const std::string& prefix) {
  // The nesting myspace, messages is the one a feed reply has, so the store can take this value as
  // if it had come from the server. The order of `samples` is the order of the news in the reply.
  base::Value messages = base::Value::array();
  for (int i : samples) {
    base::Value m = FriendNewsService::sampleMessage(i);
    m.set("message", prefix + std::to_string(i));
    messages.append(m);
  }
  return base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}});
}

// How many of the newest `count` sample news the screen shows (gifts never).
std::size_t shownOfNewest(int count) {
  // The sample kinds repeat: news i has the kind at i modulo the length of the list, so `count`
  // may be larger than the list. Kind 8 is the gift. The comparison adds 1 for any other kind and
  // 0 for a gift, which makes the result the row count to wait for after `count` news have been
  // fetched.
  std::size_t n = 0;
  for (int i = 0; i < count; ++i)
    n += FriendNewsService::sampleKinds()[static_cast<std::size_t>(i) % FriendNewsService::sampleKinds().size()] != 8;
  return n;
}

// The real app with the sample user logged in on the home, whose root stores the pages.
class FriendNewsControllerTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    logIn("20001");
    // The home fetches news for its own tab too. Letting that finish first keeps its request and
    // its rows out of what the tests store and count afterwards.
    settle(2.0);
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Stores a first page as the root does, replacing what the home's tab fetched.
  void store(const base::Value& reply, std::size_t rows) {
    // The save is only posted here, so the wait below polls the store until it holds the new rows.
    // `rows` counts stored news, gifts included: samples 0, 5 and 10 make 3 although the screen
    // shows 2 of them. A failed ASSERT leaves this helper only, not the calling test.
    Global::sendMessage(kTaskMsgSaveFriendNews, reply);
    ASSERT_TRUE(waitFor([&] { return Global::sendMessageSync(kTaskMsgReadFriendNews, base::Value()).count() == rows; }));
    settle();
  }
  std::shared_ptr<FriendNewsController> open() {
    // Both marks must be taken before the push, because the screen sends its first request as it
    // opens. requests() subtracts sentBefore_, which is still 0 here as long as a test calls
    // open() once.
    sentBefore_ = requests("after");
    toastsBefore_ = app.toasts.size();
    auto screen = base::make<FriendNewsController>();
    home()->navigationController()->pushViewController(screen, false);
    // Loads the view at once, so that a test can look at the stored rows as soon as open()
    // returns, before any reply has been handled.
    screen->loadViewIfNeeded();
    return screen;
  }
  bool waitForRows(const FriendNewsController& screen, std::size_t rows) {
    // The row count is the sign that a page has passed through the store and reached the screen;
    // the tests check the contents only after it.
    return waitFor([&] { return screen.friendNewsArr().size() == rows; });
  }
  // Feed requests that carry `key`, since the screen opened.
  int requests(const std::string& key) {
    // A request for a first page carries "after" and one for an older page carries "before", so a
    // non-empty value of `key` tells the two apart on the same path.
    int n = 0;
    for (const auto& r : core.server().requests())
      if (r.path == "/20001/myspace/friendfresh" && !r.queryValue(key).empty()) ++n;
    // Only the "after" count is taken relative to open(), since the home's tab asks for a first
    // page as well. The "before" count covers the whole test.
    return n - (key == "after" ? sentBefore_ : 0);
  }
  std::vector<std::string> newToasts() const {
    // The toast list only grows, so everything from the remembered index on is new. A test may
    // move toastsBefore_ forward to look at one step alone.
    return {app.toasts.begin() + static_cast<std::ptrdiff_t>(toastsBefore_), app.toasts.end()};
  }

  int sentBefore_ = 0;
  std::size_t toastsBefore_ = 0;
};

TEST_F(FriendNewsControllerTest, StoredNewsShowAtOnceAndTheFirstPageReplacesThemNewestFirst) {
  // A post, a gift and a group, stored before the screen opens.
  store(storedReply({0, 5, 10}, "kept"), 3);
  auto screen = open();
  // Checked before the test waits for anything, so these two rows can only come from the store and
  // not from the server.
  ASSERT_EQ(screen->friendNewsArr().size(), 2u) << "the gift is not shown";
  EXPECT_EQ(screen->friendNewsArr()[0]->type, 0);
  EXPECT_EQ(screen->friendNewsArr()[1]->type, 513);
  EXPECT_EQ(screen->loadMoreTableView()->numberOfRowsInSection(0), 2u);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "朋友新事");
  EXPECT_EQ(screen->needCondition(), 1u);

  ASSERT_TRUE(waitForRows(*screen, shownOfNewest(FriendNewsController::kPageLimit)));
  // Opening the screen asks for the first page exactly once.
  EXPECT_EQ(requests("after"), 1);
  const auto& rows = screen->friendNewsArr();
  // The times are compared as numbers, and strictly: a news item shown twice would fail here just
  // as a wrong order would.
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_GT(base::Value(rows[i - 1]->time).longLongValue(), base::Value(rows[i]->time).longLongValue()) << i;
  for (const auto& row : rows) EXPECT_NE(row->type, 8);
  ASSERT_TRUE(screen->beforeTime());
  // The mark for the next older page is the time of the oldest news in this one. The page holds
  // samples 0 to 19, each one step older than the one before, so the oldest lies 19 steps before
  // the newest.
  EXPECT_EQ(*screen->beforeTime(), std::to_string(FriendNewsService::kNewestTime - 19 * FriendNewsService::kStep));
  EXPECT_TRUE(newToasts().empty());
}

TEST_F(FriendNewsControllerTest, TenOlderPagesEndInNoMoreDataAndAreKeptInTimeOrder) {
  auto screen = open();
  ASSERT_TRUE(waitForRows(*screen, shownOfNewest(20)));
  auto& table = *screen->loadMoreTableView();
  auto& footer = *table.loadMoreFooter();
  // Each round adds 20 news to those already kept: after page 1 the newest 40 are there, after
  // page 2 the newest 60, and after page 10 the newest 220, each time less the gifts.
  for (int page = 1; page <= FriendNewsController::kMaxOlderPages; ++page) {
    SCOPED_TRACE(page);
    // The test calls the footer's delegate methods itself, in the order a pull does: first whether
    // loading may begin, then the trigger.
    ASSERT_TRUE(screen->LoadMoreTableShouldBegin(footer));
    screen->loadMoreTableFooterDidTriggerLoadMore(footer);
    ASSERT_TRUE(waitForRows(*screen, shownOfNewest(20 * (page + 1))));
    EXPECT_EQ(screen->beforeCount(), page);
    // The footer must turn to its end state on the last allowed page and not on an earlier one.
    EXPECT_EQ(footer.noMoreData(), page == FriendNewsController::kMaxOlderPages);
  }
  EXPECT_FALSE(screen->LoadMoreTableShouldBegin(footer));
  // One request for each page: the refusal above sent nothing more.
  EXPECT_EQ(requests("before"), FriendNewsController::kMaxOlderPages);
  const auto& rows = screen->friendNewsArr();
  for (std::size_t i = 1; i < rows.size(); ++i)
    ASSERT_GT(base::Value(rows[i - 1]->time).longLongValue(), base::Value(rows[i]->time).longLongValue()) << i;

  // A first page again keeps only the newest page.
  screen->requestFriendFreshData();
  ASSERT_TRUE(waitForRows(*screen, shownOfNewest(20)));
}

TEST_F(FriendNewsControllerTest, RepliesOfEveryShapeLeaveTheScreenSound) {
  auto screen = open();
  ASSERT_TRUE(waitForRows(*screen, shownOfNewest(20)));
  // Copied, not referenced, because the cases below overwrite the screen's own mark.
  const std::string cursor = *screen->beforeTime();
  struct Case {
    const char* name;
    int type;
    int result;
    base::Value reply;
    const char* toast;  // "" none
    const char* before;  // nullptr: unchanged
    int countDelta;
  };
  // The replies go straight to handleMessage, past the server and the store. A first page without
  // a mark shows a toast and leaves the page count alone; an older page without one is silent but
  // still uses up one of the ten pages. A failure changes neither the mark nor the count.
  const Case cases[] = {
      {"first page fails", kTaskMsgFriendNews324, 1, base::Value(), FriendNewsController::kTimeoutToast, nullptr, 0},
      {"first page without myspace", kTaskMsgFriendNews324, 0, base::Value::dictionary({{"x", 1}}), "", nullptr, 0},
      {"first page of the wrong shape", kTaskMsgFriendNews324, 0, base::Value::dictionary({{"myspace", "text"}}), "",
       nullptr, 0},
      {"first page without a mark", kTaskMsgFriendNews324, 0,
       base::Value::dictionary({{"myspace", base::Value::dictionary()}}), FriendNewsController::kNoMoreToast, nullptr, 0},
      {"first page with a mark", kTaskMsgFriendNews324, 0,
       base::Value::dictionary({{"myspace", base::Value::dictionary({{"before", "77"}})}}), "", "77", 0},
      {"older page fails", kTaskMsgFriendNews325, 1, base::Value(), FriendNewsController::kTimeoutToast, nullptr, 0},
      {"older page without a mark still counts", kTaskMsgFriendNews325, 0,
       base::Value::dictionary({{"myspace", base::Value::dictionary()}}), "", nullptr, 1},
      {"older page with a mark", kTaskMsgFriendNews325, 0,
       base::Value::dictionary({{"myspace", base::Value::dictionary({{"before", "66"}})}}), "", "66", 1},
      {"a failed store broadcast", kTaskMsgFriendNewsStored, 1, base::Value(), "", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toastsBefore_ = app.toasts.size();
    // Two of the cases move the mark, to "77" and "66", so it is put back before each one. The
    // page count is not reset; it is read afresh and compared by its difference.
    screen->setBeforeTime(cursor);
    const int count = screen->beforeCount();
    const std::size_t rows = screen->friendNewsArr().size();
    // Returning false leaves the message to other receivers, whether or not this screen made use
    // of it.
    EXPECT_FALSE(screen->handleMessage(c.type, c.result, c.reply)) << "never claimed";
    const auto toasts = newToasts();
    EXPECT_EQ(toasts.size(), std::string(c.toast).empty() ? 0u : 1u);
    if (!toasts.empty()) {
      EXPECT_EQ(toasts.front(), c.toast);
    }
    EXPECT_EQ(*screen->beforeTime(), c.before ? c.before : cursor);
    EXPECT_EQ(screen->beforeCount(), count + c.countDelta);
    EXPECT_EQ(screen->friendNewsArr().size(), rows) << "the stored rows stay";
    EXPECT_FALSE(screen->loadMoreTableView()->loadMoreFooter()->isLoading());
  }

  // Without a mark a pull sends nothing and only ends the footer's loading, after 1 s.
  screen->setBeforeTime(std::string());
  const int sent = requests("before");
  auto& footer = *screen->loadMoreTableView()->loadMoreFooter();
  // The trigger is called by hand, so the loading state that a real pull would have set has to be
  // started here.
  footer.startAnimatingWithScrollView(*screen->loadMoreTableView());
  screen->loadMoreTableFooterDidTriggerLoadMore(footer);
  // The two steps stand on either side of the 1 s delay: at 0.9 s the footer still loads, at 1.1 s
  // it has stopped.
  core.task().fastForwardBy(0.9);
  EXPECT_TRUE(footer.isLoading());
  core.task().fastForwardBy(0.2);
  EXPECT_FALSE(footer.isLoading());
  // Runs whatever is still queued, so that a request sent by mistake would have reached the server
  // before the count is compared.
  core.task().runUntilIdle();
  EXPECT_EQ(requests("before"), sent);
}

TEST(FriendNewsOpenerTest, ATapOpensWhatTheNewsIsAbout) {
  StandInScreen::registerStandIns();
  using Place = FriendNewsOpener::Place;
  auto personal = base::make<DMPersonalSpace>();
  auto campus = base::make<DMCampusSpace>();
  auto hand = base::make<DMBreakSpace>();
  auto duel = base::make<DMPKSpace>();
  auto group = base::make<DMGroup>();
  group->groupId = "59999";
  auto activity = base::make<DMActivity>();
  struct Case {
    int type;
    std::shared_ptr<base::Object> record;
    Place place;
    const char* opens;  // nullptr nothing; "" the group screen
    int usedForType;    // of the post browser
    const char* title;  // of the post browser, "" none
  };
  const Place F = Place::FeedScreen, H = Place::HomeTab;
  // The kind alone does not decide: the record must be of the class that kind needs, so kind 0
  // with a group opens nothing. The place matters too: 5000 opens a post from the home's tab but
  // nothing on the feed screen, and a gift behaves the same way. Kind 1603 carries a campus record
  // yet uses type 1 with the photo title, where kind 1 uses type 3.
  const Case cases[] = {
      {0, personal, F, FriendNewsOpener::kPostBrowser, 1, ""},
      {14, personal, F, FriendNewsOpener::kPostBrowser, 1, ""},
      {5001, personal, H, FriendNewsOpener::kPostBrowser, 1, ""},
      {1000, personal, F, FriendNewsOpener::kPostBrowser, 1, ""},
      {0, group, F, nullptr, 0, ""},
      {1, campus, F, FriendNewsOpener::kPostBrowser, 3, "帖子详情"},
      {1, personal, F, nullptr, 0, ""},
      {5000, campus, F, nullptr, 0, ""},
      {5000, campus, H, FriendNewsOpener::kPostBrowser, 3, "帖子详情"},
      {1603, campus, F, FriendNewsOpener::kPostBrowser, 1, "照片详情"},
      {13, hand, F, FriendNewsOpener::kHandHolding, 0, ""},
      {13, personal, H, nullptr, 0, ""},
      {4000, duel, H, FriendNewsOpener::kDuel, 0, ""},
      {4001, duel, F, nullptr, 0, ""},
      {512, nullptr, F, FriendNewsOpener::kSpace, 0, ""},
      {8, nullptr, F, nullptr, 0, ""},
      {8, nullptr, H, FriendNewsOpener::kSpace, 0, ""},
      {513, group, F, "", 0, ""},
      {513, group, H, FriendNewsOpener::kGroupDetailPage, 0, ""},
      {513, activity, F, nullptr, 0, ""},
      {514, activity, H, FriendNewsOpener::kActivity, 0, ""},
      {514, group, F, nullptr, 0, ""},
      {99, personal, F, nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.place == H ? " tab" : " screen"));
    DMFriendNews news;
    news.type = c.type;
    // Kinds 512 and 8 are tried without a record, since their target is built from the user ids in
    // the news itself.
    news.setObjectData(c.record ? base::Value(c.record) : base::Value());
    // Publisher and owner get different ids so that the checks below can tell which of the two was
    // opened.
    news.publisher = "20003";
    news.owner = "20004";
    news.name = "丙";
    news.avatar = "/files/avatar_20003.jpg";
    const auto target = FriendNewsOpener::targetFor(news, c.place);
    ASSERT_EQ(target.has_value(), c.opens != nullptr);
    // For a case that should open nothing, the missing target was the whole check.
    if (!target) continue;
    EXPECT_EQ(target->className, c.opens);
    if (target->className == FriendNewsOpener::kPostBrowser) {
      // Compares the pointers: the browser must get the very record the news holds, not a copy of
      // it.
      EXPECT_EQ(target->argument["messageData"].object(), c.record);
      EXPECT_EQ(target->argument["usedForType"].intValue(), c.usedForType);
      EXPECT_FALSE(target->argument["isInSpecialArea"].boolValue());
      EXPECT_EQ(target->argument["title"].stringValue(), c.title);
    } else if (target->className == FriendNewsOpener::kSpace) {
      auto student = target->argument["student"].objectAs<DMStudent>();
      ASSERT_TRUE(student);
      // A gift leads to its owner, 20004, and the name stays empty instead of taking the one in
      // the news. Kind 512 leads to the publisher, 20003, with that name.
      EXPECT_EQ(student->user_id, c.type == 8 ? "20004" : "20003");
      EXPECT_EQ(student->name, c.type == 8 ? "" : "丙");
    } else if (c.record) {
      // The key under which the record is passed depends on the target. For a group it also
      // depends on the place: "group" for the group screen, "groupData" for the detail page opened
      // from the home's tab.
      const char* key = c.type == 514 ? "activity" : c.type == 513 ? (c.place == F ? "group" : "groupData") : "data";
      EXPECT_EQ(target->argument[key].object(), c.record);
    }
  }
}

TEST(FriendNewsOpenerTest, AGroupOpensWithTheMembersTabsForAManagerAndAMember) {
  StandInScreen::registerStandIns();
  auto group = base::make<DMGroup>();
  group->groupId = "59999";
  struct Case {
    int role;
    std::vector<std::string> tabs;
  };
  // Roles 0 and 1 get the same three tabs, in this order; role 2 gets the join page alone.
  const Case cases[] = {
      {0, {FriendNewsOpener::kGroupChat, FriendNewsOpener::kGroupSpace, FriendNewsOpener::kGroupProfile}},
      {1, {FriendNewsOpener::kGroupChat, FriendNewsOpener::kGroupSpace, FriendNewsOpener::kGroupProfile}},
      {2, {FriendNewsOpener::kGroupJoin}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    auto screen = FriendNewsOpener::groupScreen(group, c.role);
    auto item = screen->tabrinNavigationItem();
    EXPECT_TRUE(item->leftBarItem());
    EXPECT_FALSE(item->showSeperator());
    ASSERT_EQ(item->rightBarItems().size(), c.tabs.size());
    for (std::size_t i = 0; i < c.tabs.size(); ++i) {
      // Each tab carries the controller it shows, so its class name tells which page the tab leads
      // to.
      auto tab = std::dynamic_pointer_cast<TabrinBarNavChildItem>(item->rightBarItems()[i]);
      ASSERT_TRUE(tab && tab->childController());
      EXPECT_EQ(tab->childController()->className(), c.tabs[i]);
      EXPECT_TRUE(tab->image() && tab->highlightedImage());
    }
  }
}

TEST_F(FriendNewsControllerTest, TheScreenAsTheUserSeesIt) {
  auto screen = open();
  ASSERT_TRUE(waitForRows(*screen, shownOfNewest(20)));
  // Gives work that is still pending once the rows are there, such as the pictures, time to finish
  // before the screen is drawn.
  core.task().fastForwardBy(2.0);
  core.task().runUntilIdle();
  auto table = screen->loadMoreTableView();
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("friend_news_screen");
  ASSERT_TRUE(image);
  auto cell = std::dynamic_pointer_cast<FriendNewsCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // With no target view the rectangle is converted to window coordinates, which are those of the
  // rendered image.
  const gfx::Rect name = cell->nameLabel().convertRectToView(cell->nameLabel().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, name, 185, 150, 100, 40)) << "the friend's name in its gold";
  const gfx::Rect avatar = cell->avatarBtn().convertRectToView(cell->avatarBtn().bounds(), nullptr);
  // One pixel at the middle is enough: if it is not close to white, something has been drawn
  // there.
  EXPECT_FALSE(controls_test::probe(*image, avatar.midX(), avatar.midY()).near(255, 255, 255, 8)) << "the avatar";
  // The table sits 12 in and 10 down in the panel, as wide as its content area.
  EXPECT_EQ(table->frame(), gfx::Rect(12, 10, screen->contentView()->contentArea().width(),
                                      screen->contentView()->contentArea().height() + 4));
}

// ---- in the running app ----

TEST_F(FriendNewsControllerTest, TheComponentOpensTheScreenWithTheServersNewsAndATapOpensThePost) {
  home()->launcher()->launchAppComponent(6);
  // Declared outside the wait so that the lambda can fill it. The lookup gives null until the
  // component has opened the screen, hence the null test before the rows are counted.
  std::shared_ptr<FriendNewsController> screen;
  ASSERT_TRUE(waitFor([&] {
    screen = std::dynamic_pointer_cast<FriendNewsController>(Global::getController(FriendNewsController::staticClass()));
    return screen && screen->friendNewsArr().size() == shownOfNewest(20);
  }));
  settle(1.0);
  // The tap below goes to row 0 and expects a post, so this has to hold first.
  EXPECT_EQ(screen->friendNewsArr().front()->type, 0) << "the newest sample news is a post";
  auto table = screen->loadMoreTableView();
  table->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<FriendNewsCell>(table->cellForRowAtIndexPath(ui::IndexPath(0, 0)));
  ASSERT_TRUE(cell);
  // On the row's words, not on its picture (which opens the photo browser).
  tap(cell->descLabel());
  auto nav = home()->navigationController();
  ASSERT_TRUE(waitFor([&] { return nav->topViewController()->className() == "PostBrowserController"; }));
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(nav->topViewController());
  ASSERT_TRUE(browser);
  auto post = browser->data().objectAs<DMPersonalSpace>();
  ASSERT_TRUE(post);
  // The id of sample news 0, the newest: the tapped row's own record has arrived in the browser.
  EXPECT_EQ(post->messageId, "fn0");
}

}  // namespace
}  // namespace friend_news_controller_test
