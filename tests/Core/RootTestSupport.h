// What tests of the app's root screen put around it: an engine that records the plain GETs
// instead of sending them, and a plug-in that sees every task message the app sends (and, when
// told, takes it and answers synchronous reads). Include from test files only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/TabrinExtension.h"

namespace roottest {

class RecordingEngine : public RequestEngineCalls::Backend {
 public:
  bool sendRequest(const base::Value& url, int type, const TaskHook& hook) override {
    gets.push_back({type, url.stringValue()});
    if (hook) hook();
    return true;
  }
  void cancelRequest(const std::string&, const std::string&) override {}
  void request(const std::string&, const std::string&, int) override {}
  void postRequest(const base::Value& url, int type) override { posts.push_back({type, url.stringValue()}); }
  void resendTaskByTaskId(const std::string&, int) override {}
  void setVersionMark(const std::string&) override {}
  base::Value searchSynAfterWithURL(const base::Value&) override { return {}; }

  std::vector<std::string> urlsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, url] : gets)
      if (t == type) out.push_back(url);
    return out;
  }
  std::vector<std::pair<int, std::string>> gets;
  std::vector<std::pair<int, std::string>> posts;
};

// Second in the load order, right after the core's plug-in (it registers as the personal-space
// plug-in). Records every task message; takes it when `claimAll` is set, answering a
// synchronous read of a type with `answers[type]`.
class SentMessages : public TabrinExtension {
 public:
  std::string extensionName() const override { return "PersonalSpaceExtension"; }
  int extensionID() const override { return 2; }
  bool handleResourceMessage(TFMessage& message) override {
    sent.push_back({message.taskMsg(), message.argument()});
    if (!claimAll) return false;
    auto answer = answers.find(message.taskMsg());
    if (answer != answers.end()) message.setReturnResult(answer->second);
    return true;
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& [type, arg] : sent) out.push_back(type);
    return out;
  }
  std::vector<std::pair<int, base::Value>> sent;
  bool claimAll = false;
  std::map<int, base::Value> answers;
};

}  // namespace roottest

#include <gtest/gtest.h>

#include "App/RootViewController.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "tests/Core/AppRunSupport.h"

namespace roottest {

// Nothing answers here: whatever slips past the recording engine fails at once.
inline constexpr const char* kApiBase = "https://127.0.0.1:1";

// The app launched with its root screen, past its first pass, a user logged in; plain GETs are
// recorded, task messages seen by the plug-in; toasts, credits toasts and the root's pop-ups
// recorded.
class RootFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application::resetForTesting();
    ui::AlertPresenter::resetForTesting();
    base::UserDefaults::resetStandardForTesting();
    coretest::releaseCore();
    base::Settings::set("api_base", base::Value(kApiBase));
    base::Settings::set("download_host", base::Value("http://127.0.0.1:1/"));
    net::Reachability::setOverride(net::Reachability::Status::NotReachable);
    RequestEngineCalls::setBackendForTesting(engine);
    TabrinExtension::registerExtension(plugin);
    savedCredits = RootViewController::setCreditsToastPresenter(
        [this](const std::string& text) { creditToasts.push_back(text); });
    for (const char* name : kPopups) {
      RootViewController::setPopupPresenter(name, [this, name](const base::Value& data) {
        popups.push_back({name, data});
        popup = base::make<BaseAlertView>();
        return popup;
      });
    }
    app.launch();
    root = app.root;
    ASSERT_TRUE(root);
    env.runUntilIdle();
    logIn("20001");
  }
  void TearDown() override {
    for (const char* name : kPopups) RootViewController::setPopupPresenter(name, nullptr);
    RootViewController::setCreditsToastPresenter(std::move(savedCredits));
    env.fastForwardBy(1.0);  // transitions still animating hold their screens
    popup.reset();
    root.reset();
    app.stop();
    RequestEngineCalls::setBackendForTesting(nullptr);
    net::Reachability::setOverride(std::nullopt);
    base::Settings::reset();
  }

  static std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }
  void logIn(const std::string& userID, const std::string& schoolGroup = "12") {
    auto account = base::make<DMAccount>();
    account->userID = userID;
    account->userMobile = "13900000009";
    session()->setAccount(DMAccount::sessionValue(account));
    session()->setStudent(
        base::Value::dictionary({{"user_id", userID}, {"school_group_id", schoolGroup}}));
  }

  static constexpr const char* kPopups[] = {"RiceGift", "ScissorsRiceView", "SendGiftView"};

  base::test::TaskEnvironment env;
  std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>();
  std::shared_ptr<SentMessages> plugin = std::make_shared<SentMessages>();
  apptest::AppRun app;
  std::shared_ptr<RootViewController> root;
  RootViewController::CreditsToastPresenter savedCredits;
  std::vector<std::string> creditToasts;
  std::vector<std::pair<std::string, base::Value>> popups;
  std::shared_ptr<BaseAlertView> popup;
};

}  // namespace roottest
