// The launch description overlay (typing one character every 0.2 s, centred lines, the skip
// button) and the guidance pieces: the page model from a server description, the plug-in's
// hooks and download relay, the screen that shows an already loaded page, and the whole road
// from a login against the demo server to the guidance screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinData/DataModel/BtnItem.h"
#include "TabrinData/DataModel/DMGuidence.h"
#include "TabrinData/Extensions/GuidenceExtension.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/Login/GuidanceViewController.h"
#include "UI/Login/LaunchingDescriptionView.h"
#include "UI/Login/PhoneNumberBindController.h"
#include "Platform/Kit/NavigationController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace launch_and_guidance_test {
namespace {

using controls_test::probe;

// Only counts the two calls and takes nothing down, so an overlay stays on its window after a skip
// until the test dismisses it.
class Watcher : public LaunchingDescriptionViewDelegate {
 public:
  void skipDescriptionView() override { ++skipped; }
  void didFullyAppearDescriptionView(LaunchingDescriptionView&) override { ++completed; }
  int skipped = 0;
  int completed = 0;
};

// Gives each test an overlay that is built but not yet on a window; nothing is typed until
// showInView. The guidance screen and phone binding tests further down reuse this fixture only for
// the window, clock and tap driver it inherits, and leave the overlay unused.
class LaunchOverlayTest : public controls_test::ControlsTest {
 protected:
  std::shared_ptr<LaunchingDescriptionView> overlay = base::make<LaunchingDescriptionView>(gfx::Rect(0, 0, 320, 568));
  std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>();
  // Tells how many characters have been typed so far. The overlay holds a label for each character
  // as soon as the text is set, but a label gets the overlay as its superview only when its tick
  // comes, so the superview separates typed from waiting.
  int onScreen() const {
    int n = 0;
    for (const auto& label : overlay->layerArray()) n += label->superview() == overlay.get() ? 1 : 0;
    return n;
  }
};

TEST_F(LaunchOverlayTest, FiveLinesTypeOneCharacterEveryTickAndReportCompletionOnTheNextTick) {
  overlay->setDescriptionString("四方校园里的新生活\n认识新同学分享新鲜事\n一起出发\n免费通话\n快来体验");
  // The lines hold 9 + 10 + 4 + 4 + 4 = 31 characters; the four line breaks get no label.
  ASSERT_EQ(overlay->layerArray().size(), 31u);
  overlay->setDelegate(watcher);
  // A known colour behind the overlay lets the render at the end prove two things: the backdrop is
  // still visible at a bare spot, and the white glyph stands out from it.
  window_->setBackgroundColor(gfx::Color::fromRGB255(47, 111, 176));
  overlay->showInView(window_);
  EXPECT_EQ(overlay->frame(), window_->bounds());
  // 260 + 60 = 320 and 508 + 60 = 568, so the button sits flush in the bottom right corner.
  EXPECT_EQ(overlay->skipBtn()->frame(), gfx::Rect(260, 508, 60, 60));
  EXPECT_EQ(onScreen(), 0);
  // The extra 0.01 s carries the clock just past the tenth tick, so rounding cannot decide whether
  // that tick has run. The margin stays for the later steps: 2.01 + 4.2 = 6.21 s, then 6.41 s,
  // past the 32nd tick at 6.4 s.
  env_.fastForwardBy(0.2 * 10 + 0.01);
  EXPECT_EQ(onScreen(), 10);
  env_.fastForwardBy(0.2 * 21);
  EXPECT_EQ(onScreen(), 31);
  EXPECT_EQ(watcher->completed, 0) << "31 characters in 6.2 s; the 32nd tick reports";
  env_.fastForwardBy(0.2);
  EXPECT_EQ(watcher->completed, 1);
  env_.fastForwardBy(2.0);
  EXPECT_EQ(watcher->completed, 1) << "the timer stopped";
  // Line 3 ("一起出发", 4 characters) is centred: x = 112.5, 137.5, 162.5, 187.5 at y 290.
  for (int i = 0; i < 4; ++i) {
    // Index 19 is the first label of the third line, after the 9 and 10 characters of the first
    // two. Four labels 20 wide at a step of 25 span 3 * 25 + 20 = 95, and (320 - 95) / 2 = 112.5.
    EXPECT_EQ(overlay->layerArray()[19 + i]->frame(), gfx::Rect(112.5 + 25 * i, 290, 20, 20)) << i;
    EXPECT_EQ(overlay->layerArray()[19 + i]->text(), std::vector<std::string>({"一", "起", "出", "发"})[i]);
  }
  auto image = controls_test::renderScreen("launch-overlay");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(112.5, 290, 20, 20), 255, 255, 255, 40)) << "a white glyph";
  EXPECT_TRUE(probe(*image, 5, 5).near(47, 111, 176, 8)) << "the start screen shows through";
}

TEST_F(LaunchOverlayTest, AnEmptyTextCompletesOnTheFirstTickAndSkippingOnlyTellsTheDelegate) {
  overlay->setDescriptionString("");
  overlay->setDelegate(watcher);
  overlay->showInView(window_);
  // Just past the first tick at 0.2 s; with no character to type, that tick already reports
  // completion.
  env_.fastForwardBy(0.21);
  EXPECT_EQ(watcher->completed, 1);

  // The second overlay shares the watcher with the first, so its completed count starts at the 1
  // reached above and must still be 1 at the end.
  auto second = base::make<LaunchingDescriptionView>(gfx::Rect(0, 0, 320, 568));
  second->setDescriptionString("first text");
  second->setDescriptionString("新\n生活");
  EXPECT_EQ(second->layerArray().size(), 3u) << "a second text replaces the first";
  second->setDelegate(watcher);
  second->showInView(window_);
  // One tick types one of the three characters, so the skip comes while typing is under way;
  // completion would be due on the fourth tick, at 0.8 s.
  env_.fastForwardBy(0.21);
  ASSERT_TRUE(driver_->tap(*second->skipBtn()));
  env_.runUntilIdle();
  EXPECT_EQ(watcher->skipped, 1);
  EXPECT_EQ(second->superview(), window_.get()) << "the delegate takes it down";
  second->dismiss();
  EXPECT_EQ(second->superview(), nullptr);
  // Well beyond the 0.8 s the full text would have needed, so a timer that outlived dismiss would
  // have raised the count to 2.
  env_.fastForwardBy(2.0);
  EXPECT_EQ(watcher->completed, 1) << "a dismissed overlay reports nothing more";
}

// Each area gives two corners as fractions of the page, and the model turns them into a frame in
// content units. The list also holds an area with its corners swapped and no texts, and an entry
// that is no dictionary at all.
TEST(GuidanceModelTest, AreasAreScaledToTheContentAndAPageWithoutASizeHasNone) {
  const base::Value description = base::Value::dictionary({{"page", base::Value::dictionary({
      {"bg_img", "guide_bg"}, {"width", 320}, {"height", 480},
      {"list", base::Value::array({
          base::Value::dictionary({{"href", "a"}, {"img", "i"}, {"title", "t"},
                                   {"pointA", base::Value::dictionary({{"x", 0.1}, {"y", 0.2}})},
                                   {"pointB", base::Value::dictionary({{"x", 0.5}, {"y", 0.4}})}}),
          base::Value::dictionary({{"pointA", base::Value::dictionary({{"x", 0.5}, {"y", 0.4}})},
                                   {"pointB", base::Value::dictionary({{"x", 0.1}, {"y", 0.2}})}}),
          base::Value("not an area")})}})}});
  auto page = base::make<DMGuidence>();
  EXPECT_TRUE(page->btnItemArr.empty());
  page->parseElementFromServer(description, gfx::Rect(0, 0, 320, 480));
  EXPECT_EQ(page->bgImg, "guide_bg");
  EXPECT_EQ(page->contentFrame, gfx::Rect(0, 240, 320, 480));
  // The plain string is passed over, while the entry without href, img or title still becomes an
  // item.
  ASSERT_EQ(page->btnItemArr.size(), 2u);
  // The origin is 0.1 * 320 = 32 and 0.2 * 480 = 96; the size is (0.5 - 0.1) * 320 = 128 by (0.4 -
  // 0.2) * 480 = 96.
  EXPECT_EQ(page->btnItemArr[0]->frame, gfx::Rect(32, 96, 128, 96));
  EXPECT_EQ(page->btnItemArr[0]->href, "a");
  EXPECT_EQ(page->btnItemArr[0]->title, "t");
  // The origin stays at pointA, 0.5 * 320 = 160 and 0.4 * 480 = 192, and the size uses the
  // distance between the corners whatever their order.
  EXPECT_EQ(page->btnItemArr[1]->frame, gfx::Rect(160, 192, 128, 96)) << "swapped corners: same size";

  // A zero width with no height or list leaves the default, empty frame and no items.
  auto broken = base::make<DMGuidence>();
  broken->parseElementFromServer(base::Value::dictionary({{"page", base::Value::dictionary({{"width", 0}})}}),
                                 gfx::Rect(0, 0, 320, 480));
  EXPECT_TRUE(broken->btnItemArr.empty());
  EXPECT_EQ(broken->contentFrame, gfx::Rect());
}

TEST(GuidanceExtensionTest, ClaimsTheNavigationGetAndRelaysAGuidanceFile) {
  coretest::CoreTestEnvironment core;
  auto watch = base::make<coretest::WatchScreen>();
  GuidenceExtension plugin;
  EXPECT_EQ(plugin.extensionID(), 4);
  EXPECT_TRUE(plugin.autoHttpGetTaskMsg(kTaskMsgCampusNavigation));
  EXPECT_FALSE(plugin.autoHttpGetTaskMsg(kTaskMsgGuidanceResource));

  const std::string path = base::AppFolders::caches() + "/nav";
  ASSERT_TRUE(base::FileUtil::writeFile(path, "{\"page\":{}}"));
  // Nothing is fetched from this address. The request only carries the destination path, from
  // which the plug-in reads the file written above.
  net::HttpRequest request("http://127.0.0.1/nav");
  request.setDownloadDestinationPath(path);
  plugin.downloadDidFinishWithRequest(request);
  // The relayed message has to be waited for by running the task environment; it is not expected
  // as soon as the hook returns.
  ASSERT_TRUE(core.task().runUntil([&] { return watch->count(kTaskMsgGuidanceResource) == 1; }));
  EXPECT_EQ(watch->of(kTaskMsgGuidanceResource).back().result, 0);
  EXPECT_EQ(watch->of(kTaskMsgGuidanceResource).back().arg.stringValue(), "{\"page\":{}}");
  // Failure travels under the same message type as success, so a receiver must look at the result:
  // 0 comes with the file's text, -1 marks a failed download.
  plugin.downloadDidFailWithRequest(request, net::NetError{});
  ASSERT_TRUE(core.task().runUntil([&] { return watch->count(kTaskMsgGuidanceResource) == 2; }));
  EXPECT_EQ(watch->of(kTaskMsgGuidanceResource).back().result, -1);
}

TEST_F(LaunchOverlayTest, TheGuidanceScreenShowsItsPageOverItsWholeArea) {
  // Deliberately far smaller than the window, so matching bounds below prove that the screen
  // resized the page.
  auto page = TabrinWebView::create(gfx::Rect(0, 0, 10, 10));
  auto screen = base::make<GuidanceViewController>(page);
  window_->setRootViewController(screen);
  env_.runUntilIdle();
  EXPECT_EQ(page->superview(), screen->view().get());
  EXPECT_EQ(page->frame(), screen->view()->bounds());
  EXPECT_FALSE(screen->classAcceptsNewOnlineUserTip());
  EXPECT_FALSE(screen->handleMessage(kTaskMsgGuidanceResource, 0, base::Value()));
}

TEST_F(LaunchOverlayTest, ThePhoneBindingPlaceholderOnlyGoesBack) {
  auto below = base::make<ui::ViewController>();
  // The placeholder needs a screen beneath it, or going back would have nowhere to lead.
  auto nav = base::make<ui::NavigationController>(below);
  window_->setRootViewController(nav);
  auto placeholder = base::make<PhoneNumberBindController>();
  nav->pushViewController(placeholder, false);
  env_.fastForwardBy(1);
  std::shared_ptr<ui::Button> back;
  // The button is found by its title among the direct subviews, so a changed title or deeper
  // nesting makes this search come back empty.
  for (const auto& v : placeholder->view()->subviews())
    if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && b->titleForState(ui::kControlStateNormal) == "back") back = b;
  ASSERT_TRUE(back);
  EXPECT_EQ(back->frame(), gfx::Rect(20, 100, 100, 30));
  ASSERT_TRUE(driver_->tap(*back));
  env_.fastForwardBy(1);
  EXPECT_EQ(nav->topViewController(), below);
}

// The road against the demo server: a login from the start screen asks for the navigation page;
// the page the server names loads and the guidance screen shows it; without one, the profile.
class GuidanceRoadTest : public apptest::DemoAppTest {};

TEST_F(GuidanceRoadTest, ALoginFromTheStartScreenShowsThePageTheServerNames) {
  // Must be set before the login, because the login itself triggers the navigation request that
  // this switch answers.
  core.server().setGuidanceShown(true);
  app.navigation()->popToRootViewControllerAnimated(false);
  settle();
  logIn("20001");
  ASSERT_TRUE(waitFor([&] { return app.topClass() == "GuidanceViewController"; }));
  ASSERT_EQ(requestsTo("/20001/campus/navigation").size(), 1u);
  EXPECT_TRUE(requestsTo("/20001/campus/student").empty()) << "the guidance page comes first";
  auto guidance = std::dynamic_pointer_cast<GuidanceViewController>(app.navigation()->topViewController());
  ASSERT_TRUE(guidance);
  auto page = guidance->mContentView();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->request().url, core.server().downloadBase() + demo::DemoServer::kGuidancePagePath);
  EXPECT_EQ(page->frame(), guidance->view()->bounds());
  // Once the guidance screen shows the page, the root controller no longer holds on to it.
  EXPECT_FALSE(app.root->guidancePage());

  // Switched off: the next login from the start screen goes on to the profile.
  core.server().setGuidanceShown(false);
  app.navigation()->popToRootViewControllerAnimated(false);
  settle();
  // Without this the first login's navigation request would still be listed and the count of one
  // below would come out as two.
  core.server().clearRequests();
  Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
  // The profile request is the sign that the login went on; the navigation page is still asked for
  // once, but its answer no longer leads to the guidance screen.
  ASSERT_TRUE(waitFor([&] { return !requestsTo("/20001/campus/student").empty(); }));
  EXPECT_EQ(requestsTo("/20001/campus/navigation").size(), 1u);
  EXPECT_NE(app.topClass(), "GuidanceViewController");
}

}  // namespace
}  // namespace launch_and_guidance_test
