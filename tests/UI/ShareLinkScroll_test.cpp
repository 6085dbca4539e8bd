// The shared-link page on the real engine: a finger scrolling the page down slides the like /
// comment / share bar away, scrolling back up brings it back. The bar watches the web view's
// scroll view, which follows the page's own scroll position; nothing here plays the scroll by
// hand. Real time, waits for the engine's events with generous ceilings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Kit/Application.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/WebView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Kit/WpeWebEngine.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/TabrinWebView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Space/Controllers/ShareLinkDetailChildController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace share_link_scroll_test {
namespace {

using base::Value;

// Takes the page's requests and answers none of them.
class QuietBus : public MessageHandle {
 public:
  // The hook is dropped without being called, so a request made through this bus never completes
  // through it.
  Value handMessage(int, Value, TaskHook) override { return {}; }
};

// Puts a navigation controller in a 320 by 480 window, with a real web engine behind the web views
// and a loopback server as the shared site. The test itself makes page_ and pushes it; SetUp only
// prepares its surroundings.
class ShareLinkScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here returns from SetUp before window_ exists. TearDown still runs then,
    // which is why it checks window_ before using it.
    ASSERT_TRUE(ui::WpeWebEngine::isAvailable()) << ui::WpeWebEngine::unavailableReason();
    ui::Application::resetForTesting();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = "20001";
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    // The session installs its own message handler when it is made, so the bus is registered after
    // sharedInstance() has been called.
    Global::registerMessageHandle(bus_);
    // Set before the page exists, so that its web view is built on this engine; pageDrawn() relies
    // on that type.
    ui::WebView::setEngineFactory([] { return std::make_unique<ui::WpeWebEngine>(); });
    server_.start(0, 0);
    window_ = ui::Window::create(gfx::Rect(0, 0, 320, 480));
    window_->setBackgroundColor(gfx::Color::white());
    window_->makeKeyAndVisible();
    nav_ = TabrinNavigationController::create(base::make<BaseTabrinController>());
    nav_->setNavigationBarHidden(true);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
  }
  // The window lets go of the navigation first, then the fixture drops its own references, and
  // only after that do the server stop and the engine factory go.
  void TearDown() override {
    if (window_) window_->setRootViewController(nullptr);
    nav_.reset();
    page_.reset();
    window_.reset();
    server_.stop();
    ui::WebView::setEngineFactory(nullptr);
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    ui::Application::resetForTesting();
  }
  // Gives false when the ceiling is reached first, so each caller asserts on the result.
  bool waitFor(const std::function<bool()>& what) { return env_.runUntil(what, base::test::waitCeiling(30)); }
  // Vertical shift of the bar from its resting place: 0 when shown, 60 when slid away.
  double barShift() const { return page_->functionView()->transform().ty; }
  // An engine of another type makes the cast null, which reads as not drawn.
  bool pageDrawn() const {
    auto* engine = dynamic_cast<ui::WpeWebEngine*>(page_->sharedPageView()->engine());
    return engine && engine->hasFrame();
  }

  // Declared first and so destroyed last: the server, window and page members all go before the
  // environment they run in.
  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::shared_ptr<QuietBus> bus_ = std::make_shared<QuietBus>();
  // The path is ignored, so any request gets the same page. Its 4000px block in a 480 point window
  // leaves about 3500 to scroll, far more than one drag covers.
  net::LoopbackServer server_{[](const net::LoopbackRequest&) {
    return net::LoopbackResponse::text(
        200,
        "<!doctype html><html><title>周报</title><body style='margin:0'><div style='height:4000px;"
        "background:linear-gradient(#fff,#06c)'>校园周报</div></body></html>",
        "text/html; charset=utf-8");
  }};
  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<TabrinNavigationController> nav_;
  std::shared_ptr<ShareLinkDetailChildController> page_;
};

TEST_F(ShareLinkScrollTest, TheBarFollowsAFingerScrollingThePage) {
  auto post = base::make<DMPersonalSpace>();
  post->messageId = "51044";
  post->owner = "20011";
  post->extendInfo = Value::dictionary({{"shareLink", Value(server_.baseUrl() + "/week.html")}});
  page_ = base::make<ShareLinkDetailChildController>(post);
  nav_->pushViewController(page_, false);
  page_->viewDidLoadWithMaxSize(gfx::Size(320, 480));
  window_->layoutIfNeeded();
  ASSERT_TRUE(page_->sharedPageView());
  // Both conditions matter: a frame alone does not mean the scroll view knows the page's height,
  // and without that height a drag has nothing to scroll.
  ASSERT_TRUE(waitFor([&] { return pageDrawn() && page_->sharedPageView()->scrollView()->contentSize().height > 3000; }))
      << "the page loads, draws and reports its height";

  ui::TouchDriver finger(window_);
  // Down the page: the bar slides 60 points down out of sight.
  finger.drag(gfx::Point(160, 400), gfx::Point(160, 150), 0.5, 0.2);
  // Waits for the flag and the full shift together, so a bar stopped partway does not pass.
  EXPECT_TRUE(waitFor([&] { return page_->hasHidden() && barShift() == 60; }))
      << "offset " << page_->sharedPageView()->scrollView()->contentOffset().y << ", bar " << barShift();
  const double down = page_->sharedPageView()->scrollView()->contentOffset().y;
  // The finger travelled 250 points, from 400 to 150. The bound is loose because the exact offset
  // is up to the engine.
  EXPECT_GT(down, 100);
  // Back up: it comes back.
  finger.drag(gfx::Point(160, 150), gfx::Point(160, 350), 0.5, 0.2);
  EXPECT_TRUE(waitFor([&] { return !page_->hasHidden() && barShift() == 0; }))
      << "offset " << page_->sharedPageView()->scrollView()->contentOffset().y << ", bar " << barShift();
  // The return drag is 200 points against 250 on the way down, so the check asks for a smaller
  // offset and not for the top of the page.
  EXPECT_LT(page_->sharedPageView()->scrollView()->contentOffset().y, down);
}

}  // namespace
}  // namespace share_link_scroll_test
