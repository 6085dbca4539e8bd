// Shared fixture of the outbox round-trip tests: an in-process demo server over loopback, the
// app started as a login starts it (core plug-in, root screen, database, engine signed in with
// the server's first sample account, outbox runner for that user), and a screen above the root
// that sees every broadcast and claims none, so task outcomes still reach the root.
//
//   class MyTest : public outboxtest::OutboxTest {
//     void SetUp() override {
//       ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());   // the server only
//       routeReply("POST", "/{uid}/thing");             // posted_ / reply_
//       startApp();
//     }
//   };
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/JobDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskDAO.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/EngineTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace outboxtest {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using TimeSource = base::test::TaskEnvironment::TimeSource;

using coretest::Seen;
using coretest::WatchScreen;

// The requests a route kept, in their order of arrival. The server answers on several workers
// at once, so two requests in flight together are added from two threads while the test reads:
// every access takes the lock, and an element is handed out as a copy.
class RequestLog {
 public:
  void push_back(const RecordedRequest& r) {
    std::lock_guard<std::mutex> lock(mutex_);
    all_.push_back(r);
  }
  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_.size();
  }
  bool empty() const { return size() == 0; }
  RecordedRequest operator[](std::size_t i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_.at(i);
  }
  RecordedRequest back() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_.at(all_.size() - 1);
  }
  std::vector<RecordedRequest> all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return all_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedRequest> all_;
};

class OutboxTest : public ::testing::Test {
 protected:
  explicit OutboxTest(TimeSource time = TimeSource::Real) : core_(time) {}

  // Starts the demo server only; routes may be added before or after startApp().
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    server_ = &core_.server();
    account_ = server_->accounts().front();
  }

  void TearDown() override {
    core_.stopApp();
    core_.stopServer();
    server_ = nullptr;
  }

  // The app's start as a login makes it. `student_`, when set, becomes the session's student;
  // `extensions_` are plug-ins loaded after the core one. The runner is started unless
  // `startOutbox` is false (it is then stopped, for a test that inspects queued rows first).
  void startApp(bool startOutbox = true) {
    coretest::CoreTestEnvironment::App app{account_, student_, extensions_};
    app.startOutbox = startOutbox;
    core_.startApp(app);
  }

  // The login's start of the outbox and a wake-up (see CoreTestEnvironment).
  void startOutboxNow() { core_.startOutboxNow(); }

  // Ends everything startApp() made, as the app's end would; safe to call twice.
  void stopApp() { core_.stopApp(); }

  // ---- the demo server ----

  void route(const std::string& method, const std::string& pattern, DemoServer::Handler handler) {
    server_->addRoute(DemoServer::Host::Api, method, pattern, std::move(handler));
  }
  void routeJson(const std::string& method, const std::string& pattern, const std::string& body) {
    route(method, pattern,
          [body](const RecordedRequest&, const DemoServer::Params&) { return DemoReply::json(body); });
  }
  // Records each request in posted_ and answers with reply_ as it stands at that moment.
  void routeReply(const std::string& method, const std::string& pattern) {
    route(method, pattern, [this](const RecordedRequest& r, const DemoServer::Params&) {
      posted_.push_back(r);
      return DemoReply::json(reply_);
    });
  }
  // File uploads: each answered with a fresh file id (9001, 9002, ...) of item type `type`.
  void routeFileUploads(int type) {
    route("POST", "/{uid}/file", [this, type](const RecordedRequest&, const DemoServer::Params&) {
      const int id = 9000 + (++uploads_);
      return DemoReply::json(base::format(
          R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%d","uri":"/f/%d","type":%d}]}})", id,
          id, type));
    });
  }

  std::vector<RecordedRequest> requestsTo(const std::string& path) const {
    return requestsWhere([&](const RecordedRequest& r) { return r.path == path; });
  }
  std::vector<RecordedRequest> requestsContaining(const std::string& piece) const {
    return requestsWhere([&](const RecordedRequest& r) { return r.path.find(piece) != std::string::npos; });
  }
  std::vector<RecordedRequest> requestsWhere(const std::function<bool(const RecordedRequest&)>& match) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : server_->requests())
      if (match(r)) out.push_back(r);
    return out;
  }
  std::string userPath(const std::string& rest = "") const { return "/" + account_.userId + rest; }

  // ---- the store ----

  // Every row of a query on the main-thread connection.
  base::Value rows(const std::string& sql) {
    return DataBaseManager::sharedInstance()->query(sql, base::Value(), 0, true);
  }
  base::Value rows(const std::string& table, const base::Value& match) {
    return BaseDAO(table).search(match, 0, true);
  }
  // Writes go through the database queue, as the app's do.
  void store(const std::string& table, const base::Value& row) {
    BaseDAO(table).save(row, 0, false);
    env_.runUntilIdle();
  }
  // A file of `bytes` in the app root; returns its path.
  std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = env_.appRoot() + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
    return path;
  }

  // ---- waiting ----

  bool waitUntil(const std::function<bool()>& done) { return env_.runUntil(done, kCap); }
  // Until `n` broadcasts of `type` were seen.
  bool waitFor(int type, int n = 1) {
    return waitUntil([&] { return watch_->count(type) >= n; });
  }

  static constexpr double kCap = 20.0;  // real seconds, for a round trip through the outbox

  coretest::CoreTestEnvironment core_;
  base::test::TaskEnvironment& env_ = core_.task();
  DemoServer* server_ = nullptr;  // the core environment's, while it runs
  DemoServer::Account account_;
  base::Value student_;
  std::vector<std::shared_ptr<TabrinExtension>> extensions_;
  std::shared_ptr<TabrinRootController>& root_ = core_.root;
  std::shared_ptr<WatchScreen>& watch_ = core_.watch;
  std::shared_ptr<OutboxRunner>& runner_ = core_.runner;
  RequestLog posted_;          // requests to routeReply() routes
  std::string reply_;          // their answer
  std::atomic<int> uploads_{0};  // requests to routeFileUploads(), counted on the server's workers
};

}  // namespace outboxtest
