// The home's friends tab ("圈子") in the running app against the demo server: its first page
// replaces the stored news and an empty store shows the no-data picture; the 120-second probe
// marks the tab when newer news exist and the next appearance fetches the first page; older
// pages (a failure ends the loading, the cursor goes out escaped, none goes out without one,
// "all" sets the footer); a guest sends nothing; a render of the tab on the home.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/FriendNews/HomeFriendNewsCell.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/Main/Controller/HomeFriendNewsController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tools/demo-server/FriendNewsService.h"

namespace home_friend_news_controller_test {
namespace {

using demo::FriendNewsService;

// Counts how many of the newest `count` samples should appear as rows. The kinds repeat in a
// cycle, hence the modulo, and kind 8 adds 0 because the tab leaves such news out. The row count
// for a page of 20 can therefore be below 20.
std::size_t shownOfNewest(int count) {
  std::size_t n = 0;
  for (int i = 0; i < count; ++i)
    n += FriendNewsService::sampleKinds()[static_cast<std::size_t>(i) % FriendNewsService::sampleKinds().size()] != 8;
  return n;
}

// Sample 0 is the newest and each higher index is one step older. The result is in milliseconds,
// so it is divided by 1000.0 before it is compared with lastUpdateDate().
long long sampleTime(int index) { return FriendNewsService::kNewestTime - FriendNewsService::kStep * index; }

// Each test starts logged in as 20001 with the first page already shown. Helpers look the tab up
// again on each call and, apart from home() and page(), dereference it unchecked, so they rely on
// SetUp having found it.
class HomeFriendNewsControllerTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    logIn("20001");
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
    page()->loadViewIfNeeded();
    ASSERT_TRUE(waitForRows(shownOfNewest(20))) << "the first page on load";
    settle(1.0);
  }
  std::shared_ptr<HomePageViewController> home() const {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  }
  // Gives null until the home exists and slot 3 holds the friends page, which lets SetUp poll it
  // while the login is still running.
  std::shared_ptr<HomeFriendNewsController> page() const {
    auto h = home();
    return h ? std::dynamic_pointer_cast<HomeFriendNewsController>(h->subPageControllerInSlot(3)) : nullptr;
  }
  bool waitForRows(std::size_t rows) {
    return waitFor([&] { return page()->friendNewsArr().size() == rows; });
  }
  // First pages and probes carry "after", older pages carry "before", all on the same path, so the
  // key tells them apart. An empty parameter counts as absent. The list covers the whole run, so
  // tests compare its size before and after a step.
  std::vector<demo::RecordedRequest> feedRequests(const std::string& key) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.path == "/20001/myspace/friendfresh" && !r.queryValue(key).empty()) out.push_back(r);
    return out;
  }
  // Stores a first page as the root does.
  void store(const std::vector<int>& samples) {
    base::Value messages = base::Value::array();
    for (int i : samples) messages.append(FriendNewsService::sampleMessage(i));
    Global::sendMessage(kTaskMsgSaveFriendNews,
                        base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", messages}})}}));
    // The save is posted rather than answered, so the store is read back until it holds as many
    // entries as were sent. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(waitFor([&] {
      return Global::sendMessageSync(kTaskMsgReadFriendNews, base::Value()).count() == samples.size();
    }));
    settle();
  }
  LoadMoreTableFooterView& footer() { return *page()->loadMoreTableView()->loadMoreFooter(); }
  // The picture counts as shown only when it is the first subview of the table's own footer view.
  // A missing or empty footer view reads as not shown.
  bool showsNoData() {
    auto* view = page()->loadMoreTableView()->tableFooterView();
    if (!view || view->subviews().empty()) return false;
    auto image = std::dynamic_pointer_cast<ui::ImageView>(view->subviews()[0]);
    return image && image->image() == gfx::Image::named("home_page_friendNews_no_data");
  }
};

TEST_F(HomeFriendNewsControllerTest, TheFirstPageReplacesTheStoredNewsAndAnEmptyStoreShowsThePicture) {
  auto tab = page();
  EXPECT_FALSE(showsNoData());
  for (const auto& news : tab->friendNewsArr()) EXPECT_NE(news->type, 8);
  // An older page is added to the store; the next first page keeps only itself.
  tab->loadMoreTableFooterDidTriggerLoadMore(footer());
  ASSERT_TRUE(waitForRows(shownOfNewest(40)));
  EXPECT_FALSE(tab->pullTableIsLoadingMore());
  EXPECT_FALSE(footer().noMoreData()) << "\"all\" false";
  // The tab now holds two pages. Falling back to the rows of 20 samples shows that the first page
  // replaced the store instead of being merged into it.
  tab->refreshPageData();
  EXPECT_TRUE(tab->refreshing());
  ASSERT_TRUE(waitForRows(shownOfNewest(20)));
  settle();
  EXPECT_FALSE(tab->refreshing());
  EXPECT_FALSE(tab->hasUpdateCount());
  EXPECT_DOUBLE_EQ(tab->lastUpdateDate(), sampleTime(0) / 1000.0) << "the reply's \"after\"";

  // A first page without news empties the store and the tab.
  Global::sendMessage(kTaskMsgSaveFriendNews,
                      base::Value::dictionary({{"myspace", base::Value::dictionary({{"messages", base::Value::array()}})}}));
  ASSERT_TRUE(waitForRows(0));
  EXPECT_TRUE(showsNoData());
  // Sample 3 must be of a shown kind, or the single row awaited next would never come.
  store({3});
  ASSERT_TRUE(waitForRows(1));
  EXPECT_FALSE(showsNoData());
}

TEST_F(HomeFriendNewsControllerTest, TheProbeMarksTheTabAndTheNextAppearanceFetchesTheFirstPage) {
  auto tab = page();
  struct Case {
    const char* name;
    std::vector<int> stored;
    std::string after;
    bool marked;
  };
  // The probe asks from one past the newest stored time, so that item itself does not count as
  // newer. With samples 30 and 31 stored it sends sampleTime(30) + 1, and samples 0 to 29 are
  // newer, so the tab is marked. The marked case has to stay last, because the steps after the
  // loop start from a marked tab.
  const Case cases[] = {
      {"nothing newer", {0, 1}, std::to_string(sampleTime(0) + 1), false},
      {"an empty store asks after 2", {}, "2", true},
      {"newer news on the server", {30, 31}, std::to_string(sampleTime(30) + 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A mark left by the previous case would hold the next probe back, and the wait below would
    // run out.
    tab->setHasUpdateCount(false);
    if (c.stored.empty()) {
      // Here "messages" is missing altogether, unlike the empty array of the test above; both must
      // empty the store.
      Global::sendMessage(kTaskMsgSaveFriendNews, base::Value::dictionary({{"myspace", base::Value::dictionary()}}));
      ASSERT_TRUE(waitForRows(0));
    } else {
      store(c.stored);
    }
    const std::size_t probes = feedRequests("after").size();
    Global::sendMessageToControllers(kTaskMsgFriendNewsRefresh, 0, base::Value());
    ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgFriendFresh) > 0 && feedRequests("after").size() > probes; }));
    settle();
    const auto sent = feedRequests("after");
    EXPECT_EQ(sent.back().queryValue("after"), c.after);
    // One item is enough to tell whether anything newer exists, so the limit of 1 separates a
    // probe from a first page, which asks for 20.
    EXPECT_EQ(sent.back().queryValue("limit"), "1");
    EXPECT_EQ(tab->hasUpdateCount(), c.marked);
  }
  // While marked no probe goes out; the next appearance asks for the first page.
  const std::size_t before = feedRequests("after").size();
  Global::sendMessageToControllers(kTaskMsgFriendNewsRefresh, 0, base::Value());
  settle();
  EXPECT_EQ(feedRequests("after").size(), before);
  tab->viewDidAppear(false);
  ASSERT_TRUE(waitForRows(shownOfNewest(20)));
  EXPECT_EQ(feedRequests("after").back().queryValue("limit"), "20");
  EXPECT_FALSE(tab->hasUpdateCount());
}

TEST_F(HomeFriendNewsControllerTest, OlderPagesEndTheirLoadingAndSendTheCursorEscaped) {
  auto tab = page();
  auto& table = *tab->loadMoreTableView();
  // A failed older page ends the loading state with the failure.
  tab->loadMoreTableFooterDidTriggerLoadMore(footer());
  EXPECT_TRUE(tab->pullTableIsLoadingMore());
  const std::size_t toasts = app.toasts.size();
  // The failure is handed in directly with status 1, ahead of the real reply to the request just
  // started. The settle below lets that reply arrive before the next step.
  EXPECT_FALSE(tab->handleMessage(kTaskMsgFriendNews325, 1, base::Value()));
  EXPECT_FALSE(tab->pullTableIsLoadingMore());
  EXPECT_FALSE(footer().isLoading());
  ASSERT_EQ(app.toasts.size(), toasts + 1);
  EXPECT_EQ(app.toasts.back(), HomeFriendNewsController::kTimeoutToast);
  settle();

  // "all" sets and clears the footer's no-more-data state.
  for (bool all : {true, false}) {
    tab->handleMessage(kTaskMsgFriendNews325, 0,
                       base::Value::dictionary({{"myspace", base::Value::dictionary({{"all", all}})}}));
    EXPECT_EQ(footer().noMoreData(), all);
  }

  // A cursor of the server's own text goes out as one escaped value.
  const std::string odd = "1399 & limit=999";
  tab->handleMessage(kTaskMsgFriendNews324, 0, base::Value::dictionary({{"myspace", base::Value::dictionary({{"before", odd}})}}));
  ASSERT_EQ(*tab->beforeTime(), odd);
  const std::size_t older = feedRequests("before").size();
  tab->loadMoreTableFooterDidTriggerLoadMore(footer());
  ASSERT_TRUE(waitFor([&] { return feedRequests("before").size() == older + 1; }));
  const auto sent = feedRequests("before").back();
  EXPECT_EQ(sent.queryValue("before"), odd);
  EXPECT_EQ(sent.queryValue("limit"), "20");
  ASSERT_TRUE(waitFor([&] { return !tab->pullTableIsLoadingMore(); }));

  // With an empty cursor nothing goes out: a toast, and the loading ends after 1 s.
  tab->handleMessage(kTaskMsgFriendNews324, 0, base::Value::dictionary({{"myspace", base::Value::dictionary({{"before", ""}})}}));
  const std::size_t count = feedRequests("before").size();
  const std::size_t shown = app.toasts.size();
  // The delegate method is called directly, so the footer is put into its loading state by hand;
  // otherwise there would be no loading to end.
  footer().startAnimatingWithScrollView(table);
  tab->loadMoreTableFooterDidTriggerLoadMore(footer());
  EXPECT_EQ(app.toasts.size(), shown + 1);
  EXPECT_EQ(app.toasts.back(), HomeFriendNewsController::kNoMoreToast);
  // 0.9 s and then 0.2 s of test time bracket the 1 s delay: still loading at 0.9, ended by 1.1.
  core.task().fastForwardBy(0.9);
  EXPECT_TRUE(footer().isLoading());
  core.task().fastForwardBy(0.2);
  EXPECT_FALSE(footer().isLoading());
  EXPECT_FALSE(tab->pullTableIsLoadingMore());
  settle();
  EXPECT_EQ(feedRequests("before").size(), count);
}

TEST_F(HomeFriendNewsControllerTest, AGuestSendsNothing) {
  auto session = CampusSingleton::sharedInstance();
  const base::Value student = session->student();
  // A user id of "0" makes the session a guest. The session object is shared, so the student saved
  // above is put back at the end.
  session->setStudent(base::Value::dictionary({{"user_id", "0"}}));
  const std::size_t sent = core.server().requests().size();
  // A new page is needed because the home's own tab already loaded its news as a logged-in
  // student.
  auto guestPage = base::make<HomeFriendNewsController>();
  guestPage->loadViewIfNeeded();
  EXPECT_FALSE(guestPage->refreshing());
  Global::sendMessageToControllers(kTaskMsgFriendNewsRefresh, 0, base::Value());
  // Gives the page a cursor, so that the load-more below stays silent because of the guest and not
  // for want of a cursor.
  guestPage->handleMessage(kTaskMsgFriendNews324, 0, base::Value::dictionary({{"myspace", base::Value::dictionary({{"before", "5"}})}}));
  guestPage->loadMoreTableFooterDidTriggerLoadMore(*guestPage->loadMoreTableView()->loadMoreFooter());
  guestPage->egoRefreshTableHeaderDidTriggerRefresh(*guestPage->refreshHeaderView());
  settle(2.0);
  std::size_t feed = 0;
  // Looks only at requests made since the switch to a guest, and matches any path naming the feed,
  // since feedRequests() would see only those of user 20001.
  for (std::size_t i = sent; i < core.server().requests().size(); ++i)
    feed += core.server().requests()[i].path.find("friendfresh") != std::string::npos;
  EXPECT_EQ(feed, 0u);
  EXPECT_FALSE(guestPage->refreshing()) << "a pull ends at once";
  session->setStudent(student);
}

TEST_F(HomeFriendNewsControllerTest, TheTabAsTheUserSeesIt) {
  home()->scrollToPageAtIndex(3);
  settle(2.0);
  auto table = page()->loadMoreTableView();
  table->layoutIfNeeded();
  auto image = controls_test::renderScreen("home_friend_news_tab");
  ASSERT_TRUE(image);
  std::shared_ptr<HomeFriendNewsCell> cell;
  // Keeps the first visible cell of the news class; cells of another class are passed over.
  for (const auto& visible : table->visibleCells())
    if (!cell) cell = std::dynamic_pointer_cast<HomeFriendNewsCell>(visible);
  ASSERT_TRUE(cell);
  // Converting to a null view gives window coordinates, which are also what the rendered screen is
  // searched in below.
  const gfx::Rect frame = table->convertRectToView(table->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(frame.minX(), 12);
  const gfx::Rect text = cell->messageView().convertRectToView(cell->messageView().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, text, 0, 0, 0, 90)) << "the news' words";
}

}  // namespace
}  // namespace home_friend_news_controller_test
