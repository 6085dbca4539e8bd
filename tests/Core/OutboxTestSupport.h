// Shared fixture of the outbox round-trip tests: an in-process demo server over loopback, the
// app started as a login starts it (core plug-in, root screen, database, engine signed in with
// the server's first sample account, outbox runner for that user), and a screen above the root
// that sees every broadcast and claims none, so task outcomes still reach the root.
// Include from one test file per executable.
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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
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
#include "tests/Core/EngineTestSupport.h"
#include "tools/demo-server/DemoServer.h"

namespace outboxtest {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using TimeSource = base::test::TaskEnvironment::TimeSource;

struct Seen {
  int type;
  int result;
  base::Value arg;
};

// Sees every broadcast and claims none.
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

class OutboxTest : public ::testing::Test {
 protected:
  explicit OutboxTest(TimeSource time = TimeSource::Real) : env_(time) {}

  // Starts the demo server only; routes may be added before or after startApp().
  void SetUp() override {
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = env_.appRoot() + "/certs";
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    account_ = server_->accounts().front();
  }

  void TearDown() override {
    stopApp();
    if (server_) server_->stop();
    base::Settings::reset();
  }

  // The app's start as a login makes it. `student_`, when set, becomes the session's student;
  // `extensions_` are plug-ins loaded after the core one. The runner starts before any write
  // (a task it takes before it was started would count as left over from an earlier run)
  // unless `startOutbox` is false, for a test that inspects the queued rows first.
  void startApp(bool startOutbox = true) {
    base::Settings::set("api_base", base::Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
    base::UserDefaults::resetStandardForTesting();
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    for (const auto& extension : extensions_) TabrinAppDelegate::addExtension(extension);
    root_ = base::make<TabrinRootController>();
    watch_ = base::make<WatchScreen>();
    auto session = CampusSingleton::sharedInstance();
    session->setAccount(base::Value::dictionary(
        {{"userID", base::Value(account_.userId)}, {"userMobile", base::Value(account_.mobile)}}));
    if (student_.isPresent()) session->setStudent(student_);
    DataBaseManager::sharedInstance();
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(account_.mobile);
    engine->setPassword(account_.password);
    engine->setVersion_mark(enginetest::kMark);
    runner_ = OutboxRunner::sharedInstance();
    if (startOutbox) {
      runner_->startForUser(account_.userId);
    } else {
      runner_->stop();  // as after a log-out: stored writes stay queued
    }
  }

  // The login's start of the outbox, then the wake-up that the database queue posts once
  // jobs are stored (ready tasks wait for it: the runner makes no start-up pass).
  void startOutboxNow() {
    runner_->startForUser(account_.userId);
    DataBaseManager::sharedInstance()->databaseQueue()->async([] {
      base::NotificationCenter::defaultCenter().post(
          OutboxRunner::kInvokeUploadModule, nullptr,
          base::Value::dictionary({{OutboxRunner::kTaskStatusKey, base::Value(1000)}}));
    });
  }

  // Ends everything startApp() made, as the app's end would; safe to call twice.
  void stopApp() {
    env_.runUntilIdle();
    runner_.reset();
    OutboxRunner::releaseInstance();
    UpLoadResource::releaseInstance();
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    watch_.reset();
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
  }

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

  base::test::TaskEnvironment env_;
  std::unique_ptr<DemoServer> server_;
  DemoServer::Account account_;
  base::Value student_;
  std::vector<std::shared_ptr<TabrinExtension>> extensions_;
  std::shared_ptr<TabrinRootController> root_;
  std::shared_ptr<WatchScreen> watch_;
  std::shared_ptr<OutboxRunner> runner_;
  std::vector<RecordedRequest> posted_;  // requests to routeReply() routes
  std::string reply_;                    // their answer
  int uploads_ = 0;                      // requests to routeFileUploads()
};

}  // namespace outboxtest
