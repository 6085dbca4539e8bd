// Shared fixture of the request-engine tests: an in-process demo server over loopback
// (HTTPS with its own authority, trusted through "extra_ca_file"), the engine signed in with a
// sample account, and a screen on the bus that records every result it is offered.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/TabrinCampusNetwork/SyncMarkStore.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tools/demo-server/DemoServer.h"

namespace enginetest {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using Host = DemoServer::Host;

using coretest::kMark;

struct Result {
  int type;
  int result;
  base::Value arg;
  bool onMainThread;
};

// Claims every result, so each broadcast is recorded exactly once.
class ResultScreen : public BaseViewController {
  BASE_DECLARE_CLASS(ResultScreen)

 public:
  bool handleMessage(int type, int result, base::Value arg) override {
    results.push_back({type, result, arg, base::MainLoop::isMainThread()});
    return true;
  }
  std::vector<Result> results;
};

// Marks in memory, with the table's rule for a list whose local copy is gone ("1").
class FakeSyncStore : public SyncMarkStore {
 public:
  std::string searchSynAfterWithURL(const std::string& key) override {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = after.find(key);
    return (it == after.end() || !localCopy) ? "1" : it->second;
  }
  std::int64_t storedAfter(const std::string& key) override {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = after.find(key);
    return it == after.end() ? 0 : base::Value(it->second).longLongValue();
  }
  void save(const base::Value& row) override {
    std::lock_guard<std::mutex> lock(mutex);
    saves.push_back(row.copy());
    std::string key = row["_syn_server_url"].stringValue();
    if (row["_syn_server_after"]) after[key] = row["_syn_server_after"].stringValue();
    if (row["_syn_server_verify"]) verify[key] = row["_syn_server_verify"].stringValue();
  }
  std::vector<base::Value> savedRows() {
    std::lock_guard<std::mutex> lock(mutex);
    return saves;
  }

  std::mutex mutex;
  bool localCopy = true;
  std::map<std::string, std::string> after;
  std::map<std::string, std::string> verify;
  std::vector<base::Value> saves;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    servedDir_ = env_.appRoot() + "/served";
    ASSERT_TRUE(base::FileUtil::createDirectory(servedDir_));
    ASSERT_TRUE(core_.startServer(servedDir_));
    server_ = &core_.server();
    base::Settings::set("api_base", base::Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));

    Global::resetForTesting();
    screen_ = base::make<ResultScreen>();

    account_ = server_->accounts().front();
    engine_ = UpLoadResource::sharedInstance();
    engine_->setLogin(account_.mobile);
    engine_->setPassword(account_.password);
    engine_->setVersion_mark(kMark);
    store_ = std::make_shared<FakeSyncStore>();
    engine_->setSyncMarkStore(store_);
  }

  void TearDown() override {
    engine_.reset();
    RequestEngineCalls::setBackendForTesting(nullptr);
    screen_.reset();
    coretest::releaseCore();
    core_.stopServer();
    server_ = nullptr;
  }

  std::string api(const std::string& pathAndQuery) const {
    return server_->apiBase() + pathAndQuery;
  }

  void route(const std::string& method, const std::string& pattern, DemoServer::Handler handler) {
    server_->addRoute(Host::Api, method, pattern, std::move(handler));
  }
  void routeJson(const std::string& method, const std::string& pattern, const std::string& body,
                 int status = 200) {
    route(method, pattern, [body, status](const RecordedRequest&, const DemoServer::Params&) {
      return DemoReply::json(body, status);
    });
  }

  std::vector<Result>& results() { return screen_->results; }

  // Runs the loop until `n` results arrived (false after the real-time cap).
  bool waitForResults(std::size_t n, double cap = 10.0) {
    return env_.runUntil([&] { return screen_->results.size() >= n; }, cap);
  }
  bool waitForServerRequests(std::size_t n, double cap = 10.0) {
    return env_.runUntil([&] { return server_->requests().size() >= n; }, cap);
  }
  // Lets every request of the engine end and every broadcast be delivered.
  void settle() {
    env_.runUntil([&] {
      return engine_->pendingRequestCount() == 0 && engine_->inFlightGetCount() == 0;
    });
    env_.runUntilIdle();
  }

  coretest::CoreTestEnvironment core_;
  base::test::TaskEnvironment& env_ = core_.task();
  std::string servedDir_;           // the download host's files
  DemoServer* server_ = nullptr;    // the core environment's, while it runs
  DemoServer::Account account_;
  std::shared_ptr<ResultScreen> screen_;
  std::shared_ptr<UpLoadResource> engine_;
  std::shared_ptr<FakeSyncStore> store_;
};

}  // namespace enginetest
