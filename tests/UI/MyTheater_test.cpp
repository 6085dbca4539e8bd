// The user's theater ("我的") and the my-channel menu: the menu at once from the store before the
// server answers, and where each row leads; the failure notice, once and only while no channel
// is known; a guest's create button asks for the login; the web upload link; the my-channel
// menu's head and buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Controllers/CreateLiveVIewController.h"
#include "UI/Theater/Controllers/CreateMyChannelController.h"
#include "UI/Theater/Controllers/CreateScheduleController.h"
#include "UI/Theater/Controllers/MyChannelController.h"
#include "UI/Theater/Controllers/MyTheaterController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"
#include "UI/Common/Models/WebLinkOpener.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/TheaterHomeSupport.h"

namespace my_theater_test {
namespace {

using base::Value;
namespace support = theater_home_support;

// Holds what the theater tests share. A test that uses showPage first sets the server's answer
// through routes.change: the third argument's `first` is the reply for the user's own channels.
// The page is then built by showPage, and openRow walks its menu. Without a logIn call the test
// runs as a guest.
class MyTheaterTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    apptest::DemoAppTest::SetUp();
    routes.install(core.server());
  }
  // The tab's page as the home builds it, shown in a page of its own on the app's navigation.
  std::shared_ptr<MyTheaterController> showPage() {
    // The host is pushed and settled first; after that the child's life cycle is called by hand,
    // in the order load, add the view, move to the parent, appear. Nothing settles after the page
    // is made, so a caller sees it before a server reply can be handled. Adding a settle at the
    // end would break the checks on the waiting state.
    host_ = base::make<BaseViewController>();
    app.navigation()->pushViewController(host_, false);
    settle();
    auto page = base::make<MyTheaterController>();
    host_->addChildViewController(page);
    page->viewDidLoadWithMaxSize(gfx::Size(310, 390));
    host_->view()->addSubview(page->view());
    page->didMoveToParentViewController(host_.get());
    page->viewDidAppear(false);
    return page;
  }
  std::shared_ptr<ui::ViewController> top() { return app.navigation()->topViewController(); }
  // Each menu entry is a section with one row, so section 2 means IndexPath(2, 0), the third
  // entry, "编辑频道". The opened page is popped again so that the next call starts from the menu; the
  // returned pointer keeps it alive for the caller's checks. A row that opens nothing returns the
  // host, and the caller's cast then gives null.
  std::shared_ptr<ui::ViewController> openRow(MyTheaterController& page, std::size_t section) {
    page.didSelectRowAtIndexPath(*page.myTheaterTable(), ui::IndexPath(section, 0));
    settle(1.0);
    auto opened = top();
    app.navigation()->popViewControllerAnimated(false);
    settle();
    return opened;
  }
  support::ListRoutes routes;
  std::shared_ptr<BaseViewController> host_;
};

TEST_F(MyTheaterTest, AStoredChannelShowsTheMenuAtOnceAndEachRowLeadsOn) {
  const Value owned = support::channel("9001", "电影社", "/files/c1.jpg", "20001", Value::array());
  // The server lists the same channel that is stored below, so its later answer leaves the menu as
  // it was.
  routes.change([&](auto&, auto&, auto& my) { my.first = support::listReply(Value::array({owned}), true); });
  logIn("20001");
  Global::sendMessage(kTaskMsgSaveChannels438, support::listReply(Value::array({owned}), true));
  // The save must have been broadcast before the page is built, or the page could open with no
  // stored channel to show.
  ASSERT_TRUE(waitFor([&] { return !watch->of(kTaskMsgSaveChannels438).empty(); }));
  auto page = showPage();  // and no turn of the loop since: the server has not answered
  // Still false here, which proves that the menu checked below comes from the store and not from
  // the reply.
  EXPECT_FALSE(page->requestFinish());
  EXPECT_EQ(MyTheaterController::kHasChannel, page->myChannelState());
  ASSERT_TRUE(page->myTheaterTable());
  EXPECT_FALSE(page->progressView()) << "no waiting overlay";
  EXPECT_EQ((std::vector<std::string>{"我的频道", "直播上传", "编辑频道", "我的视频"}), page->menuArr());
  EXPECT_EQ(4u, page->numberOfSectionsInTableView(*page->myTheaterTable()));
  // The rows are opened only after the reply is in, so it can't arrive in the middle of those
  // checks.
  ASSERT_TRUE(waitFor([&] { return page->requestFinish() && page->requestSuccess(); }));

  auto channelPage = std::dynamic_pointer_cast<ChannelDetailController>(openRow(*page, 0));
  ASSERT_TRUE(channelPage);
  EXPECT_TRUE(channelPage->editMode());
  EXPECT_EQ(page->myChannel(), channelPage->channel());
  auto upload = std::dynamic_pointer_cast<CreateLiveVIewController>(openRow(*page, 1));
  ASSERT_TRUE(upload);
  EXPECT_EQ("直播上传", upload->title());
  auto editor = std::dynamic_pointer_cast<CreateMyChannelController>(openRow(*page, 2));
  ASSERT_TRUE(editor);
  EXPECT_EQ(page->myChannel(), editor->channel());
  EXPECT_TRUE(std::dynamic_pointer_cast<VideoListViewController>(openRow(*page, 3)));

  // The link goes to the desktop's browser; where none takes it, the student is told so.
  auto& application = ui::Application::sharedApplication();
  // The pass without a browser has to come first, because the handler registered in the second
  // pass stays in place until it is removed after the loop.
  for (const bool browser : {false, true}) {
    SCOPED_TRACE(browser ? "a browser" : "no browser");
    if (browser) application.registerURLHandler("http", [](const std::string&) { return true; });
    // Otherwise the toast of the first pass would still be found in the second, where none is
    // expected.
    app.toasts.clear();
    ASSERT_TRUE(driver->tap(*page->webLinkButton()));
    settle();
    const auto& opened = application.openedURLs();
    ASSERT_FALSE(opened.empty());
    // A refused link is recorded too, with `opened` false, so the address can be checked in both
    // passes.
    EXPECT_EQ(MyTheaterController::uploadSiteAddress(), opened.back().url);
    EXPECT_FALSE(opened.back().url.empty());
    EXPECT_NE(std::string::npos, page->webLinkText()->text().find(opened.back().url));
    EXPECT_EQ(opened.back().opened, browser);
    EXPECT_EQ(toasted(WebLinkOpener::kNoBrowserToast), !browser);
  }
  // The application object is shared, so the handler is taken out again to keep it from answering
  // links in later tests.
  application.registerURLHandler("http", nullptr);
}

TEST_F(MyTheaterTest, AFailureIsToldOnceWhileVisibleAndOnlyWhileNoChannelIsKnown) {
  // A bare string stands where the channel list belongs, which makes the request end as a failure.
  // An empty list would be a successful answer.
  routes.change([](auto&, auto&, auto& my) { my.first = Value("9"); });
  logIn("20001");
  auto page = showPage();
  ASSERT_TRUE(page->progressView());
  EXPECT_EQ(MyTheaterController::kLoadingText, page->progressView()->detailsLabelText());
  ASSERT_TRUE(waitFor([&] { return page->requestFinish(); }));
  EXPECT_TRUE(page->failureReported());
  ASSERT_TRUE(page->progressView());
  EXPECT_EQ(MyTheaterController::kFailureText, page->progressView()->detailsLabelText());
  // The notice stays for a second, so 1.5 seconds is enough to see it go.
  settle(1.5);
  EXPECT_FALSE(page->progressView()) << "gone after a second";
  // A failed request doesn't tell whether the user has a channel, so the state stays unknown and
  // neither the menu nor the create view is built.
  EXPECT_EQ(MyTheaterController::kUnknown, page->myChannelState());
  EXPECT_FALSE(page->myTheaterTable());
  EXPECT_FALSE(page->noChannelView()) << "neither face, only the link";
  // Leaving and coming back runs viewDidAppear a second time, the point where the notice could
  // show again.
  page->viewWillDisappear(false);
  page->viewDidAppear(false);
  EXPECT_FALSE(page->progressView()) << "told once";
}

TEST_F(MyTheaterTest, AGuestsCreateButtonAsksForTheLogin) {
  routes.change([](auto&, auto&, auto& my) { my.first = support::listReply(Value::array(), true); });
  auto page = showPage();
  ASSERT_TRUE(waitFor([&] { return page->requestFinish(); }));
  // The save's broadcast is handed to the page directly with result 0; the no-channel state, and
  // with it the create button, is checked after that.
  page->handleMessage(kTaskMsgSaveChannels438, 0, Value());
  ASSERT_EQ(MyTheaterController::kNoChannel, page->myChannelState());
  ASSERT_TRUE(page->createButton());
  // Earlier refusals stay in the watch's record, so the test compares with the count before the
  // press: exactly one more is expected.
  const auto before = watch->of(kTaskMsgGuestRefused).size();
  page->actionCreateChannel();
  settle();
  EXPECT_EQ(before + 1, watch->of(kTaskMsgGuestRefused).size());
  EXPECT_FALSE(std::dynamic_pointer_cast<CreateMyChannelController>(top()));
}

TEST_F(MyTheaterTest, TheMyChannelMenuShowsItsHeadAndOpensTheEditorAndTheScheduling) {
  auto menu = base::make<MyChannelController>();
  app.navigation()->pushViewController(menu, false);
  settle();
  EXPECT_EQ("我的频道", menu->tabrinNavigationItem()->title());
  ASSERT_TRUE(menu->blankView());
  // With no channel known the blank view shows and the table has no rows.
  EXPECT_EQ(0u, menu->myChannelTable()->numberOfRowsInSection(0));
  ASSERT_TRUE(driver->tap(*menu->createButton()));
  settle(1.0);
  auto editor = std::dynamic_pointer_cast<CreateMyChannelController>(top());
  ASSERT_TRUE(editor);
  EXPECT_FALSE(editor->channel()) << "create mode";
  // The menu must be on top again before its second button can be tapped.
  app.navigation()->popViewControllerAnimated(false);
  settle();
  ASSERT_TRUE(driver->tap(*menu->scheduleButton()));
  settle(1.0);
  auto schedule = std::dynamic_pointer_cast<CreateScheduleController>(top());
  ASSERT_TRUE(schedule);
  EXPECT_FALSE(schedule->channel()) << "without a channel";
}

}  // namespace
}  // namespace my_theater_test
