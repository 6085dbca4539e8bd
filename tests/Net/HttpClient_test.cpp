/*
 * Runs the HTTP client end to end against a demo server started in the same process, and checks
 * both sides: what a request reports and what the server recorded. A fixture test starts with its
 * own server, client and temporary folder, adds routes or files, then sends requests on the
 * calling thread or on the client's network thread. A Recorder gathers a request's callbacks under
 * a lock and lets the test wait for the end; the callbacks hold a pointer to it, so it has to
 * outlive them. Handlers and callbacks may run on other threads, which is why shared counters are
 * atomic or guarded by a mutex. The server's record of requests grows until it is cleared, so
 * tests that count or index requests after a warm-up clear it first.
 */
#include "Platform/Net/HttpClient.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/RequestQueue.h"
#include "Platform/Net/Url.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tools/demo-server/DemoServer.h"
#include "tests/support/FloodSource.h"
#include "tests/support/RawClients.h"

namespace net {
namespace http_client_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;
using Host = DemoServer::Host;

constexpr const char* kUser = "13900000001";  // sample account 20001 of the fixtures
constexpr const char* kPassword = "demo-apple-11";

std::string makeTempDir() {
  // mkdtemp overwrites the six X characters in place, so the template has to be a writable array
  // and not a pointer to a string literal.
  char tmpl[] = "/tmp/net-test-XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  // An empty result stands for failure; SetUp asserts on it before it creates anything under the
  // folder.
  return dir ? dir : "";
}

// The pattern is the same on every run and includes zero bytes, so text handling that stops at a
// NUL shows up. The i / 256 term makes neighbouring 256-byte blocks differ: byte 0 is 0, while
// byte 256 is (1792 + 1) & 0xff = 1. A lost, doubled or swapped block therefore fails a
// comparison. The whole pattern repeats after 65536 bytes.
std::string binaryBytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
  return s;
}

// A port nobody listens on: bound once, then released.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  // sin_port was left at zero, so bind lets the kernel pick a free port, and getsockname writes
  // that choice back into addr. The length must hold the buffer's size on entry.
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order and has to be converted before it is printed into a
  // URL.
  return ntohs(addr.sin_port);
}

using base::test::waitCeiling;

// Polls `done` until it holds, up to a generous ceiling; true when it held.
bool eventually(const std::function<bool()>& done, double ceiling = 20) {
  // Measured on the steady clock, so a change of the system time neither shortens nor stretches
  // the wait.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(waitCeiling(ceiling));
  // The condition is tested before the deadline: one that already holds returns true without a
  // sleep, and the ceiling costs time only when something is wrong.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Records every callback of one request, in order, and lets the test wait for the end.
struct Recorder {
  // Guards the fields below, since callbacks may arrive on the network thread while the test
  // thread waits. Tests read the plain fields directly only once the request has ended, after a
  // synchronous run or a successful wait().
  std::mutex mutex;
  std::condition_variable cv;
  // Names of the callbacks in order of arrival: "started", "data", then "finished" or "failed".
  // Progress and byte counts are kept apart and leave no entry here.
  std::vector<std::string> events;
  // Progress fractions in the order reported, so that a test can check that they never fall and
  // that the last one is 1.0.
  std::vector<double> down, up;
  std::string chunks;
  // Sum of the increments handed to bytesReceived. A resumed download adds just what came over the
  // wire, not the part already on disk.
  std::uint64_t bytes = 0;
  bool done = false;
  std::thread::id callbackThread;

  // The lambdas capture this, so the Recorder must stay alive at the same address for as long as
  // the request can still call back. Its mutex makes it impossible to copy or move, which keeps
  // the address fixed.
  HttpRequest::Callbacks callbacks() {
    HttpRequest::Callbacks c;
    c.finished = [this](HttpRequest&) { end("finished"); };
    c.failed = [this](HttpRequest&) { end("failed"); };
    c.responseStarted = [this](HttpRequest&) { add("started"); };
    c.dataReceived = [this](HttpRequest&, std::string_view chunk) {
      std::lock_guard<std::mutex> lock(mutex);
      // Neighbouring chunks fold into one entry: started, chunk, chunk, finished is recorded as
      // started, data, finished. The expected order then does not depend on how the network split
      // the body.
      if (events.empty() || events.back() != "data") events.push_back("data");
      chunks.append(chunk);
    };
    c.bytesReceived = [this](HttpRequest&, std::uint64_t n) {
      std::lock_guard<std::mutex> lock(mutex);
      bytes += n;
    };
    c.downloadProgress = [this](HttpRequest&, double f) {
      std::lock_guard<std::mutex> lock(mutex);
      down.push_back(f);
    };
    c.uploadProgress = [this](HttpRequest&, double f) {
      std::lock_guard<std::mutex> lock(mutex);
      up.push_back(f);
    };
    return c;
  }
  void add(const std::string& e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
  }
  void end(const std::string& e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
    // Taken in the end callback, so it tells which thread delivered the outcome; the tests compare
    // it with their own thread.
    callbackThread = std::this_thread::get_id();
    done = true;
    // Notified with the lock still held: the waiter cannot leave wait() and destroy a Recorder on
    // its stack before notify_all has returned.
    cv.notify_all();
  }
  // Returns false when the cap ran out first. The predicate covers spurious wake-ups as well as a
  // request that ended before the wait began.
  bool wait(double cap = 20) {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::duration<double>(waitCeiling(cap)),
                       [&] { return done; });
  }
  // Returns a copy made under the lock, so it can be taken at a moment when callbacks might still
  // arrive, as the cancel test does.
  std::vector<std::string> snapshot() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDir();
    ASSERT_FALSE(dir_.empty());
    filesDir_ = dir_ + "/files";
    ASSERT_TRUE(base::FileUtil::createDirectory(filesDir_));
    DemoServer::Options options;
    // No fixed port is named here; tests get the addresses back from apiBase() and downloadBase(),
    // which are valid once the server has started.
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = dir_ + "/certs";
    options.filesDir = filesDir_;
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    client_ = std::make_unique<HttpClient>();
    // Needed for any HTTPS request to succeed: the server's certificate comes from a test
    // authority that the system store does not know. The path is read after start() has succeeded.
    client_->setExtraCaFile(server_->caCertPath());
  }
  void TearDown() override {
    client_.reset();  // closes kept-alive connections before the server waits for them
    // Null when SetUp failed before creating it; GoogleTest runs TearDown even after a fatal
    // failure in SetUp.
    if (server_) server_->stop();
    base::FileUtil::removeItem(dir_);
  }

  // Builds a request to the API host with the sample account's credentials already set. Tests that
  // must send none create the request themselves. Nothing goes out until the request is run or
  // started.
  std::shared_ptr<HttpRequest> api(const std::string& path) {
    auto r = HttpRequest::create(server_->apiBase() + path);
    r->setCredentials(kUser, kPassword);
    return r;
  }
  // The download host is plain HTTP, so these requests are built without credentials.
  std::shared_ptr<HttpRequest> download(const std::string& path) {
    return HttpRequest::create(server_->downloadBase() + path);
  }
  // Blocks until the request has ended; the callbacks run on this thread before the call returns,
  // so rec may be read right afterwards without waiting.
  void run(const std::shared_ptr<HttpRequest>& r, Recorder* rec = nullptr) {
    if (rec) r->setCallbacks(rec->callbacks());
    client_->startSynchronous(r);
  }
  // Started on the network thread; returns once it has ended (false when it did not).
  bool runAsync(const std::shared_ptr<HttpRequest>& r) {
    Recorder rec;
    r->setCallbacks(rec.callbacks());
    client_->start(r);
    // The cap of 60 seconds is far above the time-outs of up to 4 seconds that callers set, so
    // false means that the end was not reported at all, not that a time-out was a little late.
    return rec.wait(60);
  }
  // Runs `r` the one way or the other: the two watch for a silent server apart.
  bool runEither(bool async, const std::shared_ptr<HttpRequest>& r) {
    // runAsync installs its own callbacks, so a request passed through here must not rely on
    // callbacks set earlier.
    if (async) return runAsync(r);
    run(r);
    return true;
  }

  std::string dir_;
  std::string filesDir_;
  std::unique_ptr<DemoServer> server_;
  std::unique_ptr<HttpClient> client_;
};

// ---- credentials and TLS -------------------------------------------------------------------

TEST_F(HttpClientTest, BasicCredentialsAreCheckedByTheServer) {
  struct Case {
    const char* user;
    const char* password;
    int status;
    // The account id the server worked out from the credentials, empty when it refused them.
    // Signing in by mobile number and by user id both lead to an id here.
    const char* recordedUser;
  } cases[] = {
      {kUser, kPassword, 200, "20001"},
      {"20002", "demo-pear-22", 200, "20002"},  // the user id works as the user name too
      {kUser, "wrong", 401, ""},
      {"19999999999", kPassword, 401, ""},
      {"", "", 401, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + ":" + c.password);
    // Cleared for each case, so that the count of one below speaks of this case's request alone.
    server_->clearRequests();
    auto r = HttpRequest::create(server_->apiBase() + "/20001/notice");
    // The last case sets no credentials at all, which is different from sending a blank user name
    // and password.
    if (*c.user) r->setCredentials(c.user, c.password);
    Recorder rec;
    run(r, &rec);
    EXPECT_TRUE(r->isFinished());  // a 401 is an answer, not a failure
    EXPECT_EQ(r->responseStatusCode(), c.status);
    auto requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);  // preemptive: one attempt, no challenge round trip
    EXPECT_EQ(requests[0].user, c.recordedUser);
    EXPECT_EQ(rec.snapshot().back(), "finished");
  }
}

// The credentials are set on the request on purpose. What counts is the header the server
// received, since the request object would still hold them either way.
TEST_F(HttpClientTest, CredentialsAreNeverSentOverPlainHttp) {
  auto r = download("/empty");
  r->setCredentials(kUser, kPassword);
  run(r);
  auto requests = server_->requests();
  // Fatal, because the next line indexes into the list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Authorization"), "");
}

TEST_F(HttpClientTest, UserInfoInAPlainHttpUrlIsNotSentAsCredentials) {
  const std::string base = server_->downloadBase();
  auto r = HttpRequest::create("http://" + std::string(kUser) + ":" + kPassword + "@" +
                               base.substr(std::string("http://").size()) + "/empty");
  run(r);
  auto requests = server_->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header("Authorization"), "");
  // The path arriving intact shows that the user info was taken off cleanly and not read as part
  // of the host or path.
  EXPECT_EQ(requests[0].path, "/empty");
}

TEST_F(HttpClientTest, UnknownAuthorityFailsVerification) {
  HttpClient strict;  // trusts the system store only
  auto r = api("/20001/notice");
  Recorder rec;
  r->setCallbacks(rec.callbacks());
  strict.startSynchronous(r);
  EXPECT_TRUE(r->isFailed());
  // Zero means that no HTTP answer was received. It tells a failed handshake from an error status
  // sent by the server.
  EXPECT_EQ(r->responseStatusCode(), 0);
  EXPECT_EQ(r->error().domain, kNetErrorDomain);
  EXPECT_EQ(r->error().code, kNetErrorTlsFailure);
  // The handshake ends before any HTTP is written, so the credentials that api() set never reached
  // the server.
  EXPECT_TRUE(server_->requests().empty());

  // A different test authority is no better than none.
  std::string otherDir = dir_ + "/other";
  DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = -1;
  options.certDir = otherDir;
  options.caName = "Another Test CA";
  DemoServer other(options);
  ASSERT_TRUE(other.start());
  // This client has a working authority file, only not the one behind the certificate of server_.
  // Having some extra authority must not make the client accept just any certificate.
  HttpClient wrongCa;
  wrongCa.setExtraCaFile(other.caCertPath());
  auto r2 = api("/20001/notice");
  wrongCa.startSynchronous(r2);
  EXPECT_EQ(r2->error().code, kNetErrorTlsFailure);
  other.stop();
}

// Withdrawing trust holds for the next request of the same client: no TLS session or
// kept-alive connection made under the old trust carries it over.
TEST_F(HttpClientTest, ChangedTrustAppliesToTheNextRequest) {
  // Hides the fixture's method of the same name inside this test; a request that does not end is
  // reported as a failed expectation here, so the call can stand in the conditional expressions
  // below.
  auto runAsync = [&](const std::shared_ptr<HttpRequest>& r) {
    Recorder rec;
    r->setCallbacks(rec.callbacks());
    client_->start(r);
    EXPECT_TRUE(rec.wait());
  };
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    // Set again in each round, because the round before ended with the trust withdrawn.
    client_->setExtraCaFile(server_->caCertPath());
    auto trusted = api("/20001/notice");
    async ? runAsync(trusted) : run(trusted);
    EXPECT_EQ(trusted->responseStatusCode(), 200);

    // The refused request goes to the same host and path right after a success. A reused
    // connection or a resumed session would show as a 200 in place of the TLS failure.
    client_->setExtraCaFile("");
    auto refused = api("/20001/notice");
    async ? runAsync(refused) : run(refused);
    EXPECT_EQ(refused->error().code, kNetErrorTlsFailure);
    EXPECT_EQ(refused->responseStatusCode(), 0);
  }
}

// A client that was given no authority file of its own follows the setting, also when it
// changes between two requests (the client keeps what it read until the settings change).
TEST_F(HttpClientTest, TrustFromTheSettingsFollowsTheSettingBetweenRequests) {
  // Never given a file through setExtraCaFile, unlike client_, so its trust can come from the
  // setting alone.
  HttpClient fromSettings;
  auto send = [&] {
    auto r = api("/20001/notice");
    fromSettings.startSynchronous(r);
    return r;
  };
  base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
  EXPECT_EQ(send()->responseStatusCode(), 200);
  // Sent twice under an unchanged setting: the second request has to work from what the client
  // kept after the first.
  EXPECT_EQ(send()->responseStatusCode(), 200);
  base::Settings::set("extra_ca_file", base::Value(""));
  EXPECT_EQ(send()->error().code, kNetErrorTlsFailure);
  base::Settings::set("extra_ca_file", base::Value(server_->caCertPath()));
  EXPECT_EQ(send()->responseStatusCode(), 200);
  // The settings are static and outlive this test; left as it was, the value would name a file in
  // a folder that TearDown removes.
  base::Settings::set("extra_ca_file", base::Value());  // back to the default
}

TEST_F(HttpClientTest, SessionCredentialsFollowThePolicyAndClearOnLogout) {
  // These credentials belong to the client and not to a request. The requests below are made
  // without api(), so a 200 can come only from the session.
  client_->setSessionCredentials(kUser, kPassword);
  std::string apiHost = server_->apiBase();
  // The policy is asked with the request's URL and permits the session credentials only for HTTPS
  // addresses under the API base. The base is captured by value, and one that cannot be parsed
  // permits nothing.
  client_->setCredentialPolicy([apiHost](const Url& url) {
    auto base = Url::parse(apiHost);
    return base && url.scheme() == "https" && url.isUnder(*base);
  });
  auto r = HttpRequest::create(server_->apiBase() + "/20001/notice");
  run(r);
  EXPECT_EQ(r->responseStatusCode(), 200);
  // Takes the credentials away while the policy stays in place, so the 401 below shows that a
  // permitting policy alone sends nothing.
  client_->clearSession();
  auto r2 = HttpRequest::create(server_->apiBase() + "/20001/notice");
  run(r2);
  EXPECT_EQ(r2->responseStatusCode(), 401);
}

TEST_F(HttpClientTest, CookiesAreKeptForTheSessionAndClearedOnLogout) {
  server_->addRoute(Host::Api, "GET", "/set-cookie", [](const RecordedRequest&, const auto&) {
    auto reply = DemoReply::json("{\"status\":\"0\"}");
    reply.headers.emplace_back("Set-Cookie", "sid=abc123; Path=/");
    return reply;
  });
  run(api("/set-cookie"));
  // Drops the record of the request that set the cookie, so at(0) below is the first request after
  // it.
  server_->clearRequests();
  run(api("/20001/notice"));
  // The client sends back the bare name and value; the Path attribute is for its own use and is
  // not echoed.
  EXPECT_EQ(server_->requests().at(0).header("Cookie"), "sid=abc123");
  client_->clearSession();
  server_->clearRequests();
  run(api("/20001/notice"));
  EXPECT_EQ(server_->requests().at(0).header("Cookie"), "");
}

// ---- outcomes ------------------------------------------------------------------------------

TEST_F(HttpClientTest, EveryHttpStatusIsAFinishedRequest) {
  server_->addRoute(Host::Api, "GET", "/20001/status/{code}",
                    [](const RecordedRequest&, const DemoServer::Params& p) {
                      // The status asked for travels in the path: /20001/status/503 reaches the
                      // handler with code = "503" and is answered as 503, so one route serves the
                      // whole loop.
                      return DemoReply::json("{\"status\":\"-1\"}", std::stoi(p.at("code")));
                    });
  for (int code : {200, 400, 403, 404, 500, 503}) {
    SCOPED_TRACE(code);
    auto r = api("/20001/status/" + std::to_string(code));
    Recorder rec;
    run(r, &rec);
    EXPECT_TRUE(r->isFinished());
    // An error status leaves the request's error unset. Code that looks only at error() sees a 500
    // as success and has to check the status as well.
    EXPECT_FALSE(r->error());
    EXPECT_EQ(r->responseStatusCode(), code);
    EXPECT_EQ(r->responseData(), "{\"status\":\"-1\"}");
    EXPECT_EQ(r->responseJson()["status"].stringValue(), "-1");
    EXPECT_FALSE(r->responseHeader("Date").empty());
  }
  // No route matches this path, so the 404 comes from the server itself; it counts as finished
  // like the ones a handler sent.
  auto missing = api("/20001/no/such/route");
  run(missing);
  EXPECT_TRUE(missing->isFinished());
  EXPECT_EQ(missing->responseStatusCode(), 404);
}

TEST_F(HttpClientTest, ADecliningRouteLeavesTheRequestToTheNextOneThatMatches) {
  // Two services on one path: the first answers only typed requests.
  server_->addRoute(Host::Api, "GET", "/20001/shared/{id}", [](const RecordedRequest& r, const DemoServer::Params&) {
    // decline() hands the request to the next matching route in order of registration, so this
    // route must be added before the more general one.
    return r.queryValue("type").empty() ? DemoReply::decline() : DemoReply::json("{\"status\":\"typed\"}");
  });
  server_->addRoute(Host::Api, "GET", "/20001/shared/{id}", [](const RecordedRequest& r, const DemoServer::Params& p) {
    return r.queryValue("last") == "1" ? DemoReply::decline() : DemoReply::json("{\"status\":\"" + p.at("id") + "\"}");
  });
  // Traced: with type=0 the first route answers; without a query it declines and the second
  // answers with the id, 7; with last=1 both decline, and the server falls back to its own 404
  // body.
  const struct {
    const char* path;
    int code;
    const char* body;
  } cases[] = {
      {"/20001/shared/7?type=0", 200, "{\"status\":\"typed\"}"},
      {"/20001/shared/7", 200, "{\"status\":\"7\"}"},
      {"/20001/shared/7?last=1", 404, "{\"status\":\"404\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = api(c.path);
    run(r);
    EXPECT_EQ(r->responseStatusCode(), c.code);
    EXPECT_EQ(r->responseData(), c.body);
  }
}

// An empty body fails the request only when the status claims success. With an error status the
// code itself is the answer, so the 410 below finishes normally.
TEST_F(HttpClientTest, EmptyTwoHundredIsNoContentButEmptyErrorStatusFinishes) {
  auto empty = download("/empty");
  run(empty);
  EXPECT_TRUE(empty->isFailed());
  EXPECT_EQ(empty->error().code, kNetErrorNoContent);
  EXPECT_EQ(empty->error().description, kNoContentReason);
  // Status and headers stay readable although the request failed, so a caller can tell this from a
  // connection that gave no answer.
  EXPECT_EQ(empty->responseStatusCode(), 200);
  EXPECT_FALSE(empty->responseHeader("Date").empty());  // the clock still reads it

  server_->addRoute(
      Host::Download, "GET", "/gone",
      [](const RecordedRequest&, const auto&) { return DemoReply::text(410, ""); }, false);
  auto gone = download("/gone");
  run(gone);
  EXPECT_TRUE(gone->isFinished());
  EXPECT_EQ(gone->responseStatusCode(), 410);
}

TEST_F(HttpClientTest, ConnectionRefusedAndInvalidUrlFail) {
  auto refused = HttpRequest::create("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
  run(refused);
  EXPECT_EQ(refused->error().code, kNetErrorConnectionFailure);
  EXPECT_EQ(refused->responseStatusCode(), 0);

  // Four ways to be unusable: a space in the host, a scheme that is not for the web, nothing at
  // all, and text without a scheme.
  for (const char* bad : {"http://exa mple.com/", "ftp://127.0.0.1/x", "", "not a url"}) {
    SCOPED_TRACE(bad);
    auto r = HttpRequest::create(bad);
    Recorder rec;
    run(r, &rec);
    EXPECT_EQ(r->error().code, kNetErrorInvalidRequest);
    // Exactly one event: a bad address still reports its end through the callbacks, without a
    // "started" before it.
    EXPECT_EQ(rec.snapshot(), std::vector<std::string>{"failed"});
  }
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
  for (const char* method : {"GET", "POST"}) {
    server_->addRoute(Host::Api, method, "/20001/slow", [](const RecordedRequest&, const auto&) {
      auto reply = DemoReply::json("{\"status\":\"0\"}");
      // Four seconds against a time-out of one, so the client gives up well before the answer
      // could arrive.
      reply.delaySeconds = 4;
      return reply;
    });
  }
  struct Case {
    bool async;
    const char* method;
  } cases[] = {{false, "GET"}, {true, "GET"}, {true, "POST"}};  // a POST reports its upload
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.async ? "asynchronous " : "synchronous ") + c.method);
    auto r = api("/20001/slow");
    r->setMethod(c.method);
    if (std::string_view(c.method) == "POST") r->setBody("x=1");
    r->setTimeout(1);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(runEither(c.async, r));
    // Just a lower bound is checked; a loaded machine may notice the silence later, which is no
    // error.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(1))
        << "not before its time";
    EXPECT_TRUE(r->isFailed());
    EXPECT_EQ(r->error().code, kNetErrorTimedOut);
    EXPECT_EQ(r->error().description, "The request timed out: no data for 1 seconds");
    EXPECT_EQ(r->responseStatusCode(), 0);
  }
}

TEST_F(HttpClientTest, RedirectLoopsEndAfterTheLimit) {
  // Atomic because the handler counts on a server thread while the test reads it.
  std::atomic<int> hits{0};
  server_->addRoute(
      Host::Download, "GET", "/loop",
      [&](const RecordedRequest&, const auto&) {
        ++hits;
        auto reply = DemoReply::text(302, "");
        reply.headers.emplace_back("Location", "/loop");
        return reply;
      },
      false);
  auto r = download("/loop");
  // Set explicitly, since the test depends on redirects being followed and not handed back as a
  // 302.
  r->setFollowRedirects(true);
  run(r);
  EXPECT_TRUE(r->isFailed());
  EXPECT_EQ(r->error().code, kNetErrorConnectionFailure);
  EXPECT_NE(r->error().description.find("redirected too many times"), std::string::npos);
  // The first request plus one for each redirect followed: a limit of 3 would give 1 + 3 = 4 hits.
  EXPECT_EQ(hits, kMaxRedirects + 1);
}

TEST_F(HttpClientTest, RedirectsLeadOnlyToTheWeb) {
  // A listener that would take the ftp connection: curl must not even connect to it.
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  // A listening socket lets the kernel complete connections without an accept, so even a brief
  // attempt by the client would wait in the backlog and be found at the end.
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t len = sizeof(addr);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string ftp = "ftp://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/secret";

  for (const std::string& target : {ftp, std::string("file:///etc/hostname")}) {
    SCOPED_TRACE(target);
    // Routes are tried in the order they were added, so the /away route of the previous round
    // would answer first with the old target.
    server_->clearRoutes();
    server_->addRoute(
        Host::Download, "GET", "/away",
        [target](const RecordedRequest&, const auto&) {
          auto reply = DemoReply::text(302, "");
          reply.headers.emplace_back("Location", target);
          return reply;
        },
        false);
    auto r = download("/away");
    r->setFollowRedirects(true);
    // Bounds the test should the client connect after all: the listener never says a word, and
    // without a limit the wait could be long.
    r->setTimeout(3);
    run(r);
    EXPECT_TRUE(r->isFailed());
    // The scheme is what gets refused, hence an invalid request and not a connection failure. The
    // redirect target is held to the same rule as an address given directly.
    EXPECT_EQ(r->error().code, kNetErrorInvalidRequest);
    EXPECT_TRUE(r->responseData().empty());
  }
  // The socket is non-blocking, so accept fails at once when no connection is pending; on a
  // blocking one it would wait forever in the good case.
  EXPECT_LT(::accept(listener, nullptr, nullptr), 0);  // nobody connected
  ::close(listener);
}

TEST_F(HttpClientTest, SlowButMovingBodyIsNotTimedOut) {
  // One byte every 1.5 seconds: slower than a byte a second, never silent for the time-out.
  server_->addRoute(
      Host::Download, "GET", "/dribble",
      [](const RecordedRequest&, const auto&) {
        auto reply = DemoReply::text(200, "abc");
        // Three bytes with pauses of 1.5 seconds take at least 3 seconds in all, while no single
        // silence comes near the 4 seconds allowed below.
        reply.dribbleSeconds = 1.5;
        return reply;
      },
      false);
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    auto r = download("/dribble");
    r->setTimeout(4);
    ASSERT_TRUE(runEither(async, r));
    EXPECT_FALSE(r->error()) << r->error().description;
    EXPECT_EQ(r->responseData(), "abc");

    // A total limit still ends a transfer that keeps moving.
    auto limited = download("/dribble");
    limited->setTimeout(4);
    // The silence limit of 4 seconds cannot be what ends this one, since bytes keep coming; after
    // 2 seconds the total limit does. Both limits report the same error code.
    limited->setTotalTimeLimit(2);
    ASSERT_TRUE(runEither(async, limited));
    EXPECT_TRUE(limited->isFailed());
    EXPECT_EQ(limited->error().code, kNetErrorTimedOut);
  }
}

// ---- kept-alive connections -----------------------------------------------------------------

// The server gives up an idle kept-alive connection just as the next request goes out on it. A
// request that may be repeated goes out once more on a new connection and succeeds. A write
// never goes out on a kept-alive connection, so it never meets that race, and is never sent
// twice by the client (whether to send it again is the outbox's decision).
TEST_F(HttpClientTest, ARequestMetByAClosingKeptAliveConnectionIsRepeatedOnlyWhenItMayBe) {
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/page.txt", "page"));
  server_->addRoute(Host::Api, "*", "/20001/thing", [](const RecordedRequest&, const auto&) {
    return DemoReply::json("{\"status\":\"0\"}");
  });
  struct Case {
    Host host;
    const char* method;
    // Whether the request is expected to go out on the kept-alive connection, meet the close and
    // be sent again.
    bool repeated;
  };
  const Case cases[] = {
      {Host::Api, "GET", true},       {Host::Download, "GET", true},  {Host::Download, "HEAD", true},
      {Host::Api, "POST", false},     {Host::Api, "PUT", false},      {Host::Api, "DELETE", false},
  };
  // The count of closed connections expected per host. The server's counter adds up over the
  // cases, so the numbers carry on: the API host reaches 1 with its GET and must stay at 1 through
  // POST, PUT and DELETE, while the download host goes to 1 and then 2.
  std::map<Host, int> closed;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host == Host::Api ? "api " : "download ") + c.method);
    auto make = [&](const std::string& method) {
      auto r = c.host == Host::Api ? api("/20001/thing") : download("/page.txt");
      r->setMethod(method);
      return r;
    };
    // One answered request leaves the connection kept alive in the client.
    Recorder warm;
    auto first = make("GET");
    first->setCallbacks(warm.callbacks());
    client_->start(first);
    ASSERT_TRUE(warm.wait());
    ASSERT_TRUE(first->isFinished()) << first->error().description;

    // Leaves out the warm-up, so the count below covers the tested request alone.
    server_->clearRequests();
    // Arms the server to close one reused connection on this host as soon as a request arrives on
    // it. This must come after the warm-up, which might itself use a connection kept from the
    // previous case.
    server_->closeReusedConnectionsOnArrival(c.host, 1);
    Recorder rec;
    auto r = make(c.method);
    r->setCallbacks(rec.callbacks());
    client_->start(r);
    ASSERT_TRUE(rec.wait());
    EXPECT_TRUE(r->isFinished()) << r->error().description;
    EXPECT_EQ(r->responseStatusCode(), 200);
    // One request is recorded in both groups: the attempt that met the close is not counted, only
    // its repeat, and a write goes out a single time on a new connection.
    EXPECT_EQ(server_->requests().size(), 1u);
    if (c.repeated) {
      EXPECT_EQ(server_->reusedConnectionsClosed(c.host), ++closed[c.host]) << "the race did not happen";
    } else {
      EXPECT_EQ(server_->reusedConnectionsClosed(c.host), closed[c.host]) << "a write went out on a kept-alive connection";
      // The armed close was not used up by the write. Left in place, it could strike the warm-up
      // GET of the next case.
      server_->closeReusedConnectionsOnArrival(c.host, 0);
    }
  }
}

// ---- the demo server as a peer ----------------------------------------------------------

TEST_F(HttpClientTest, DownloadHostServesNothingOutsideItsFolder) {
  ASSERT_TRUE(base::FileUtil::writeFile(dir_ + "/secret.txt", "secret"));
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/inside.txt", "inside"));
  // A link inside the served folder that leads out of it: the name alone looks harmless, so the
  // server has to judge the resolved path.
  std::filesystem::create_symlink(dir_ + "/secret.txt", filesDir_ + "/leak.txt");
  std::filesystem::create_symlink(filesDir_ + "/inside.txt", filesDir_ + "/alias.txt");
  auto leak = download("/leak.txt");
  run(leak);
  // Answered like a file that does not exist, which does not reveal that the target is there.
  EXPECT_EQ(leak->responseStatusCode(), 404);
  auto alias = download("/alias.txt");  // a link that stays inside is served
  run(alias);
  EXPECT_EQ(alias->responseStatusCode(), 200);
  EXPECT_EQ(alias->responseData(), "inside");
}

TEST_F(HttpClientTest, DemoServerRefusesALengthThatIsNoNumber) {
  std::atomic<int> handled{0};
  server_->addRoute(
      Host::Download, "POST", "/echo",
      [&](const RecordedRequest&, const auto&) {
        ++handled;
        return DemoReply::text(200, "ok");
      },
      false);
  auto r = download("/echo");
  r->setMethod("POST");
  r->setBody("");
  // Set by hand, so that a malformed length really goes out in the head.
  r->setHeader("Content-Length", "abc");
  run(r);
  EXPECT_EQ(r->responseStatusCode(), 400);
  // The refusal comes before routing; a handler must not see a request whose body length is
  // unknown.
  EXPECT_EQ(handled, 0);
}

TEST_F(HttpClientTest, ClientsThatDribbleHoldUpNoOtherRequest) {
  // More of them than the demo server has workers, on both hosts: half a TLS record each on
  // the API host, half a head each on the download host.
  testsupport::Dribblers tls(server_->httpsPort(), 40, testsupport::kEndlessTlsRecord);
  testsupport::Dribblers plain(server_->httpPort(), 40);
  // Waits until bytes have gone out on both sides, so the ordinary requests below start while the
  // slow clients are already occupying the server.
  ASSERT_TRUE(eventually([&] { return tls.sent() > 1 && plain.sent() > 1; }));
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/a.txt", "a"));
  auto login = api("/login?version=1");
  auto file = download("/a.txt");
  for (const auto& r : {login, file}) {
    r->setTimeout(waitCeiling(20));
    run(r);
  }
  EXPECT_EQ(login->responseStatusCode(), 200);
  EXPECT_EQ(file->responseData(), "a");
}

TEST_F(HttpClientTest, DemoServerCapsRequestHeads) {
  struct Case {
    std::size_t headerBytes;
    const char* status;
  } cases[] = {
      {60 * 1024, "HTTP/1.1 404"},  // read whole, and there is no such file
      {70 * 1024, "HTTP/1.1 431"},
      {4 * 1024 * 1024, "HTTP/1.1 431"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headerBytes);
    std::string request = "GET /none HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    // A pad line is 7 + 990 + 2 = 999 bytes. The first case gets 62 of them, about 62 KB, and the
    // second 72, about 72 KB, so the server's cap has to lie between the two sizes.
    for (std::size_t n = 0; n < c.headerBytes; n += 1000)
      request += "X-Pad: " + std::string(990, 'a') + "\r\n";
    request += "\r\n";
    // Twelve characters cover "HTTP/1.1 " and the three digits of the status, leaving out the
    // reason phrase.
    EXPECT_EQ(testsupport::exchange(server_->httpPort(), request).substr(0, 12), c.status);
  }
}

TEST_F(HttpClientTest, DemoServerWantsAWholeHeadWithinItsTimeLimit) {
  // A second server with a limit of half a second, so the test does not have to sit through the
  // limit of the fixture's server.
  DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.filesDir = filesDir_;
  options.headTimeLimit = 0.5;
  DemoServer quick(options);
  ASSERT_TRUE(quick.start());
  // Each keeps sending bytes all along; a byte now and then buys no more time.
  testsupport::Dribblers plain(quick.httpPort(), 1);
  testsupport::Dribblers tls(quick.httpsPort(), 1, testsupport::kEndlessTlsRecord);
  EXPECT_EQ(testsupport::readToClose(plain.fds()[0]).substr(0, 12), "HTTP/1.1 408");
  // The TLS handshake was never completed, so there is no channel on which a 408 could be sent;
  // closing without a byte is the whole answer.
  EXPECT_EQ(testsupport::readToClose(tls.fds()[0]), "");
  char byte;
  // Tells a closed connection from one that is merely quiet: after a close recv gives 0 or some
  // other error, while EAGAIN means that it is still open.
  const ssize_t n = ::recv(tls.fds()[0], &byte, 1, MSG_DONTWAIT);
  EXPECT_FALSE(n < 0 && errno == EAGAIN) << "the TLS connection is still open";
}

// ---- request bodies ------------------------------------------------------------------------

TEST_F(HttpClientTest, MultipartArrivesIntactWithTheClientsOwnContentType) {
  std::string payload = binaryBytes(70000);
  std::string filePath = dir_ + "/upload.bin";
  ASSERT_TRUE(base::FileUtil::writeFile(filePath, payload));

  auto r = api("/20001/file");
  r->setMethod("POST");
  r->setHeader("Content-Type", "application/json");  // must be replaced by the multipart type
  r->addPostValue("json", "{\"title\":\"期末复习\"}");
  r->addFile("file", filePath, "application/octet-stream");
  // The length is given explicitly because the data starts with a zero byte; built from the
  // literal alone, the string would be empty.
  r->addData("thumb", std::string("\x00\x01\xff", 3), "image/jpeg", "t.jpg");
  Recorder rec;
  run(r, &rec);
  ASSERT_EQ(r->responseStatusCode(), 200);

  auto sent = server_->requests().at(0);
  // rfind with position 0 is a prefix test. The boundary that follows is left out of the
  // comparison because the client chooses it.
  EXPECT_EQ(sent.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  // part() gives null for a missing part, so the fatal check has to come before the pointer is
  // used.
  ASSERT_NE(sent.part("json"), nullptr);
  EXPECT_EQ(sent.part("json")->content, "{\"title\":\"期末复习\"}");
  ASSERT_NE(sent.part("file"), nullptr);
  EXPECT_EQ(sent.part("file")->content, payload);
  EXPECT_EQ(sent.part("file")->fileName, "");  // no file name unless one is given
  EXPECT_EQ(sent.part("file")->contentType, "application/octet-stream");
  ASSERT_NE(sent.part("thumb"), nullptr);
  EXPECT_EQ(sent.part("thumb")->content, std::string("\x00\x01\xff", 3));
  EXPECT_EQ(sent.part("thumb")->fileName, "t.jpg");

  ASSERT_FALSE(rec.up.empty());
  EXPECT_TRUE(std::is_sorted(rec.up.begin(), rec.up.end()));
  EXPECT_EQ(rec.up.back(), 1.0);
  EXPECT_EQ(r->totalBytesSent(), r->postLength());
}

TEST_F(HttpClientTest, FormFieldsAreUrlEncodedAndRawBodyIsSentAsIs) {
  auto form = api("/20001/file");
  form->setMethod("POST");
  form->addPostValue("name", "张 三&co");
  run(form);
  auto sent = server_->requests().at(0);
  // A space becomes a plus sign and the ampersand %26, since a bare ampersand would start a new
  // field; the Chinese characters go out as their escaped UTF-8 bytes.
  EXPECT_EQ(sent.body, "name=%E5%BC%A0+%E4%B8%89%26co");
  // Reading the field back gives the original text, which shows that the encoding loses nothing.
  EXPECT_EQ(sent.queryValue("name"), "张 三&co");

  server_->clearRequests();
  auto raw = api("/20001/file");
  raw->setMethod("PUT");
  raw->setHeader("Content-Type", "application/json");
  raw->setBody("{\"a\":1}");
  server_->addRoute(Host::Api, "PUT", "/20001/file", [](const RecordedRequest&, const auto&) {
    return DemoReply::json("{\"status\":\"0\"}");
  });
  run(raw);
  auto put = server_->requests().at(0);
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.body, "{\"a\":1}");
  EXPECT_EQ(put.header("Content-Type"), "application/json");
}

// The network thread hands an ended transfer's handle to the next one: nothing of the first
// request (method, body, form, headers, credentials, a resumed range) may reach the second,
// which arrives as a plain GET and gets its whole body.
TEST_F(HttpClientTest, ARequestCarriesNothingOfTheOneBeforeItOnTheSameClient) {
  // Takes any method, so the cases below can vary it. The requests before and after each case
  // carry no credentials and still have to be answered by this route.
  server_->addRoute(Host::Api, "*", "/plain", [](const RecordedRequest&, const auto&) {
    return DemoReply::text(200, "ok");
  }, false);
  const std::string content = binaryBytes(20000);
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/part.bin", content));
  struct Case {
    const char* name;
    const char* firstMethod;
    const char* firstBody;  // null: not compared (a multipart body)
    // A function and not a finished request, because a request is built for one use and the
    // resumed case must write its part file just before it is sent.
    std::function<std::shared_ptr<HttpRequest>()> first;
  };
  auto withMethod = [&](const char* method) {
    auto r = api("/plain");
    r->setMethod(method);
    return r;
  };
  const Case cases[] = {
      {"PUT with a body, a header and credentials", "PUT", "{\"a\":1}",
       [&] {
         auto r = withMethod("PUT");
         r->setHeader("X-Extra", "1");
         r->setBody("{\"a\":1}");
         return r;
       }},
      {"HEAD", "HEAD", "", [&] { return withMethod("HEAD"); }},
      {"POST of form fields", "POST", "name=value",
       [&] {
         auto r = withMethod("POST");
         r->addPostValue("name", "value");
         return r;
       }},
      {"multipart POST", "POST", nullptr,
       [&] {
         auto r = withMethod("POST");
         r->addData("thumb", "abc", "image/jpeg", "t.jpg");
         return r;
       }},
      {"DELETE", "DELETE", "", [&] { return withMethod("DELETE"); }},
      {"resumed download", "GET", "",
       [&] {
         const std::string temp = dir_ + "/part.partial";
         // The 777 bytes already on disk make the client ask for a range, which is the state that
         // must not reach the next request.
         EXPECT_TRUE(base::FileUtil::writeFile(temp, content.substr(0, 777)));
         auto r = download("/part.bin");
         r->setDownloadDestinationPath(dir_ + "/part.bin");
         r->setTemporaryFileDownloadPath(temp);
         return r;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->clearRequests();
    // A plain GET first, so that the case's request also starts from a reused handle.
    auto before = HttpRequest::create(server_->apiBase() + "/plain");
    // Made without api(), so an Authorization header on it could only have come from the request
    // before.
    auto second = HttpRequest::create(server_->apiBase() + "/plain");
    // The three run strictly one after another, each waiting for its end, so that the handle is
    // free again for the next one.
    for (const auto& r : {before, c.first(), second}) {
      Recorder rec;
      r->setCallbacks(rec.callbacks());
      client_->start(r);
      ASSERT_TRUE(rec.wait());
      EXPECT_EQ(rec.snapshot().back(), "finished") << r->error().description;
    }
    const auto requests = server_->requests();
    // The server records both hosts in one list, which keeps index 1 right for the resumed
    // download too.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, c.firstMethod);
    if (c.firstBody) {
      EXPECT_EQ(requests[1].body, c.firstBody);
    }
    const RecordedRequest& plain = requests[2];
    EXPECT_EQ(plain.method, "GET");
    EXPECT_EQ(plain.body, "");
    for (const char* header : {"X-Extra", "Authorization", "Content-Length", "Content-Type", "Range"})
      EXPECT_EQ(plain.header(header), "") << header;
    EXPECT_EQ(second->responseString(), "ok");
  }
}

// ---- downloads -----------------------------------------------------------------------------

using testsupport::FloodSource;

TEST_F(HttpClientTest, AnAnswerOverItsCeilingFailsWithASizeErrorHoldingNoMoreThanTheCeiling) {
  constexpr std::int64_t kHuge = 1536LL << 20;  // 1.5 GB, as a hostile host declares it
  constexpr std::uint64_t kFileCeiling = 1u << 20;
  const struct {
    const char* what;
    std::int64_t declared;  // < 0: none, chunked
    bool toFile;
    bool streamed;
    std::uint64_t ceiling;  // 0: the request's default
  } cases[] = {
      {"an API reply with a declared length", kHuge, false, false, 0},
      {"an API reply without a length", -1, false, false, 0},
      {"a picture with a length under the default but a ceiling of its own", 3 << 20, false, false, 2 << 20},
      {"a file with a declared length", kHuge, true, false, kFileCeiling},
      {"a file without a length", -1, true, false, kFileCeiling},
      {"a streamed answer with a ceiling", -1, false, true, kFileCeiling},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh source for each case, because its count of sent bytes is checked at the end.
    auto source = std::make_shared<FloodSource>(c.declared);
    LoopbackServer host([source](const LoopbackRequest&) { return LoopbackResponse::stream(source); }, 4);
    ASSERT_TRUE(host.start(0, 0));
    auto r = HttpRequest::create(host.baseUrl() + "/flood");
    const std::string dest = dir_ + "/flood.bin";
    if (c.toFile) r->setDownloadDestinationPath(dest);
    if (c.streamed) r->setStreamsResponse(true);
    // Zero in the table leaves the request alone, so the default ceiling is what gets tested.
    if (c.ceiling) r->setMaxResponseBytes(c.ceiling);
    const std::uint64_t ceiling = c.ceiling ? c.ceiling : kDefaultMaxResponseBytes;
    EXPECT_EQ(r->maxResponseBytes(), ceiling);
    run(r);
    ASSERT_TRUE(r->isFailed());
    EXPECT_EQ(r->error().code, kNetErrorTooLarge) << r->error().description;
    // The message names the ceiling in bytes, so whoever reads a log can see which limit was hit.
    EXPECT_NE(r->error().description.find(std::to_string(ceiling)), std::string::npos) << r->error().description;
    EXPECT_LE(r->totalBytesRead(), ceiling);
    EXPECT_LE(r->responseData().size(), ceiling);
    // Three cases come here, the picture among them: 3 MB declared against its own ceiling of 2
    // MB. The others declare no length, so the client finds out only while reading and may hold
    // bytes up to the ceiling.
    if (c.declared > 0 && static_cast<std::uint64_t>(c.declared) > ceiling) {
      EXPECT_EQ(r->totalBytesRead(), 0u) << "a declared length over the ceiling ends it before the body";
    }
    if (c.toFile) {
      EXPECT_FALSE(base::FileUtil::exists(dest));
      // A part file left behind would make the next attempt resume an answer that is too large
      // anyway.
      EXPECT_FALSE(base::FileUtil::exists(r->temporaryFileDownloadPath())) << "no part file to resume";
    }
    host.stop();
    // What the host sent beyond the ceiling is what the sockets held, not what it offered.
    EXPECT_LT(source->sent(), ceiling + (64u << 20));
  }
  // Under the ceiling all is as before; a file without one of its own has none.
  auto plain = HttpRequest::create("http://127.0.0.1/");
  EXPECT_EQ(plain->maxResponseBytes(), kDefaultMaxResponseBytes);
  // Choosing a destination file lifts the default ceiling; 0 then means no limit, since a file
  // does not fill memory as a reply does.
  plain->setDownloadDestinationPath(dir_ + "/x");
  EXPECT_EQ(plain->maxResponseBytes(), 0u);
}

TEST_F(HttpClientTest, DownloadReportsByteAccurateMonotonicProgress) {
  std::string content = binaryBytes(300000);
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/song.mp3", content));
  auto r = download("/song.mp3");
  std::string dest = dir_ + "/song.mp3";
  r->setDownloadDestinationPath(dest);
  Recorder rec;
  run(r, &rec);
  ASSERT_TRUE(r->isFinished()) << r->error().description;
  EXPECT_EQ(base::FileUtil::readFile(dest), content);
  // The working file must not stay beside the finished one.
  EXPECT_FALSE(base::FileUtil::exists(dest + ".download"));
  EXPECT_EQ(rec.bytes, content.size());
  EXPECT_EQ(r->totalBytesRead(), content.size());
  EXPECT_EQ(r->contentLength(), content.size());
  // At least two reports, so progress is shown along the way and not merely once at the end.
  ASSERT_GE(rec.down.size(), 2u);
  EXPECT_TRUE(std::is_sorted(rec.down.begin(), rec.down.end()));
  EXPECT_EQ(rec.down.back(), 1.0);
  EXPECT_TRUE(r->responseData().empty());  // the body went to the file
}

TEST_F(HttpClientTest, DownloadResumesFromThePartialTemporaryFile) {
  std::string content = binaryBytes(50000);
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/clip.amr", content));
  std::string dest = dir_ + "/clip.amr";
  std::string temp = dir_ + "/clip.partial";
  ASSERT_TRUE(base::FileUtil::writeFile(temp, content.substr(0, 12345)));

  auto r = download("/clip.amr");
  r->setDownloadDestinationPath(dest);
  r->setTemporaryFileDownloadPath(temp);
  Recorder rec;
  run(r, &rec);
  ASSERT_TRUE(r->isFinished()) << r->error().description;
  EXPECT_EQ(r->responseStatusCode(), 206);
  // The part file holds offsets 0 to 12344, so the first byte asked for is 12345.
  EXPECT_EQ(server_->requests().at(0).header("Range"), "bytes=12345-");
  // Comparing the whole file also covers the seam, where a wrong offset would double or drop
  // bytes.
  EXPECT_EQ(base::FileUtil::readFile(dest), content);
  EXPECT_FALSE(base::FileUtil::exists(temp));
  // Just the 50000 - 12345 = 37655 bytes that crossed the network are counted.
  EXPECT_EQ(rec.bytes, content.size() - 12345);
  ASSERT_FALSE(rec.down.empty());
  // The first report is already above 12345 / 50000, about 0.247; a bar that started from zero
  // would jump back for the user.
  EXPECT_GT(rec.down.front(), 12345.0 / 50000);  // progress counts the resumed part
  EXPECT_EQ(rec.down.back(), 1.0);
}

TEST_F(HttpClientTest, APartFileThatHoldsTheWholeFileIsTheDownload) {
  std::string content = binaryBytes(20000);
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/whole.amr", content));
  std::string dest = dir_ + "/whole.amr";
  std::string temp = dir_ + "/whole.partial";
  struct Case {
    const char* name;
    std::size_t held;  // bytes in the part file
    bool finished;  // the file is in place, as a 200
  } cases[] = {
      {"the whole file", content.size(), true},
      {"more than the file", content.size() + 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the finished file in place, which would make the check of the second
    // meaningless.
    base::FileUtil::removeItem(dest);
    // Ten extra bytes are appended and the result is cut to length: 20000 gives exactly the file,
    // 20010 the file with foreign bytes at its end.
    ASSERT_TRUE(base::FileUtil::writeFile(temp, (content + std::string(10, 'x')).substr(0, c.held)));
    auto r = download("/whole.amr");
    r->setDownloadDestinationPath(dest);
    r->setTemporaryFileDownloadPath(temp);
    run(r);
    EXPECT_EQ(server_->requests().back().header("Range"), "bytes=" + std::to_string(c.held) + "-");
    // In both cases the range starts past the last byte, 19999, so there is nothing left to send.
    // A part file of exactly the right length is taken as the download and reported as 200; a
    // longer one cannot be this file, and its 416 stays visible.
    EXPECT_EQ(r->responseStatusCode(), c.finished ? 200 : 416) << r->error().description;
    EXPECT_EQ(base::FileUtil::exists(dest), c.finished);
    if (c.finished) {
      EXPECT_TRUE(r->isFinished());
      EXPECT_EQ(base::FileUtil::readFile(dest), content);
    }
    EXPECT_FALSE(base::FileUtil::exists(temp)) << "a part file is used once";
  }
}

TEST_F(HttpClientTest, DownloadWithoutContentOrWithErrorStatusLeavesNoFile) {
  std::string dest = dir_ + "/nothing.jpg";
  auto empty = download("/empty");
  empty->setDownloadDestinationPath(dest);
  run(empty);
  EXPECT_TRUE(empty->isFailed());
  EXPECT_EQ(empty->error().code, kNetErrorNoContent);
  // The text is spelled out here, while the earlier test compares with the constant, so a change
  // of the wording is noticed.
  EXPECT_EQ(empty->error().description, "请求的资源不存在或内容为空");
  EXPECT_FALSE(base::FileUtil::exists(dest));

  auto missing = download("/missing.jpg");
  missing->setDownloadDestinationPath(dest);
  run(missing);
  // A 404 finishes the request, so a caller that expects a file must look at the status; the error
  // page is not stored under the destination name.
  EXPECT_TRUE(missing->isFinished());
  EXPECT_EQ(missing->responseStatusCode(), 404);
  EXPECT_FALSE(base::FileUtil::exists(dest));
}

TEST_F(HttpClientTest, StreamingDeliversHeadersFirstAndKeepsNoBody) {
  std::string content = binaryBytes(200000);
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/video.mp4", content));
  auto r = download("/video.mp4");
  r->setStreamsResponse(true);
  Recorder rec;
  run(r, &rec);
  ASSERT_TRUE(r->isFinished());
  EXPECT_EQ(rec.snapshot(), (std::vector<std::string>{"started", "data", "finished"}));
  EXPECT_EQ(rec.chunks, content);
  // The chunks were handed over as they came and are not collected a second time in the request.
  EXPECT_TRUE(r->responseData().empty());
  EXPECT_EQ(r->responseHeader("Content-Length"), std::to_string(content.size()));
}

// ---- threads and cancel --------------------------------------------------------------------

TEST_F(HttpClientTest, SynchronousCallbacksRunOnTheCallingThread) {
  Recorder rec;
  run(api("/20001/notice"), &rec);
  EXPECT_EQ(rec.callbackThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, AsynchronousCallbacksRunOnTheNetworkThread) {
  Recorder rec;
  auto r = api("/20001/notice");
  r->setCallbacks(rec.callbacks());
  client_->start(r);
  ASSERT_TRUE(rec.wait());
  EXPECT_NE(rec.callbackThread, std::this_thread::get_id());
  EXPECT_EQ(r->responseStatusCode(), 200);
}

TEST_F(HttpClientTest, NoCallbackRunsAfterCancel) {
  std::atomic<int> served{0};
  server_->addRoute(Host::Api, "GET", "/20001/slow", [&](const RecordedRequest&, const auto&) {
    auto reply = DemoReply::json("{\"status\":\"0\"}");
    reply.delaySeconds = 0.3;
    // Counted in the handler, before the delayed answer goes out, so a count above zero means that
    // the request has arrived and its answer is still pending.
    ++served;
    return reply;
  });
  // Cancelled before it starts, and while it is in flight.
  Recorder early, inFlight;
  auto a = api("/20001/slow");
  a->setCallbacks(early.callbacks());
  // Cancelled before start: the client must accept it, send nothing and call nobody back.
  a->cancel();
  client_->start(a);
  auto b = api("/20001/slow");
  b->setCallbacks(inFlight.callbacks());
  client_->start(b);
  ASSERT_TRUE(eventually([&] { return served > 0; }));
  b->cancel();
  // Let the server answer, then wait for the client to drop both requests.
  EXPECT_TRUE(eventually([&] { return client_->activeRequestCount() == 0; }));
  EXPECT_TRUE(early.snapshot().empty());
  EXPECT_TRUE(inFlight.snapshot().empty());
  EXPECT_TRUE(b->isCancelled());
  // Only the second request arrived at the server. The count is read after both have been dropped,
  // when a late arrival would already have shown.
  EXPECT_EQ(served, 1);  // the early one never left
}

TEST_F(HttpClientTest, CancelFromAChunkCallbackStopsTheRequest) {
  // Two million bytes come in more than one chunk, so a single chunk below shows that the cancel
  // stopped the rest and did not merely coincide with the end.
  ASSERT_TRUE(base::FileUtil::writeFile(filesDir_ + "/big.bin", binaryBytes(2000000)));
  auto r = download("/big.bin");
  std::atomic<int> chunks{0}, ends{0};
  HttpRequest::Callbacks c;
  c.dataReceived = [&](HttpRequest& self, std::string_view) {
    ++chunks;
    self.cancel();  // from the network thread, inside a callback
  };
  c.finished = [&](HttpRequest&) { ++ends; };
  c.failed = [&](HttpRequest&) { ++ends; };
  r->setCallbacks(c);
  client_->start(r);
  EXPECT_TRUE(eventually([&] { return client_->activeRequestCount() == 0; }));
  EXPECT_EQ(chunks, 1);
  // Cancelling is silent: neither finished nor failed is reported, so whoever cancels has to do
  // its own tidying up.
  EXPECT_EQ(ends, 0);
}

// Counts how many handlers are inside at once. Each handler waits (capped) until `quorum`
// are inside, so overlap does not depend on how fast handshakes happen to be.
struct Overlap {
  std::mutex m;
  std::condition_variable cv;
  int inside = 0;
  // The highest number inside at one time. It never falls, which makes it usable both as the
  // condition to wait on and as the result.
  int most = 0;
  void enter(int quorum) {
    std::unique_lock<std::mutex> lock(m);
    // With a quorum of 3, the first two handlers raise this to 1 and 2 and wait; the third raises
    // it to 3 and wakes them all.
    most = std::max(most, ++inside);
    cv.notify_all();
    // `most`, not `inside`: once the quorum was reached, a handler woken late must not wait
    // for one that has already left.
    cv.wait_for(lock, std::chrono::duration<double>(waitCeiling(20)),
                [&] { return most >= quorum; });
  }
  void leave() {
    std::lock_guard<std::mutex> lock(m);
    --inside;
  }
};

TEST_F(HttpClientTest, RequestsRunConcurrently) {
  Overlap overlap;
  server_->addRoute(Host::Api, "GET", "/20001/wait", [&](const RecordedRequest&, const auto&) {
    // Were the requests sent one after another, the first handler would wait alone until its
    // ceiling and the highest count would stay at 1.
    overlap.enter(3);
    overlap.leave();
    return DemoReply::json("{\"status\":\"0\"}");
  });
  std::vector<std::unique_ptr<Recorder>> recs;
  for (int i = 0; i < 3; ++i) {
    // Held by pointer because a Recorder cannot be moved when the vector grows, and its callbacks
    // depend on its address.
    recs.push_back(std::make_unique<Recorder>());
    auto r = api("/20001/wait");
    r->setCallbacks(recs.back()->callbacks());
    client_->start(r);
  }
  for (auto& rec : recs) ASSERT_TRUE(rec->wait());
  EXPECT_EQ(overlap.most, 3);
}

// ---- queue ---------------------------------------------------------------------------------

TEST_F(HttpClientTest, QueueHonoursItsLimitAndOneFailureCancelsNothing) {
  Overlap overlap;
  server_->addRoute(Host::Download, "GET", "/slow/{n}", [&](const RecordedRequest&, const auto&) {
    overlap.enter(2);
    overlap.leave();
    return DemoReply::text(200, "ok");
  }, false);
  RequestQueue queue(*client_, 2);
  std::mutex m;
  std::condition_variable cv;
  bool drained = false;
  queue.setQueueDidFinish([&] {
    std::lock_guard<std::mutex> lock(m);
    drained = true;
    cv.notify_all();
  });
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 5; ++i) {
    // The third request goes to a port where nobody listens, so it fails in the middle of the
    // batch while others are running or queued.
    auto r = i == 2 ? HttpRequest::create("http://127.0.0.1:" + std::to_string(closedPort()) + "/")
                    : download("/slow/" + std::to_string(i));
    requests.push_back(r);
    queue.addOperation(r);
  }
  // Tells the queue that the batch is complete; without this call it would not report the finish
  // even when empty.
  queue.finishAdding();
  EXPECT_LE(queue.runningCount(), 2);
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::duration<double>(waitCeiling(20)),
                            [&] { return drained; }));
  }
  // Exactly two: fewer would mean that the queue does not run requests side by side, more that it
  // ignores its limit.
  EXPECT_EQ(overlap.most, 2);
  // The failed request has left the queue as well, so a failure neither blocks the drain nor
  // counts as still pending.
  EXPECT_EQ(queue.requestsCount(), 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (i == 2) {
      EXPECT_TRUE(requests[i]->isFailed());
    } else {
      EXPECT_TRUE(requests[i]->isFinished());
      EXPECT_EQ(requests[i]->responseData(), "ok");
    }
  }
}

TEST_F(HttpClientTest, AQueueThatEmptiesWhileItsCallerStillAddsHasNotFinished) {
  server_->addRoute(Host::Download, "GET", "/quick", [](const RecordedRequest&, const auto&) {
    return DemoReply::text(200, "ok");
  }, false);
  RequestQueue queue(*client_, 16);
  std::mutex m;
  std::condition_variable cv;
  int finishes = 0;
  queue.setQueueDidFinish([&] {
    std::lock_guard<std::mutex> lock(m);
    ++finishes;
    cv.notify_all();
  });
  // Polls the queue's own count, since the finish callback must not fire at this point and cannot
  // be waited for. The result is read again after the loop because the deadline may have ended it.
  auto drained = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitCeiling(20));
    while (queue.requestsCount() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return queue.requestsCount() == 0;
  };
  // The first request ends before the second is added: the queue is empty for a while.
  std::vector<std::shared_ptr<HttpRequest>> requests{download("/quick")};
  queue.addOperation(requests.back());
  ASSERT_TRUE(drained());
  // Thirty requests against a limit of 16, so the queue can both run and hold back some while more
  // are being added.
  for (int i = 0; i < 30; ++i) {
    requests.push_back(download("/quick"));
    queue.addOperation(requests.back());
  }
  ASSERT_TRUE(drained());
  {
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(finishes, 0) << "the caller has not said it is done adding";
  }
  queue.finishAdding();  // everything has ended already: it finishes here, once
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::duration<double>(waitCeiling(20)), [&] { return finishes > 0; }));
    // One finish for all 31 requests, although the queue had been empty twice before.
    EXPECT_EQ(finishes, 1);
  }
  for (const auto& r : requests) EXPECT_TRUE(r->isFinished());
  // A second batch finishes on its own last request.
  for (int i = 0; i < 5; ++i) queue.addOperation(download("/quick"));
  // Called again for the second batch: the earlier call covered only what had been added by then.
  queue.finishAdding();
  std::unique_lock<std::mutex> lock(m);
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::duration<double>(waitCeiling(20)), [&] { return finishes > 1; }));
  EXPECT_EQ(finishes, 2);
}

TEST_F(HttpClientTest, QueueCancelAllClearsQueuedAndRunning) {
  server_->addRoute(Host::Download, "GET", "/hold", [&](const RecordedRequest&, const auto&) {
    auto reply = DemoReply::text(200, "late");
    // Keeps the first request in flight long enough for the cancel to meet it running.
    reply.delaySeconds = 0.5;
    return reply;
  }, false);
  // With a limit of one, a single request runs and the other three wait, so the cancel has to deal
  // with both kinds.
  RequestQueue queue(*client_, 1);
  std::atomic<int> callbacks{0};
  for (int i = 0; i < 4; ++i) {
    auto r = download("/hold");
    HttpRequest::Callbacks c;
    c.finished = [&](HttpRequest&) { ++callbacks; };
    c.failed = [&](HttpRequest&) { ++callbacks; };
    r->setCallbacks(c);
    queue.addOperation(r);
  }
  // The count covers the running request together with the waiting ones.
  EXPECT_EQ(queue.requestsCount(), 4);
  queue.cancelAllOperations();
  // The running request is dropped on the client's side after the cancel; the callback count is
  // final only once the client has no active request left.
  EXPECT_TRUE(eventually([&] { return client_->activeRequestCount() == 0; }));
  EXPECT_EQ(queue.requestsCount(), 0);
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
}  // namespace http_client_test
}  // namespace net
