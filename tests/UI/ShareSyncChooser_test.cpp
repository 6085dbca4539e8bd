// The share-sync chooser embedded in a plain host screen, against the demo server's outside
// stand-ins: which services start ticked, what the buttons and the box do, the authorisation of
// an unticked service on the way, and the post of the host's text to the ticked services.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/HeadlessWebEngine.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Weibo/Controllers/WeiboAuthorizeController.h"
#include "UI/Weibo/Controllers/WeiboManager.h"
#include "UI/Weibo/Controllers/WeiboShareController.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/OutsideSignInPage.h"

namespace share_sync_chooser_test {
namespace {

constexpr double kChooserTop = 150;

class ShareSyncChooserTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    DemoAppTest::SetUp();
    base::Settings::set("keys", base::Value::dictionary({{"qq_app_id", "100378245"},
                                                         {"sina_weibo_app_key", "204637789"},
                                                         {"sina_weibo_app_secret", "6c1f0e8d2b9a47e3a5d8c0f7b2e41a96"},
                                                         {"renren_app_key", "9e3b7a21c4d85f60a1e2b3c4d5f60718"},
                                                         {"renren_auth_ua", "18da8a828a2f0b6a8bb07d7eac1b0a3e"}}));
    observer_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, WeiboManager::kSendWeiBoResultNotification, nullptr, [this](const base::Notification& n) {
          results[n.userInfo["weiboType"].intValue()].push_back(n.userInfo[WeiboManager::kSendWeiBoResultKey].boolValue());
        });
  }
  void TearDown() override {
    observer_.reset();
    host.reset();
    chooser.reset();
    DemoAppTest::TearDown();
    base::Settings::set("keys", base::Value());
  }

  // The sign-in page the manager pushed, once it shows the service's form.
  std::shared_ptr<WeiboAuthorizeController> authorisationPage() {
    std::shared_ptr<WeiboAuthorizeController> page;
    EXPECT_TRUE(waitFor([&] {
      page = std::dynamic_pointer_cast<WeiboAuthorizeController>(app.navigation()->topViewController());
      return page && page->currentWebView() && !page->currentWebView()->request().url.empty();
    }));
    settle();
    return page;
  }
  // Signs the service's sample account in on the page, as the user does; returns when the
  // page has closed.
  void signIn(int type, const std::shared_ptr<WeiboAuthorizeController>& page) {
    struct Account {
      const char* user;
      const char* password;
    };
    static const std::map<int, Account> kAccounts = {
        {1, {"10002", "qq-pear-22"}}, {2, {"fig@demo.example", "sina-fig-44"}}, {3, {"rr-pear", "rr-pear-22"}}};
    ASSERT_TRUE(page);
    outsidetest::submitSignIn(*page->currentWebView(), {{"u", kAccounts.at(type).user}, {"p", kAccounts.at(type).password}},
                              "grant");
    ASSERT_TRUE(waitFor([&] { return WeiboManager::current()->isAuthValidForWeiboType(type); })) << type;
    ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() != page; }));
    settle();
  }
  void authorise(int type) {
    WeiboManager::current()->authoriseForWeiboType(type);
    signIn(type, authorisationPage());
  }

  // A plain screen holding the chooser below its form, as the sign-up screen holds it.
  void openHost() {
    host = base::make<BaseViewController>();
    host->view()->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
    chooser = std::dynamic_pointer_cast<WeiboShareController>(base::Class::named("WeiboShareController")->createInstance());
    ASSERT_TRUE(chooser) << "made by name";
    host->addChildViewController(chooser);
    chooser->view()->setFrame(gfx::Rect(0, kChooserTop, 320, WeiboShareController::kViewHeight));
    host->view()->addSubview(chooser->view());
    chooser->didMoveToParentViewController(host.get());
    app.navigation()->pushViewController(host, false);
    ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() == host; }));
    settle();
  }
  ui::Button& button(int shareType) {
    ui::Button* b = chooser->shareView()->buttonForShareType(shareType);
    EXPECT_TRUE(b) << shareType;
    return *b;
  }
  // "sina+ qq- renren+ box+": each service's selection in the view's order ("!" when its
  // picture does not show it), then the box.
  std::string ticks() {
    static const char* const kNames[] = {"sina", "qq", "renren"};
    std::string out;
    for (int i = 0; i < 3; ++i) {
      const auto& service = ShareView::kServices[i];
      const bool on = chooser->isShareTypeSelected(service.shareType);
      const auto shown = gfx::Image::named(std::string(service.imageName) + (on ? "_selected" : ""));
      out += std::string(kNames[i]) + (on ? "+" : "-") +
             (button(service.shareType).backgroundImageForState(ui::kControlStateNormal) == shown ? "" : "!") + " ";
    }
    return out + (chooser->shareView()->checkBox()->isCheck() ? "box+" : "box-");
  }

  std::shared_ptr<BaseViewController> host;
  std::shared_ptr<WeiboShareController> chooser;
  std::map<int, std::vector<bool>> results;  // by weibo type

 private:
  base::NotificationCenter::ObserverToken observer_;
};

TEST_F(ShareSyncChooserTest, TheTicksFollowTheAuthorisedAccountsAndTheTaps) {
  logIn("20001");
  openHost();
  EXPECT_EQ(ticks(), "sina- qq- renren- box-") << "nothing authorised";
  tap(*chooser->shareView()->checkBox());
  EXPECT_EQ(ticks(), "sina- qq- renren- box+") << "checking the box finds nothing to tick";
  chooser->shareDone();
  settle(1.0);
  EXPECT_TRUE(WeiboManager::current()->postTaskSet().empty()) << "no task is left open for nothing";

  app.navigation()->popViewControllerAnimated(false);
  authorise(2);
  authorise(3);
  openHost();
  struct Step {
    const char* what;
    int shareType;  // -1: the box
    const char* ticks;
  };
  const Step steps[] = {
      {"opened", 0, "sina+ qq- renren+ box+"},  // 0: no tap
      {"untick Sina", 3, "sina- qq- renren+ box+"},
      {"untick the last", 4, "sina- qq- renren- box-"},
      {"check the box", -1, "sina+ qq- renren+ box+"},
      {"uncheck the box", -1, "sina- qq- renren- box-"},
      {"tick Renren", 4, "sina- qq- renren+ box+"},
  };
  for (const auto& step : steps) {
    if (step.shareType > 0) tap(button(step.shareType));
    if (step.shareType < 0) tap(*chooser->shareView()->checkBox());
    EXPECT_EQ(ticks(), step.ticks) << step.what;
  }
  EXPECT_EQ(app.navigation()->topViewController(), host) << "no authorisation for an authorised service";
}

TEST_F(ShareSyncChooserTest, AnUnauthorisedServiceIsTickedOnlyAfterItsAuthorisation) {
  logIn("20001");
  openHost();
  // Given up: nothing changes.
  tap(button(3));
  auto page = authorisationPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(chooser->authoringWeiboType(), 2);
  EXPECT_EQ(ticks(), "sina- qq- renren- box-");
  app.navigation()->popViewControllerAnimated(false);
  ASSERT_TRUE(waitFor([&] { return app.navigation()->topViewController() == host; }));
  settle();
  EXPECT_EQ(ticks(), "sina- qq- renren- box-");
  EXPECT_EQ(chooser->authoringWeiboType(), -1);

  // Signed in: ticked when the host shows again.
  tap(button(2));
  EXPECT_EQ(chooser->authoringWeiboType(), 1);
  signIn(1, authorisationPage());
  ASSERT_EQ(app.navigation()->topViewController(), host);
  EXPECT_EQ(ticks(), "sina- qq+ renren- box+");
  EXPECT_EQ(chooser->authoringWeiboType(), -1);
  EXPECT_FALSE(toasted("第三方账号授权失败~~")) << "the chooser claims the authorisation it started";
}

TEST_F(ShareSyncChooserTest, TheTextGoesToTheTickedServicesOnly) {
  logIn("20001");
  for (int type : {1, 2, 3}) authorise(type);
  openHost();
  tap(button(2));
  ASSERT_EQ(ticks(), "sina+ qq- renren+ box+");

  auto image = controls_test::render(*host->view(), "share-sync-chooser");
  ASSERT_TRUE(image);
  auto at = [&](double x, double y) { return controls_test::probe(*image, x, kChooserTop + y); };
  const double buttonY = 18 + 9 + 7 + 33;  // the middle of a button
  EXPECT_TRUE(at(5 + 4, buttonY).near(0xd8, 0x1e, 0x2c, 40)) << "Sina ticked " << at(5 + 4, buttonY);
  EXPECT_TRUE(at(76 + 4, buttonY).near(0xf2, 0xf4, 0xf6, 16)) << "QQ not ticked: a pale tile " << at(76 + 4, buttonY);
  EXPECT_TRUE(at(147 + 4, buttonY).near(0x1f, 0x5f, 0xa8, 40)) << "Renren ticked " << at(147 + 4, buttonY);
  // Each tile wears its service's mark, on or off: white on the colour, or the colour's own.
  const auto tile = [&](double left) { return gfx::Rect(left + 12, kChooserTop + 18 + 9 + 7 + 8, 42, 50); };
  EXPECT_TRUE(controls_test::hasInk(*image, tile(5), 255, 255, 255, 20)) << "Sina's white mark";
  EXPECT_TRUE(controls_test::hasInk(*image, tile(76), 0x15, 0x72, 0xc1, 30)) << "QQ's mark in its blue";
  EXPECT_TRUE(controls_test::hasInk(*image, tile(147), 255, 255, 255, 20)) << "Renren's white mark";
  EXPECT_TRUE(at(23, 14).near(0xf0, 0x8a, 0x24, 40)) << "the box checked " << at(23, 14);
  EXPECT_TRUE(at(300, 60).near(255, 255, 255, 10)) << "the ground below the box " << at(300, 60);
  EXPECT_TRUE(at(300, 20).near(230, 230, 230, 10)) << "the host between box and ground " << at(300, 20);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(40, kChooserTop, 100, 18), 0, 0, 0, 60)) << "同步分享";

  core.server().clearRequests();
  const std::string text(200, 'a');
  chooser->setShareText(text);
  chooser->shareDone();
  ASSERT_TRUE(waitFor([&] { return results[2].size() + results[3].size() == 2; }));
  settle(1.0);
  EXPECT_EQ(results[2], std::vector<bool>{true});
  EXPECT_EQ(results[3], std::vector<bool>{true});
  EXPECT_TRUE(results[1].empty());
  EXPECT_TRUE(requestsTo("/outside/qq/t/add_t").empty());
  const auto sina = requestsTo("/outside/sina/2/statuses/update.json");
  ASSERT_EQ(sina.size(), 1u);
  const demo::RecordedPart* status = sina[0].part("status");
  EXPECT_EQ(status ? status->content : sina[0].queryValue("status"), std::string(140, 'a'))
      << "without the signature, cut to the limit";
  EXPECT_TRUE(requestsTo("/outside/sina/2/statuses/upload.json").empty()) << "no picture";
  const auto renren = requestsTo("/outside/renren/restserver.do");
  ASSERT_EQ(renren.size(), 1u);
  EXPECT_EQ(renren[0].queryValue("method"), "status.set");
  EXPECT_TRUE(WeiboManager::current()->postTaskSet().empty()) << "both answers end the task";
}

}  // namespace
}  // namespace share_sync_chooser_test
