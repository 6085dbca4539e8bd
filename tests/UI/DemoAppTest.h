// A fixture for screens driven by a finger against the demo server: the app launched as the
// program launches it, on the guest's home page, with a screen that sees every broadcast, a
// touch driver on the key window, and the login page's way of logging in a sample account.
// Include from test files only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Home/Components/HomePublishMenu.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace apptest {

// A user's first entry to the home lays the cover tip over the whole screen once the login has
// finished (700285) and the home appears; like the user, a test taps it away before it uses the
// screen below. `finished` tells whether the login's end has been broadcast; `settle` lets the
// main page's transitions end. A home that is not on screen shows no tip yet.
inline bool closeHomeCoverTip(ui::TouchDriver& driver, const std::function<bool(const std::function<bool()>&)>& waitFor,
                              const std::function<void()>& settle, const std::function<bool()>& finished) {
  auto home = [] {
    return std::dynamic_pointer_cast<HomePageViewController>(
        Global::getController(HomePageViewController::staticClass()));
  };
  if (!waitFor(finished)) return false;
  settle();
  if (!home() || !home()->isAppearing() || !home()->publishMenu()->coverTipView()) return true;
  // A pop-up already up (the sign-in chest) stays above the tip: the user answers it first.
  if (BaseAlertView::isShow()) return true;
  // Anywhere but its check box.
  driver.tap(gfx::Point(160, 300));
  return waitFor([&] { return !home()->publishMenu()->coverTipView(); });
}

class DemoAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    ASSERT_TRUE(core.startServer());
    core.useServer();
    // No push server here: the channel's attempts are refused at once.
    base::Settings::set("xmpp_port", base::Value(1));
    net::Reachability::setOverride(reachabilityAtLaunch);
    app.launch();
    ASSERT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
    watch = base::make<coretest::WatchScreen>();
    driver = std::make_unique<ui::TouchDriver>(ui::Application::sharedApplication().keyWindow());
  }
  void TearDown() override {
    core.task().fastForwardBy(3.0);
    driver.reset();
    watch.reset();
    app.stop();
    net::Reachability::setOverride(std::nullopt);
  }

  // The network monitor's state: "down" by default, so only the logins a test starts happen.
  net::Reachability::Status reachabilityAtLaunch = net::Reachability::Status::NotReachable;

  bool waitFor(const std::function<bool()>& condition) { return core.task().runUntil(condition); }
  void settle(double seconds = 0.5) { core.task().fastForwardBy(seconds); }
  // Waits until the notice strip that slides in over the title bar for a few seconds after a
  // start or a login (the school's news) has gone: the bar's buttons take their taps under it,
  // but a picture of the screen would still show it.
  bool noticeStripGone() {
    return waitFor([&] {
      auto tip = app.root ? app.root->floatingTip() : nullptr;
      return !tip || tip->floatingStatus() == FloatingTip::kIdle;
    });
  }
  // Waits until a finger at `point` (window coordinates) lands on `view` (or inside it): the
  // notices that slide in over the top of the screen for a few seconds, such as the school's
  // welcome, have gone from a title bar there.
  bool waitUntilReachable(const ui::View& view, const gfx::Point& point) {
    if (!noticeStripGone()) return false;
    return waitFor([&] {
      auto window = ui::Application::sharedApplication().keyWindow();
      for (const ui::View* v = window ? window->hitTest(point) : nullptr; v; v = v->superview()) {
        if (v == &view) return true;
      }
      return false;
    });
  }
  // The same for a title bar's back item (25 points from its left edge).
  bool waitUntilBarInReach(const ui::View& bar) {
    const gfx::Rect r = bar.convertRectToView(bar.bounds(), nullptr);
    return waitUntilReachable(bar, gfx::Point(r.minX() + 25, r.midY()));
  }

  // The sample account with this user id.
  demo::DemoServer::Account account(const std::string& userId) {
    for (const auto& a : core.server().accounts())
      if (a.userId == userId) return a;
    ADD_FAILURE() << "no sample account " << userId;
    return {};
  }
  // What the login page does with the account's login name and password; returns once the
  // account is the session's.
  void logIn(const std::string& userId) {
    const auto sample = account(userId);
    auto record = base::make<DMAccount>();
    record->userMobile = sample.mobile;
    record->setPassword(sample.password);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(record));
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(sample.mobile);
    engine->setPassword(sample.password);
    const int finishedBefore = watch->count(kTaskMsgLoginFollowUpDone);
    // The session's follow-up runs once until a log-out: a second login in the same session
    // broadcasts no end of its own.
    const bool followUpDone = CampusSingleton::sharedInstance()->isReqAfterLogin();
    Global::sendMessage(kTaskMsgLogin, base::Value(RootViewController::loginURL()));
    ASSERT_TRUE(waitFor([&] {
      auto current = DMAccount::currentAccount();
      return CampusSingleton::sharedInstance()->currentUserID() == userId && current && !current->userID.empty();
    }));
    ASSERT_TRUE(closeHomeCoverTip(*driver, [this](const std::function<bool()>& c) { return waitFor(c); },
                                  [this] { settle(1.0); },
                                  [&] {
                                    // A main page under another screen shows no tip now.
                                    return followUpDone ||
                                           watch->count(kTaskMsgLoginFollowUpDone) > finishedBefore ||
                                           app.topClass() != "RevealController";
                                  }));
    settle(2.0);
  }

  void tap(ui::View& view) {
    ASSERT_TRUE(driver->tap(view));
    settle();
  }
  // The visible system alert's message, after a tap on `button`; "" when none is up.
  std::string dismissAlert(const std::string& button) {
    auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::AlertPresenter::currentAlert());
    if (!alert) return "";
    const std::string message = alert->message();
    EXPECT_TRUE(ui::AlertPresenter::tapAlertButton(button)) << message;
    settle();
    return message;
  }
  bool toasted(const std::string& text) const {
    return std::find(app.toasts.begin(), app.toasts.end(), text) != app.toasts.end();
  }
  std::vector<demo::RecordedRequest> requestsTo(const std::string& path) {
    std::vector<demo::RecordedRequest> out;
    for (const auto& r : core.server().requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  coretest::CoreTestEnvironment core;
  AppRun app;
  std::shared_ptr<coretest::WatchScreen> watch;
  std::unique_ptr<ui::TouchDriver> driver;
};

}  // namespace apptest
