// A paged list against the demo server: the first page arrives by the screen's own request,
// each pull past the end asks the engine for the next older page (the engine continues from
// the list's paging state), and the list's end turns the footer into its no-more-data mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace load_more_paging_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

// One sizing decides the whole test: 25 ids in pages of 10 give three pages, 25 to 16, 15 to 6 and
// 5 to 1, so the last one is short. The page size is also written as limit=10 in the screen's URL,
// which the demo route does not read, so change both together.
constexpr int kList = kTaskMsgCampusActivities;
constexpr int kItems = 25;
constexpr int kPage = 10;

// The list screen as feature screens build it on the framework.
class ActivityListScreen : public BaseTabrinController, public LoadMoreTableFooterDelegate {
 public:
  // The table is installed before the request goes out because handleMessage uses
  // loadMoreTableView() without a null check.
  void viewDidLoad() override {
    BaseTabrinController::viewDidLoad();
    framework_test::installLoadMoreTable(*this, gfx::Rect(0, 20, 320, 460), 44);
    requestPage();
  }
  // The first page and each pull send this same URL with before=0. The cursor the server receives
  // on later pages is put in by the engine, so the screen keeps no page position of its own.
  void requestPage() { sendMessage(kList, base::Value(ApiURL::user("/campus/activity?before=0&limit=10"))); }

  bool handleMessage(int type, int result, base::Value arg) override {
    if (type != kList) return false;
    // Cleared on a failure too. Until then LoadMoreTableShouldBegin refuses a pull, so no second
    // page can be asked for before the first answer.
    setIsFirstRequest(false);
    if (result == 0) {
      if (auto list = arg["list"].arrayRef()) {
        // Pages are appended without looking for duplicates, so a page fetched twice would show up
        // in the test's comparison of ids.
        for (const auto& item : *list) ids.push_back(item["id"].stringValue());
      }
      if (arg["all"].boolValue()) loadMoreTableView()->loadMoreFooter()->setNoMoreData(true);
    }
    // These two run whatever the result was, so a failed page also ends the footer's loading state
    // and the list can be pulled again.
    loadMoreTableView()->reloadData();
    stopLoading();
    return true;
  }

  std::size_t numberOfRowsInSection(ui::TableView&, std::size_t) override { return ids.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("activity");
    if (!cell) cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "activity");
    cell->textLabel()->setText("activity " + ids[path.row]);
    return cell;
  }
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override { requestPage(); }
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView&) override { return !isFirstRequest(); }

  std::vector<std::string> ids;
};

class LoadMorePagingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    core_.server().addRoute(DemoServer::Host::Api, "GET", "/{uid}/campus/activity",
                            [](const RecordedRequest& r, const DemoServer::Params&) {
      // Ids kItems (newest) down to 1; a page holds the ten below `before` (0: the newest).
      int top = std::atoi(r.queryValue("before").c_str());
      // A missing or zero `before` starts at 25, while before=16 gives top 15, leaving out the id
      // already read.
      top = top <= 0 ? kItems : top - 1;
      // Clamped so that the last page stops at id 1: top 5 would otherwise give -4.
      const int bottom = std::max(1, top - kPage + 1);
      std::string list;
      for (int id = top; id >= bottom; --id) {
        list += base::format("%s{\"id\":\"%d\"}", list.empty() ? "" : ",", id);
      }
      // The reply's `before` is the page's oldest id, the cursor for the next page, and `all`
      // turns true once id 1 is included.
      return DemoReply::json(base::format(R"({"status":"0","after":%d,"before":%d,"all":%s,"list":[%s]})",
                                          top, bottom, bottom == 1 ? "true" : "false", list.c_str()));
    });
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    app.startOutbox = false;
    core_.startApp(app);
    ui::Application::resetForTesting();
    window_ = ui::Window::create();
    window_->makeKeyAndVisible();
    driver_ = std::make_unique<ui::TouchDriver>(window_);
    screen_ = base::make<ActivityListScreen>();
    nav_ = TabrinNavigationController::create(screen_);
    nav_->setNavigationBarHidden(true);
    // Comes last because showing the screen loads its view, which sends the first request; the
    // route and the app must be in place by then.
    window_->setRootViewController(nav_);
  }
  // The window lets go of the controllers before they are released, and all of it goes before
  // core_, which lives until the fixture is destroyed. The screen height is global state, so it is
  // put back for the tests that follow.
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    screen_.reset();
    driver_.reset();
    window_.reset();
    ui::Application::resetForTesting();
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // `n` is the total number of rows, not the number added; false means they did not arrive within
  // the limit.
  bool waitForRows(std::size_t n) {
    return core_.task().runUntil([&] { return screen_->ids.size() >= n; }, 20.0);
  }
  // Scrolls to the end and pulls 100 points past it.
  void pull() {
    // The end moves with each page, so the offset is taken afresh. Past the end the list follows
    // at half speed, so the 200-point drag pulls it about 100 points, beyond the footer's 65-point
    // threshold.
    auto* table = screen_->loadMoreTableView().get();
    table->setContentOffset(table->maxContentOffset());
    core_.task().runUntilIdle();
    driver_->drag({160, 400}, {160, 200}, 0.5, 0.1);
  }
  // Reads the cursors as the server received them, in order, which shows what the engine really
  // asked for rather than what the screen sent.
  std::vector<std::string> befores() {
    std::vector<std::string> out;
    for (const auto& r : core_.server().requests())
      if (r.path.find("/campus/activity") != std::string::npos) out.push_back(r.queryValue("before"));
    return out;
  }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<ActivityListScreen> screen_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(LoadMorePagingTest, PullsPageThroughTheListToItsEnd) {
  ASSERT_TRUE(waitForRows(10));
  EXPECT_EQ("25", screen_->ids.front());
  auto* footer = screen_->loadMoreTableView()->loadMoreFooter().get();

  pull();
  ASSERT_TRUE(waitForRows(20));
  // The row count is reached inside handleMessage, so the remaining work is run out before the
  // footer's state is checked.
  core_.task().runUntilIdle();
  EXPECT_EQ(LoadMoreTableFooterView::kNormal, footer->state());
  pull();
  ASSERT_TRUE(waitForRows(25));
  core_.task().runUntilIdle();
  EXPECT_TRUE(footer->noMoreData());

  // Every id once, newest first; each page continued from the oldest one read.
  std::vector<std::string> expected;
  for (int id = kItems; id >= 1; --id) expected.push_back(std::to_string(id));
  EXPECT_EQ(expected, screen_->ids);
  // 16 and 6 are the oldest ids of the first two pages.
  EXPECT_EQ((std::vector<std::string>{"0", "16", "6"}), befores());

  // Past the end a pull asks for nothing more.
  pull();
  core_.task().runUntilIdle();
  EXPECT_EQ(3u, befores().size());
  EXPECT_EQ(footer->textArrayEggs()[0], footer->statusLabel()->text());
}

}  // namespace
}  // namespace load_more_paging_test
