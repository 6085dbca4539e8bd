// The request engine's request side over loopback: task messages to the server and results
// back to the screens, credentials and the version mark, de-duplication, cancelling,
// unusable URLs and job downloads through the staging folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "StatusCases.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/MessageHandle/CampusMessageHandle.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResourceCalls.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloader.h"
#include "TabrinFoundation/TabrinCampusNetwork/VXDownloaderDelegate.h"
#include "tests/support/FloodSource.h"

namespace enginetest {
namespace up_load_resource_test {
namespace {

// Drives the request engine against a loopback server and compares what the server recorded, what
// was broadcast as results and what the engine still holds as pending. A typical test adds a
// route, sends through engine_, waits for the results it expects and then calls settle before
// counting, so that a surplus result or request has time to show. JobDownloadTest adds files on
// the download host and a hook for job outcomes; its tests cover the engine's own staged downloads
// and the shared VXDownloader, whose callbacks a Receiver collects.
constexpr int kNoticeType = 700112;  // a plain-GET task type of the core dispatcher

TEST_F(EngineTest, TaskMessageGetReachesServerAndItsReplyIsBroadcastOnMain) {
  routeJson("GET", "/{uid}/notice", R"({"status":"0","notices":[{"id":7},{"id":8}]})");
  auto handler = base::make<CampusMessageHandle>();  // the bus holds it weakly
  Global::registerMessageHandle(handler);

  int hookRuns = 0;
  const std::string url = api("/" + account_.userId + "/notice");
  // The hook passed here must run once for an accepted request; the tests of refused requests
  // below expect it not to run.
  Global::sendMessage(kNoticeType, base::Value(url), [&] { ++hookRuns; });
  ASSERT_TRUE(waitForResults(1));
  settle();

  auto sent = server_->requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].user, account_.userId) << "Basic credentials of the account";
  EXPECT_TRUE(base::hasPrefix(sent[0].header("Authorization"), "Basic "));
  // These query values are added by the engine on the way out, as the URL passed in has no query.
  // The result further down still names the URL without them.
  EXPECT_EQ(sent[0].queryValue("did"), "DEV-1");
  EXPECT_EQ(sent[0].queryValue("1"), "iphone_1.0_x86_64");
  EXPECT_EQ(hookRuns, 1);

  ASSERT_EQ(results().size(), 1u);
  const Result& r = results()[0];
  EXPECT_EQ(r.type, kNoticeType);
  EXPECT_EQ(r.result, 0);
  EXPECT_TRUE(r.onMainThread);
  EXPECT_EQ(r.arg["status"].stringValue(), "0");
  EXPECT_EQ(r.arg["notices"].count(), 2u);
  EXPECT_EQ(r.arg["VxUploadModule_url"].stringValue(), url) << "the URL key, not the sent URL";
  EXPECT_EQ(r.arg["refresh_flag"].stringValue(), "0");
  EXPECT_FALSE(r.arg["key_task"]) << "a plain request has no task";
  EXPECT_EQ(engine_->pendingRequestCount(), 0u);
}

TEST_F(EngineTest, CredentialsAndMarkGoOnlyToTheApiBaseOverHttps) {
  // The same server under another host name is not the API base: no credentials, no mark,
  // so it refuses the request.
  routeJson("GET", "/echo", R"({"status":"0"})");
  // This route asks for no credentials, so it answers 200 even though none are sent. That
  // separates "no credentials were attached" from "the request failed".
  server_->addRoute(
      Host::Download, "GET", "/plain",
      [](const RecordedRequest&, const DemoServer::Params&) {
        return DemoReply::json(R"({"status":"0"})");
      },
      /*requiresAuth=*/false);
  // The port is that of the same server and just the host name differs, so the match with the API
  // base has to include the host.
  std::string otherHost = "https://localhost:" + std::to_string(server_->httpsPort()) + "/echo";
  std::string plainHost = server_->downloadBase() + "/plain";

  ASSERT_TRUE(engine_->sendRequest(base::Value(otherHost), 1));
  ASSERT_TRUE(engine_->sendRequest(base::Value(plainHost), 2));
  ASSERT_TRUE(waitForResults(2));
  settle();

  for (const RecordedRequest& sent : server_->requests()) {
    SCOPED_TRACE(sent.target);
    EXPECT_EQ(sent.header("Authorization"), "");
    EXPECT_EQ(sent.queryValue("did"), "");
  }
  // The two requests run side by side and may answer in either order, so the results are looked up
  // by type, not by position.
  std::map<int, Result> byType;
  for (const Result& r : results()) byType.emplace(r.type, r);
  // An HTTP error gives the result -1, with the status kept under its own key for the screens.
  EXPECT_EQ(byType.at(1).result, -1);
  EXPECT_EQ(byType.at(1).arg["VxUploadModule_httpcode"].intValue(), 401);
  EXPECT_EQ(byType.at(2).result, 0);

  EXPECT_EQ(engine_->addVersionToURL(otherHost), otherHost);
  // The mark is joined with "?" when the URL has no query yet and with "&" when it has one: "/a"
  // becomes "/a?" plus the mark, "/a?x=1" becomes "/a?x=1&" plus the mark. A foreign host's URL
  // comes back unchanged.
  EXPECT_EQ(engine_->addVersionToURL(api("/a")), api("/a?") + kMark);
  EXPECT_EQ(engine_->addVersionToURL(api("/a?x=1")), api("/a?x=1&") + kMark);
}

TEST_F(EngineTest, LogOutForgetsCredentials) {
  routeJson("GET", "/me", R"({"status":"0"})");
  engine_->logOut();
  // Logging out does not block sending: the request still goes out, now without credentials, and
  // it is the server that turns it down with 401.
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/me")), 5));
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results()[0].result, -1);
  EXPECT_EQ(results()[0].arg["VxUploadModule_httpcode"].intValue(), 401);
  EXPECT_EQ(engine_->login(), "");
}

TEST_F(EngineTest, EqualPendingGetIsRefusedWithoutHookOrResult) {
  route("GET", "/list", [](const RecordedRequest&, const DemoServer::Params&) {
    DemoReply reply = DemoReply::json(R"({"status":"0"})");
    // The delay keeps the first GET pending while the equal ones are asked; with an instant reply
    // the key could be free again by then.
    reply.delaySeconds = 0.3;
    return reply;
  });
  routeJson("POST", "/list", R"({"status":"0"})");
  int hookRuns = 0;
  const std::string first = api("/list?after=1&limit=20");
  const std::string samePage = api("/list?after=1&limit=50");  // same list, other paging

  EXPECT_TRUE(engine_->sendRequest(base::Value(first), 10, [&] { ++hookRuns; }));
  EXPECT_FALSE(engine_->sendRequest(base::Value(first), 11, [&] { ++hookRuns; }));
  // The limit does not count in the comparison, so 20 and 50 items of the same list are one
  // request. A refusal shows just in the return value: no hook runs and no result follows.
  EXPECT_FALSE(engine_->sendRequest(base::Value(samePage), 12, [&] { ++hookRuns; }));
  EXPECT_TRUE(engine_->postRequest(base::Value(first), 13)) << "a POST has its own key";
  EXPECT_EQ(hookRuns, 1);

  // Two results for four calls: the GET of type 10 and the POST of type 13.
  ASSERT_TRUE(waitForResults(2));
  settle();
  EXPECT_EQ(server_->requests().size(), 2u);
  ASSERT_EQ(results().size(), 2u);
  std::vector<int> types = {results()[0].type, results()[1].type};
  // The GET is held back by the server and the POST is not, so the arrival order is left out of
  // the check.
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<int>{10, 13})) << "the first asker's type is kept";
}

TEST_F(EngineTest, UnusableURLsAreBroadcastAtOnce) {
  struct Case {
    const char* name;
    base::Value url;
  };
  const std::vector<Case> cases = {
      {"number", base::Value(12)},
      {"nil", base::Value()},
      {"not a URL", base::Value("not a url")},
      {"blank inside", base::Value(api("/a b"))},
      {"relative", base::Value("/0/notice")},
      {"built from a missing value", base::Value(api("/(null)/notice?after=0"))},
  };
  // The six cases get the types 101 to 106. Staying below 300 matters, since the check at the end
  // picks the expected result by the type's range.
  int type = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int hookRuns = 0;
    // False has two meanings for a caller: an unusable URL is also answered by a broadcast, while
    // a duplicate of a pending GET gets no broadcast at all.
    EXPECT_FALSE(engine_->sendRequest(c.url, ++type, [&] { ++hookRuns; }));
    EXPECT_EQ(hookRuns, 0);
  }
  EXPECT_FALSE(engine_->postRequest(base::Value(), 200));
  engine_->request(base::Value(), "GET", 300);  // the web bridge reports -1 instead
  // The URL is usable here; it is the method that is refused, with the same -1 as a missing URL on
  // this entry point.
  engine_->request(base::Value(api("/x")), "PATCH", 301);

  // Six table cases and the three calls above make nine results.
  ASSERT_TRUE(waitForResults(cases.size() + 3));
  settle();
  EXPECT_TRUE(server_->requests().empty());
  for (const Result& r : results()) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(r.result, r.type >= 300 ? -1 : -2);
    // These results carry no argument, so a receiver cannot read the URL or a status from them.
    EXPECT_FALSE(r.arg);
  }
  EXPECT_EQ(engine_->pendingRequestCount(), 0u) << "nothing stays pending";
}

TEST_F(EngineTest, CancelledGetIsSilentAndCanBeAskedAgain) {
  std::atomic<int> calls{0};
  route("GET", "/slow", [&](const RecordedRequest&, const DemoServer::Params&) {
    DemoReply reply = DemoReply::json(R"({"status":"0"})");
    // The counter is atomic because the handler runs on the server's side while the test goes on.
    // The first call sees 0 and is late; the repeated request sees 1 and is answered at once.
    if (calls++ == 0) reply.delaySeconds = 5;  // only the first answer is late
    return reply;
  });
  const std::string url = api("/slow");
  ASSERT_TRUE(engine_->sendRequest(base::Value(url), 20));
  // Cancelling starts after the server has the request, so the test covers a GET already on the
  // wire, not one still waiting to be sent.
  ASSERT_TRUE(waitForServerRequests(1));

  engine_->cancelRequest(base::Value(7), "GET");  // not a URL: changes nothing
  engine_->cancelRequest(base::Value(url + "?after=0"), "POST");  // another key
  engine_->cancelRequest(base::Value(url), "GET");
  settle();
  EXPECT_TRUE(results().empty()) << "no result for a cancelled GET";

  // Being accepted again shows that cancelling released the key. The new type 21 also tells this
  // answer from a late one to the first request, which would carry 20.
  ASSERT_TRUE(engine_->sendRequest(base::Value(url), 21));
  ASSERT_TRUE(waitForResults(1));
  EXPECT_EQ(results()[0].type, 21);
  EXPECT_EQ(results()[0].result, 0);
}

TEST_F(EngineTest, CancelAllJobStopsGetsButAPostStillAnswersUnderTypeZero) {
  // Every answer waits until the engine has cancelled, so none can slip out before.
  struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
  };
  // The handlers hold the gate through a shared pointer, so it outlives the test body if one of
  // them is still waiting when the test ends early.
  auto gate = std::make_shared<Gate>();
  auto held = [gate](const RecordedRequest&, const DemoServer::Params&) {
    std::unique_lock<std::mutex> lock(gate->mutex);
    // The wait has an upper limit so that a failed assertion before the gate opens cannot leave
    // server threads blocked for good. The predicate also covers spurious wakeups and a gate that
    // is already open.
    gate->cv.wait_for(lock, std::chrono::duration<double>(base::test::waitCeiling(30)),
                      [&] { return gate->open; });
    return DemoReply::json(R"({"status":"0"})");
  };
  route("GET", "/a", held);
  route("GET", "/b", held);
  route("POST", "/c", held);
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/a")), 30));
  ASSERT_TRUE(engine_->sendRequest(base::Value(api("/b")), 31));
  ASSERT_TRUE(engine_->postRequest(base::Value(api("/c")), 32));
  // The three requests must have arrived before the cancel. A POST not yet sent would make this a
  // different case.
  ASSERT_TRUE(waitForServerRequests(3));

  engine_->cancelAllJob();
  {
    // The flag changes under the mutex the handlers wait with; otherwise a handler could test it,
    // miss the notification and sleep until its limit.
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->cv.notify_all();
  // The pending count is 0 although the POST is still unanswered: its entry was dropped, its
  // transfer was not. With the entry went the type 32, which is why the answer arrives as type 0.
  EXPECT_EQ(engine_->pendingRequestCount(), 0u);
  EXPECT_EQ(engine_->inFlightGetCount(), 0u);
  ASSERT_TRUE(waitForResults(1));
  settle();
  ASSERT_EQ(results().size(), 1u) << "only the POST answers";
  EXPECT_EQ(results()[0].type, 0) << "its pending entry is gone";
  // The URL does not depend on the dropped entry, so a receiver can still tell which POST was
  // answered.
  EXPECT_EQ(results()[0].arg["VxUploadModule_url"].stringValue(), api("/c"));
}

TEST_F(EngineTest, AGetEndsUnderTheKeysItWasSentWithWhenTheMarkChangesMeanwhile) {
  auto gate = std::make_shared<std::atomic<bool>>(false);
  route("GET", "/{uid}/notice", [gate](const RecordedRequest&, const DemoServer::Params&) {
    // Polls the gate for at most 2000 times 10 ms, about 20 seconds, so that a failing test cannot
    // hold the server thread for ever.
    for (int i = 0; i < 2000 && !*gate; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return DemoReply::json(R"({"status":"0"})");
  });
  const std::string url = api("/" + account_.userId + "/notice");
  ASSERT_TRUE(engine_->sendRequest(base::Value(url), 50));
  // The mark may change just after the server has the request; changed earlier, the GET could be
  // sent with the new mark and nothing would differ between start and end.
  ASSERT_TRUE(waitForServerRequests(1));
  // A device id assigned by the server changes the mark while the GET is on the wire.
  engine_->setVersion_mark(std::string(kMark) + "&server_did=S-1");
  *gate = true;
  ASSERT_TRUE(waitForResults(1));
  settle();
  // Looking the entry up again with the new mark would miss it: the result would lose its type 50
  // and the entry would stay pending, blocking the same URL from then on.
  EXPECT_EQ(results()[0].type, 50) << "the screen that asked hears the result";
  EXPECT_EQ(results()[0].arg["VxUploadModule_url"].stringValue(), url);
  EXPECT_EQ(engine_->pendingRequestCount(), 0u);
  EXPECT_TRUE(engine_->sendRequest(base::Value(url), 50)) << "the URL can be asked again";
  ASSERT_TRUE(waitForResults(2));
}

// Asks for the same list again from inside each of its results, as a refreshing screen does.
class ReAskingScreen : public BaseViewController {
 public:
  // Runs while the engine is delivering a result, so the request sent from here meets whatever
  // state the engine has at that moment.
  bool handleMessage(int type, int, base::Value) override {
    if (type != 51001) return false;
    // Answers 1 to 5 ask again and the sixth does not, which ends the chain.
    if (++answers < kRounds) {
      asked += UpLoadResource::sharedInstance()->sendRequest(base::Value(url), 51001) ? 1 : 0;
    }
    return true;
  }
  static constexpr int kRounds = 6;
  std::string url;
  int answers = 0;
  // Starts at 1 for the request the test itself sends; with five accepted repeats it reaches
  // kRounds, 6. A refused repeat adds nothing.
  int asked = 1;
};

TEST_F(EngineTest, AGetAskedAgainFromInsideItsOwnResultIsSentAndAnswered) {
  routeJson("GET", "/{uid}/notice", R"({"status":"0"})");
  auto screen = base::make<ReAskingScreen>();
  Global::addController(screen);
  screen->url = api("/" + account_.userId + "/notice");
  // The engine has to release a request's key before it broadcasts the result. If it did so
  // afterwards, the screen's repeat would be refused as a duplicate of the request just answered.
  ASSERT_TRUE(engine_->sendRequest(base::Value(screen->url), 51001));
  // One refused repeat breaks the chain, as no further result would come to ask from. The wait
  // would then run into its 20 seconds.
  ASSERT_TRUE(env_.runUntil([&] { return screen->answers >= ReAskingScreen::kRounds; }, 20.0));
  EXPECT_EQ(screen->asked, ReAskingScreen::kRounds) << "no round was refused as a duplicate";
  settle();
  EXPECT_EQ(server_->requests().size(), static_cast<std::size_t>(ReAskingScreen::kRounds));
}

// One result rule for plain requests and outbox jobs: the outbox side of this table is in
// the outbox's tests.
TEST_F(EngineTest, AGetsResultIsTheRepliesWholeNumberStatus) {
  const auto& cases = statuscases::kStatusCases;
  int n = 0;
  for (const auto& c : cases) {
    // The counter is raised here, before the type is formed below: the first case gets path
    // /status/0 and type 61, the second /status/1 and type 62.
    const std::string path = base::format("/status/%d", n++);
    routeJson("GET", path, c.reply);
    ASSERT_TRUE(engine_->sendRequest(base::Value(api(path)), 60 + n));
  }
  ASSERT_TRUE(waitForResults(std::size(cases)));
  settle();
  for (const Result& r : results()) {
    // Results may arrive in any order, so the type leads back to the table row: 61 is row 0.
    // Changing the base of the types above means changing this 61 too.
    SCOPED_TRACE(cases[r.type - 61].reply);
    EXPECT_EQ(r.result, cases[r.type - 61].result);
  }
}

TEST_F(EngineTest, WebBridgeRequestOfARelativePath) {
  routeJson("DELETE", "/{uid}/photo/{id}", R"({"status":"0"})");
  UpLoadResourceCalls calls;
  calls.request("/" + account_.userId + "/photo/9", "DELETE", 42);
  // A path has to begin with a single slash and hold no step upwards. A double slash, "..", a full
  // URL and a path without a leading slash give an empty string instead of an API URL.
  for (const char* bad : {"//evil.example/x", "/a/../b", "https://evil.example/x", "x/y"}) {
    EXPECT_EQ(ApiURL::forRelativePath(bad), "") << bad;
  }
  ASSERT_TRUE(waitForResults(1));
  settle();
  ASSERT_EQ(server_->requests().size(), 1u);
  EXPECT_EQ(server_->requests()[0].method, "DELETE");
  EXPECT_EQ(server_->requests()[0].user, account_.userId);
  EXPECT_EQ(results()[0].type, 42);
  EXPECT_EQ(results()[0].result, 0);
}

// ---- job downloads ----

class JobDownloadTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the hook and the routes below need its engine_ and
    // server_.
    EngineTest::SetUp();
    engine_->setJobOutcomeHook([this](const base::Value& job, int status) {
      // The hook may run on another thread than the test, so the list is written and read under
      // mutex_.
      std::lock_guard<std::mutex> lock(mutex_);
      outcomes_.push_back({job["_job_id"].stringValue(), status});
    });
    // Builds a handler that owns copies of its body and status, so it stays valid after SetUp has
    // returned.
    auto serve = [](std::string body, int status) {
      return [body, status](const RecordedRequest&, const DemoServer::Params&) {
        DemoReply reply = DemoReply::text(status, body);
        reply.contentType = "application/octet-stream";
        return reply;
      };
    };
    // The last argument switches off the credentials check, as on the plain route above; downloads
    // are sent without an Authorization header and would otherwise be refused.
    server_->addRoute(Host::Download, "GET", "/voice.amr", serve("#!AMR\nvoice", 200), false);
    server_->addRoute(Host::Download, "GET", "/missing.amr", serve("not here", 404), false);
    server_->addRoute(Host::Download, "GET", "/hollow.amr", serve("", 200), false);
    server_->addRoute(Host::Download, "GET", "/choices.amr", serve("#!AMR\nchoice", 300), false);
  }

  // Builds what a download job carries along: the job, an empty callback and the task. The task's
  // type is stored as text, and "700600" comes back as the number 700600 in the result's type.
  base::Value envelope(const char* jobId) {
    return base::Value::dictionary(
        {{"key_job", base::Value::dictionary({{"_job_id", base::Value(jobId)},
                                              {"_job_isMainJob", base::Value(true)}})},
         {"key_callback", base::Value::dictionary()},
         {"key_task", base::Value::dictionary({{"_task_type", base::Value("700600")},
                                               {"_task_id", base::Value("T1")}})}});
  }

  void download(const std::string& path, const std::string& dst, const char* jobId) {
    std::string url = server_->downloadBase() + path;
    base::Value env = envelope(jobId);
    // The block runs after this method has returned, hence the copies in its capture list. Callers
    // have to wait for the result before they look at the file.
    engine_->downloadQueue()->async([engine = engine_, url, dst, env] {
      engine->downloadWithURL(url, dst, env);
    });
  }

  std::mutex mutex_;
  std::vector<std::pair<std::string, int>> outcomes_;
};

TEST_F(JobDownloadTest, OutcomesOfFinishedMissingAndEmptyFiles) {
  const std::string dir = env_.appRoot() + "/Documents";
  ASSERT_TRUE(base::FileUtil::createDirectory(dir));
  download("/voice.amr", dir + "/ok.amr", "J1");
  download("/missing.amr", dir + "/missing.amr", "J2");
  download("/hollow.amr", dir + "/hollow.amr", "J3");
  download("/choices.amr", dir + "/choices.amr", "J4");
  ASSERT_TRUE(waitForResults(4));
  settle();

  ASSERT_EQ(results().size(), 4u);  // the download queue is serial: in order
  const Result& ok = results()[0];
  EXPECT_EQ(ok.type, 700600) << "the task's type";
  EXPECT_EQ(ok.result, 0);
  EXPECT_EQ(ok.arg["VxUploadModule_dstpath"].stringValue(), dir + "/ok.amr");
  EXPECT_EQ(ok.arg["key_task"]["_task_id"].stringValue(), "T1");
  EXPECT_EQ(base::FileUtil::readFile(dir + "/ok.amr").value_or(""), "#!AMR\nvoice");
  // After a success nothing is left in the staging folder for this URL, so a later download of it
  // starts from the beginning.
  EXPECT_FALSE(base::FileUtil::exists(
      UpLoadResource::stagingPathForURL(server_->downloadBase() + "/voice.amr")));

  const Result& missing = results()[1];
  EXPECT_EQ(missing.result, -1);
  EXPECT_EQ(missing.arg["VxUploadModule_url"].stringValue(),
            server_->downloadBase() + "/missing.amr");
  EXPECT_EQ(missing.arg["key_job"]["_job_id"].stringValue(), "J2") << "the envelope itself";
  EXPECT_FALSE(base::FileUtil::exists(dir + "/missing.amr"));

  const Result& hollow = results()[2];
  EXPECT_EQ(hollow.result, -1);
  // An empty body fails the job even with status 200. The error has its own code and text here,
  // since there is no HTTP error to report.
  EXPECT_EQ(hollow.arg["VxUploadModule_netWorkError"]["code"].intValue(), 8);
  EXPECT_EQ(hollow.arg["VxUploadModule_netWorkError"]["description"].stringValue(),
            "请求的资源不存在或内容为空");

  // Only a status of 400 or more means the answer is not the file.
  EXPECT_EQ(results()[3].result, 0);
  EXPECT_EQ(base::FileUtil::readFile(dir + "/choices.amr").value_or(""), "#!AMR\nchoice");

  std::lock_guard<std::mutex> lock(mutex_);
  // The outcome follows the broadcast result: 1002 goes with result 0 and 1003 with -1, and the
  // jobs are in the order they were queued.
  EXPECT_EQ(outcomes_, (std::vector<std::pair<std::string, int>>{
                           {"J1", 1002}, {"J2", 1003}, {"J3", 1003}, {"J4", 1002}}));
  for (const RecordedRequest& sent : server_->requests()) {
    EXPECT_EQ(sent.header("Authorization"), "") << "downloads carry no credentials";
  }
}

TEST_F(JobDownloadTest, StagingNameDependsOnlyOnTheURL) {
  std::string a = UpLoadResource::stagingPathForURL("http://h/x.mp3");
  EXPECT_EQ(a, UpLoadResource::stagingPathForURL("http://h/x.mp3"));
  EXPECT_NE(a, UpLoadResource::stagingPathForURL("http://h/y.mp3"));
  // The file name is the MD5 of the whole URL in hex, without the extension, inside a folder named
  // downloadTmp. Two jobs for one URL therefore share a staged file.
  EXPECT_EQ(base::lastPathComponent(a), base::Crypto::md5Hex("http://h/x.mp3"));
  EXPECT_EQ(base::lastPathComponent(base::stringByDeletingLastPathComponent(a)), "downloadTmp");
  // The folder exists although this test has downloaded nothing, so a caller can write to the
  // returned path directly.
  EXPECT_TRUE(base::FileUtil::isDirectory(base::stringByDeletingLastPathComponent(a)));
}

TEST_F(JobDownloadTest, ARetriedDownloadContinuesFromTheStagedPart) {
  const std::string content = "0123456789abcdefghijklmnopqrstuvwxyz";
  ASSERT_TRUE(base::FileUtil::writeFile(servedDir_ + "/song.mp3", content));
  const std::string url = server_->downloadBase() + "/song.mp3";
  // Plants the first ten bytes where an interrupted download would have left them. This works
  // because the staging name can be worked out from the URL alone.
  ASSERT_TRUE(base::FileUtil::writeFile(UpLoadResource::stagingPathForURL(url),
                                        content.substr(0, 10)));
  const std::string dst = env_.appRoot() + "/song.mp3";
  download("/song.mp3", dst, "J9");
  ASSERT_TRUE(waitForResults(1));
  settle();

  EXPECT_EQ(results()[0].result, 0);
  // The ten staged bytes and the 26 from the server must join without gap or overlap to the full
  // 36. The Range header checked below proves that the ten were not fetched again.
  EXPECT_EQ(base::FileUtil::readFile(dst).value_or(""), content);
  ASSERT_EQ(server_->requests().size(), 1u);
  EXPECT_EQ(server_->requests()[0].header("Range"), "bytes=10-");
}

// ---- the shared downloader ----

class Receiver : public VXDownloaderDelegate {
 public:
  void downloadingWithRequest(net::HttpRequest&, float rate) override { rates.push_back(rate); }
  void downloadDidFinishWithRequest(net::HttpRequest&) override { ++finished; }
  void downloadDidFailWithRequest(net::HttpRequest&, const net::NetError& error) override {
    errors.push_back(error.code);
  }
  // Progress does not count as an outcome; one finish or one failure does. Both are kept as counts
  // or lists so that a second callback would be noticed.
  bool done() const { return finished + errors.size() > 0; }
  std::vector<float> rates;
  int finished = 0;
  std::vector<int> errors;
};

TEST_F(JobDownloadTest, TheSharedDownloaderServesOneDownloadPerReceiver) {
  const std::string songBytes(64 * 1024, 's');
  ASSERT_TRUE(base::FileUtil::writeFile(servedDir_ + "/song.mp3", songBytes));
  auto gate = std::make_shared<std::atomic<bool>>(false);
  server_->addRoute(Host::Download, "GET", "/held.mp3", [gate](const RecordedRequest&, const DemoServer::Params&) {
    // Holds this one answer until the gate opens, for about 20 seconds at most, so that its
    // download is certain to be in flight when it is cancelled.
    for (int i = 0; i < 2000 && !*gate; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return DemoReply::text(200, "held");
  }, false);
  const std::string host = server_->downloadBase();
  const std::string dir = env_.appRoot() + "/Documents";
  ASSERT_TRUE(base::FileUtil::createDirectory(dir));
  auto downloader = VXDownloader::sharedInstance();
  // The downloader tells its downloads apart by receiver, so one object per download is needed to
  // run them side by side.
  auto song1 = std::make_shared<Receiver>(), missing = std::make_shared<Receiver>(),
       cached = std::make_shared<Receiver>(), held = std::make_shared<Receiver>();
  const std::uint64_t song = VXDownloader::mediaCeiling(0), voice = VXDownloader::kVoiceClipMaxBytes;
  downloader->downloadWithURL(host + "/song.mp3", dir + "/song.mp3", song1, song);
  downloader->downloadWithURL(host + "/voice.amr", dir + "/ignored.amr", song1, voice);  // it has one
  downloader->downloadWithURL(host + "/missing.amr", dir + "/missing.amr", missing, voice);
  downloader->downloadWithURL(host + "/choices.amr", cached, voice);  // where the image cache keeps it
  downloader->downloadWithURL(host + "/held.mp3", dir + "/held.mp3", held, song);
  ASSERT_TRUE(env_.runUntil([&] { return song1->done() && missing->done() && cached->done(); }, 20.0));

  EXPECT_EQ(song1->finished, 1);
  EXPECT_TRUE(song1->errors.empty());
  EXPECT_EQ(base::FileUtil::readFile(dir + "/song.mp3").value_or(""), songBytes);
  EXPECT_FALSE(base::FileUtil::exists(dir + "/ignored.amr"));
  ASSERT_FALSE(song1->rates.empty());
  // The last progress report has to be exactly 1, so that a progress bar ends full.
  EXPECT_EQ(song1->rates.back(), 1.0f);

  // The shared downloader hands the HTTP status on as the error code; the engine's job download
  // reports the same missing file as result -1.
  EXPECT_EQ(missing->errors, std::vector<int>{404});
  EXPECT_FALSE(base::FileUtil::exists(dir + "/missing.amr"));

  EXPECT_EQ(cached->finished, 1);
  EXPECT_EQ(base::FileUtil::readFile(net::ImageCache::shared()->cachePathForKey(host + "/choices.amr")).value_or(""),
            "#!AMR\nchoice");

  // Cancelling a download in flight reports it failed and frees the receiver.
  EXPECT_FALSE(held->done());
  downloader->cancelForDelegate(held.get());
  // Checked without running the loop in between: the failure is reported before cancelForDelegate
  // returns, so a receiver must be ready for the callback inside its own cancel call.
  EXPECT_EQ(held->errors, std::vector<int>{net::kNetErrorCancelled});
  EXPECT_EQ(downloader->requestForDelegate(held.get()), nullptr);
  *gate = true;
  // Gives the answer released by the gate a chance to arrive. It must neither add a second
  // callback nor write the file.
  env_.runUntilIdle();
  EXPECT_EQ(held->errors.size(), 1u);
  EXPECT_FALSE(base::FileUtil::exists(dir + "/held.mp3"));
  for (const RecordedRequest& sent : server_->requests()) {
    EXPECT_NE(sent.path, "/voice.amr") << "a second download of one receiver is not sent";
  }
}

// Every download to a file has its ceiling: a host that sends without end, or declares more than
// the kind of file may hold, fails the download before the disk fills, and leaves neither the
// file nor a part file to resume. A file within its ceiling arrives whole.
TEST_F(JobDownloadTest, EveryDownloadOfTheSharedDownloaderEndsAtItsKindsCeiling) {
  // 1536 shifted by 20 is 1,610,612,736 bytes, or 1.5 GiB.
  constexpr std::int64_t kHuge = 1536LL << 20;  // as a hostile host declares it
  constexpr long long kListedSong = 200000;
  // For media the listed size becomes the ceiling: with 200000 listed, 200001 declared bytes are
  // refused. A listing beyond kMediaMaxBytes does not raise the limit past that constant, which
  // the last row tests with one byte more.
  const struct {
    const char* what;
    std::uint64_t ceiling;
    std::int64_t declared;  // < 0: none, the body never ends
  } cases[] = {
      {"a voice clip, without end", VXDownloader::kVoiceClipMaxBytes, -1},
      {"a voice clip, declared too long", VXDownloader::kVoiceClipMaxBytes, kHuge},
      {"a picture, without end", VXDownloader::kPictureMaxBytes, -1},
      {"a picture, declared too long", VXDownloader::kPictureMaxBytes, kHuge},
      {"a song over its listed size, without end", VXDownloader::mediaCeiling(kListedSong), -1},
      {"a song declared a byte over its listed size", VXDownloader::mediaCeiling(kListedSong), kListedSong + 1},
      {"a video with no listed size, declared too long", VXDownloader::mediaCeiling(0), kHuge},
      {"a video listed larger than a video may be, declared so", VXDownloader::mediaCeiling(kHuge),
       static_cast<std::int64_t>(VXDownloader::kMediaMaxBytes) + 1},
  };
  auto downloader = VXDownloader::sharedInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The source is shared with the server's handler so that the test can ask afterwards how much
    // was sent.
    auto source = std::make_shared<testsupport::FloodSource>(c.declared);
    net::LoopbackServer host([source](const net::LoopbackRequest&) { return net::LoopbackResponse::stream(source); }, 4);
    ASSERT_TRUE(host.start(0, 0));
    // The row's index in the table makes the URL, and with it the cache path, different for each
    // case. A file left by one case could otherwise be mistaken for the next one's.
    const std::string url = host.baseUrl() + "/flood/" + std::to_string(&c - cases);
    const std::string dst = net::ImageCache::shared()->cachePathForKey(url);  // where a clip is kept
    auto receiver = std::make_shared<Receiver>();
    downloader->downloadWithURL(url, receiver, c.ceiling);
    ASSERT_TRUE(env_.runUntil([&] { return receiver->done(); }, base::test::waitCeiling(120.0)));
    EXPECT_EQ(receiver->finished, 0);
    EXPECT_EQ(receiver->errors, std::vector<int>{net::kNetErrorTooLarge});
    EXPECT_FALSE(base::FileUtil::exists(dst));
    EXPECT_FALSE(base::FileUtil::exists(dst + ".tmp")) << "no part file is left to grow on the next try";
    host.stop();
    // The sender may be ahead of the reader by what the buffers between them hold, so 64 MiB above
    // the ceiling are allowed. An endless body read on after the failure would soon exceed that.
    EXPECT_LT(source->sent(), c.ceiling + (64u << 20)) << "the host was not read on";
  }
  // A song of exactly its listed size arrives.
  const std::string song(static_cast<std::size_t>(kListedSong), 's');
  ASSERT_TRUE(base::FileUtil::writeFile(servedDir_ + "/listed.mp3", song));
  auto receiver = std::make_shared<Receiver>();
  const std::string url = server_->downloadBase() + "/listed.mp3";
  // The ceiling is inclusive: 200000 bytes pass under a limit of 200000.
  downloader->downloadWithURL(url, receiver, VXDownloader::mediaCeiling(kListedSong));
  ASSERT_TRUE(env_.runUntil([&] { return receiver->done(); }, base::test::waitCeiling(60.0)));
  EXPECT_EQ(receiver->finished, 1);
  EXPECT_EQ(base::FileUtil::readFile(net::ImageCache::shared()->cachePathForKey(url)).value_or(""), song);
}

// What the downloader brings into the cache folder counts against the folder's one budget: the
// oldest files there (a clip, a range file of the media proxy) go once a download finishes.
TEST_F(JobDownloadTest, AFinishedDownloadKeepsTheCacheFolderWithinItsBudget) {
  auto cache = net::ImageCache::shared();
  const std::string dir = cache->folder();
  // File dates are real dates, whatever clock the test runs on.
  const double old = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() - 3 * 24 * 3600.0;
  std::vector<std::string> olds;
  // Three files of 256 KiB stand against a budget of 128 KiB. Even one of them beside the new 64
  // KiB clip makes 320 KiB, so the three have to go while the clip alone fits.
  for (const char* name : {"old-clip.amr", "old-song.streaming", "old-picture"}) {
    olds.push_back(dir + "/" + name);
    ASSERT_TRUE(base::FileUtil::writeFile(olds.back(), std::string(256 * 1024, 'o')));
    // The order of removal goes by file date, so the files are set three days back to be older
    // than the new clip.
    ASSERT_TRUE(base::FileUtil::setModificationDate(olds.back(), old));
  }
  // The cache is one shared object, so its budget is kept here and put back later; other tests
  // would otherwise run with 128 KiB.
  const std::uint64_t budget = cache->diskBudget();
  cache->setDiskBudget(128 * 1024);
  const std::string clip(64 * 1024, 'v');
  ASSERT_TRUE(base::FileUtil::writeFile(servedDir_ + "/new.amr", clip));
  auto receiver = std::make_shared<Receiver>();
  const std::string url = server_->downloadBase() + "/new.amr";
  VXDownloader::sharedInstance()->downloadWithURL(url, receiver, VXDownloader::kVoiceClipMaxBytes);
  // The outcome is stored instead of asserted, because a failed ASSERT leaves the test at once and
  // the old budget would not be restored. The condition waits for the removals too, as they may
  // come after the receiver's callback.
  const bool trimmed = env_.runUntil(
      [&] {
        return receiver->done() && std::none_of(olds.begin(), olds.end(), [](const std::string& p) { return base::FileUtil::exists(p); });
      },
      base::test::waitCeiling(60.0));
  cache->setDiskBudget(budget);
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(receiver->finished, 1);
  EXPECT_EQ(base::FileUtil::readFile(cache->cachePathForKey(url)).value_or(""), clip) << "the new clip stays: in use";
}

}  // namespace
}  // namespace up_load_resource_test
}  // namespace enginetest
