// The core's start-up and teardown for tests, in one place: the task environment, the
// in-process demo server, the app started as a login starts it (core plug-in, root screen,
// a watching screen, the signed-in session, database, engine, outbox runner), and the one
// order in which the core's shared objects are released.
//
//   coretest::CoreTestEnvironment core;            // a fresh app root and main loop (mock
//                                                  // clock unless told TimeSource::Real)
//   ASSERT_TRUE(core.startServer());
//   core.startApp({core.server().accounts().front()});
//   ...                                            // the destructor stops both
//
// Tests that only touch the session or the store call coretest::releaseCore() in TearDown.
// Include from test files only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "UI/PersonalMessage/PMExtension.h"
#include "UI/Space/PersonalSpaceExtension.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "tools/demo-server/DemoServer.h"

namespace coretest {

// The version mark the engine sends in tests.
inline constexpr const char* kMark = "1=iphone_1.0_x86_64&did=DEV-1";

struct Seen {
  int type;
  int result;
  base::Value arg;
};

// A screen above the root that sees every broadcast and claims none, so results still reach
// the root.
class WatchScreen : public BaseViewController {
 public:
  bool handleMessage(int type, int result, base::Value arg) override {
    seen.push_back({type, result, arg});
    return false;
  }
  std::vector<Seen> of(int type) const {
    std::vector<Seen> out;
    for (const auto& s : seen)
      if (s.type == type) out.push_back(s);
    return out;
  }
  // The types broadcast with `result`, in order.
  std::vector<int> typesWithResult(int result) const {
    std::vector<int> out;
    for (const auto& s : seen)
      if (s.result == result) out.push_back(s.type);
    return out;
  }
  // Broadcasts of `type` with any result.
  int count(int type) const {
    return countIf([type](const Seen& s) { return s.type == type; });
  }
  int count(int type, int result) const {
    return countIf([type, result](const Seen& s) { return s.type == type && s.result == result; });
  }
  int countFailed(int type) const {
    return countIf([type](const Seen& s) { return s.type == type && s.result != 0; });
  }
  bool saw(int type, int result = 0) const { return count(type, result) > 0; }

  std::vector<Seen> seen;

 private:
  int countIf(const std::function<bool(const Seen&)>& match) const {
    int n = 0;
    for (const auto& s : seen) n += match(s) ? 1 : 0;
    return n;
  }
};

// Releases the core's shared objects in the one safe order: the outbox and the engine (whose
// client must end before a server waiting for kept-alive connections), the store, the plug-ins,
// the bus, the session. Each step is harmless when its object was never made.
inline void releaseCore() {
  OutboxRunner::releaseInstance();
  UpLoadResource::releaseInstance();
  DataBaseManager::releaseInstance();
  DatabaseTablesSingleton::releaseInstance();
  TabrinAppDelegate::removeAllExtensionsForTesting();
  Global::resetForTesting();
  CampusSingleton::releaseInstance();
}

class CoreTestEnvironment {
 public:
  using TimeSource = base::test::TaskEnvironment::TimeSource;

  struct App {
    demo::DemoServer::Account account;
    base::Value student;  // becomes the session's student when present
    std::vector<std::shared_ptr<TabrinExtension>> extensions;  // loaded after the core one
    // The login starts the runner, unless false: the runner is then stopped, as after a
    // log-out, for a test that inspects queued rows first (startOutboxNow() starts it).
    bool startOutbox = true;
    // The engine's version mark; "" keeps the one the session gave it.
    std::string versionMark = kMark;
  };

  explicit CoreTestEnvironment(TimeSource time = TimeSource::Virtual) : task_(time) {}
  ~CoreTestEnvironment() {
    stopApp();
    stopServer();
    base::Settings::reset();
  }
  CoreTestEnvironment(const CoreTestEnvironment&) = delete;
  CoreTestEnvironment& operator=(const CoreTestEnvironment&) = delete;

  base::test::TaskEnvironment& task() { return task_; }

  // ---- the demo server, on free loopback ports, certificates under the app root ----
  bool startServer(const std::string& filesDir = "") {
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = task_.appRoot() + "/certs";
    options.filesDir = filesDir;
    server_ = std::make_unique<demo::DemoServer>(options);
    return server_->start();
  }
  void stopServer() {
    if (server_) server_->stop();
    server_.reset();
  }
  bool hasServer() const { return server_ != nullptr; }
  demo::DemoServer& server() { return *server_; }

  // Points the settings at the server: API base, download host (with the store's entry of the
  // app), its test CA.
  void useServer() {
    base::Settings::set("api_base", base::Value(server_->apiBase()));
    base::Settings::set("download_host", base::Value(server_->downloadBase()));
    base::Settings::set("store_lookup_url", base::Value(server_->downloadBase() + "/store/lookup"));
    base::Settings::set("express_query_base", base::Value(server_->downloadBase() + "/outside/express"));
    base::Settings::set("weather_base", base::Value(server_->downloadBase() + "/outside/weather"));
    base::Settings::set("zaza_service_url",
                        base::Value(server_->downloadBase() + "/fuisp/services/WebServiceInterface?wsd"));
    base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
    base::Settings::set("jszt_base_url", base::Value(server_->downloadBase() + "/outside/jszt"));
    base::Settings::set("jszt_certificate", base::Value(server_->carrierCertificatePath()));
    // The media proxy on any free port: test processes running side by side, each keeping its
    // proxy, would otherwise take the app's whole range of twenty.
    base::Settings::set("proxy_port_first", base::Value(0));
    base::Settings::set("proxy_port_last", base::Value(0));
  }

  // ---- the app, started as a login starts it ----
  void startApp(const App& app) {
    // A fresh app: an earlier suite of the same process may have left the session or the
    // engine behind, made with the settings of its own time (another server's address).
    releaseCore();
    if (server_) useServer();
    base::UserDefaults::resetStandardForTesting();
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    // The space tables and messages belong to the personal-space plug-in, second in load order.
    TabrinAppDelegate::addExtension(std::make_shared<PersonalSpaceExtension>());
    for (const auto& extension : app.extensions) TabrinAppDelegate::addExtension(extension);
    // The personal-message tables and messages belong to the messages plug-in; it comes after
    // the test's own plug-ins, so that those see (and may claim) its messages first.
    TabrinAppDelegate::addExtension(std::make_shared<PMExtension>());
    root = base::make<TabrinRootController>();
    watch = base::make<WatchScreen>();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary({{"userID", base::Value(app.account.userId)},
                                                 {"userMobile", base::Value(app.account.mobile)}}));
    if (app.student.isPresent()) session->setStudent(app.student);
    DataBaseManager::sharedInstance();
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(app.account.mobile);
    engine->setPassword(app.account.password);
    if (!app.versionMark.empty()) engine->setVersion_mark(app.versionMark);
    runner = OutboxRunner::sharedInstance();
    user_ = app.account.userId;
    if (app.startOutbox) {
      runner->startForUser(user_);
    } else {
      runner->stop();  // stored writes stay queued
    }
  }

  // The login's start of the outbox, then the wake-up that the database queue posts once
  // jobs are stored.
  void startOutboxNow() {
    runner->startForUser(user_);
    DataBaseManager::sharedInstance()->databaseQueue()->async([] {
      base::NotificationCenter::defaultCenter().post(
          OutboxRunner::kInvokeUploadModule, nullptr,
          base::Value::dictionary({{OutboxRunner::kTaskStatusKey, base::Value(1000)}}));
    });
  }

  // Ends everything startApp() made, as the app's end would; safe to call twice.
  void stopApp() {
    task_.runUntilIdle();
    runner.reset();
    watch.reset();
    root.reset();
    releaseCore();
  }

  std::shared_ptr<TabrinRootController> root;
  std::shared_ptr<WatchScreen> watch;
  std::shared_ptr<OutboxRunner> runner;

 private:
  base::test::TaskEnvironment task_;
  std::string user_;  // the account of the last start
  std::unique_ptr<demo::DemoServer> server_;
};

}  // namespace coretest
