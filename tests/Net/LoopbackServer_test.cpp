#include "Platform/Net/LoopbackServer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Testing/WaitCeiling.h"
#include "tests/support/ProcessThreads.h"
#include "tests/support/RawClients.h"

namespace net {
namespace loopback_server_test {
namespace {

using testsupport::connectTo;
using testsupport::Dribblers;
using testsupport::exchange;
using testsupport::readToClose;

TEST(RangeHeaderTest, Arithmetic) {
  struct Case {
    const char* header;
    std::uint64_t total;
    bool present;
    bool satisfiable;
    std::uint64_t first, last;
  } cases[] = {
      {"", 1000, false, true, 0, 0},
      {"bytes=0-99", 1000, true, true, 0, 99},
      {"bytes=100-", 1000, true, true, 100, 999},
      {"bytes=-50", 1000, true, true, 950, 999},
      {"bytes=-5000", 1000, true, true, 0, 999},
      {"bytes=990-5000", 1000, true, true, 990, 999},
      {"bytes=0-0,5-9", 1000, true, true, 0, 0},  // first range only
      {"bytes=1000-", 1000, true, false, 0, 0},
      {"bytes=50-10", 1000, true, false, 0, 0},
      {"bytes=-0", 1000, true, false, 0, 0},
      {"bytes=abc", 1000, true, false, 0, 0},
      {"items=0-1", 1000, false, true, 0, 0},  // another unit is ignored: whole entity
      {"Bytes=0-9", 1000, true, true, 0, 9},
      {"bytes = 5-9", 1000, true, true, 5, 9},
      {"bytes=10-99999999999999999999999", 1000, true, true, 10, 999},
      {"bytes=0-", 0, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    auto r = parseRangeHeader(c.header, c.total);
    if (r) {
      EXPECT_EQ(contentRangeValue(*r, c.total),
                r->satisfiable ? "bytes " + std::to_string(c.first) + "-" + std::to_string(c.last) + "/" + std::to_string(c.total)
                               : "bytes */" + std::to_string(c.total));
    }
    ASSERT_EQ(r.has_value(), c.present);
    if (!r) continue;
    EXPECT_EQ(r->satisfiable, c.satisfiable);
    if (c.satisfiable) {
      EXPECT_EQ(r->range.first, c.first);
      EXPECT_EQ(r->range.last, c.last);
    }
  }
}

class LoopbackServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/loopback-test-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    content_.resize(1000);
    for (size_t i = 0; i < content_.size(); ++i) content_[i] = static_cast<char>(i * 13);
    ASSERT_TRUE(base::FileUtil::writeFile(dir_ + "/clip.mp3", content_));
  }
  void TearDown() override { base::FileUtil::removeItem(dir_); }

  std::shared_ptr<HttpRequest> get(const LoopbackServer& server, const std::string& path,
                                   const std::string& range = {}) {
    auto r = HttpRequest::create(server.baseUrl() + path);
    if (!range.empty()) r->setHeader("Range", range);
    client_.startSynchronous(r);
    return r;
  }

  std::string dir_;
  std::string content_;
  HttpClient client_;
};

TEST_F(LoopbackServerTest, ServesFileRangesReadBackThroughCurl) {
  std::string file = dir_ + "/clip.mp3";
  LoopbackServer server([file](const LoopbackRequest& req) {
    if (req.path != "/tabrin_server") return LoopbackResponse::text(404, "no");
    return LoopbackResponse::file(file, LoopbackServer::mimeTypeForExtension("mp3"));
  });
  ASSERT_TRUE(server.start(0, 0));
  EXPECT_TRUE(server.isRunning());
  struct Case {
    const char* range;
    int status;
    size_t first, length;
    const char* contentRange;
  } cases[] = {
      {"", 200, 0, 1000, ""},
      {"bytes=0-99", 206, 0, 100, "bytes 0-99/1000"},
      {"bytes=100-", 206, 100, 900, "bytes 100-999/1000"},
      {"bytes=-50", 206, 950, 50, "bytes 950-999/1000"},
      {"bytes=5000-", 416, 0, 0, "bytes */1000"},
      {"Bytes=0-9", 206, 0, 10, "bytes 0-9/1000"},
      {"items=0-1", 200, 0, 1000, ""},
      {"bytes=990-5000", 206, 990, 10, "bytes 990-999/1000"},
      {"bytes=abc", 416, 0, 0, "bytes */1000"},
      {"bytes=0-0,5-9", 206, 0, 1, "bytes 0-0/1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto r = get(server, "/tabrin_server?name=a&type=4", c.range);
    EXPECT_EQ(r->responseStatusCode(), c.status);
    EXPECT_EQ(r->responseHeader("Content-Range"), c.contentRange);
    if (c.status != 416) {
      EXPECT_EQ(r->responseData(), content_.substr(c.first, c.length));
      EXPECT_EQ(r->responseHeader("Content-Type"), "audio/mpeg");
    }
  }
  EXPECT_EQ(get(server, "/elsewhere")->responseStatusCode(), 404);
  server.stop();
  EXPECT_FALSE(server.isRunning());
}

TEST_F(LoopbackServerTest, StreamWaitsForHeadersThenDeliversDataAsItArrives) {
  auto stream = std::make_shared<LoopbackStream>();
  LoopbackServer server([stream](const LoopbackRequest&) { return LoopbackResponse::stream(stream); });
  ASSERT_TRUE(server.start(0, 0));
  std::thread producer([stream] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stream->sendHeaders(200, {{"Content-Type", "audio/amr"}, {"X-Upstream", "1"}}, -1);
    for (int i = 0; i < 5; ++i) {
      stream->append(std::string(1000, static_cast<char>('a' + i)));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stream->finish();
  });
  auto r = get(server, "/tabrin_server");
  producer.join();
  ASSERT_TRUE(r->isFinished()) << r->error().description;
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_EQ(r->responseHeader("X-Upstream"), "1");
  EXPECT_EQ(r->responseHeader("Content-Type"), "audio/amr");
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += std::string(1000, static_cast<char>('a' + i));
  EXPECT_EQ(r->responseData(), expected);
}

TEST_F(LoopbackServerTest, StreamWithDeclaredLengthAndAbort) {
  auto whole = std::make_shared<LoopbackStream>();
  whole->sendHeaders(206, {{"Content-Range", "bytes 0-9/100"}}, 10);
  whole->append("0123456789");
  auto broken = std::make_shared<LoopbackStream>();
  broken->sendHeaders(200, {}, 100);
  broken->append("only a part");
  broken->abort();
  LoopbackServer server([&](const LoopbackRequest& req) {
    return LoopbackResponse::stream(req.path == "/whole" ? whole : broken);
  });
  ASSERT_TRUE(server.start(0, 0));
  auto ok = get(server, "/whole");
  EXPECT_EQ(ok->responseStatusCode(), 206);
  EXPECT_EQ(ok->responseData(), "0123456789");
  EXPECT_EQ(ok->responseHeader("Content-Range"), "bytes 0-9/100");
  auto aborted = get(server, "/broken");
  EXPECT_TRUE(aborted->isFailed());  // the connection was dropped short of the length
}

// Sends `request` on `count` connections opened at once and reads every answer to its end.
// Returns how many answers began with `statusLine`; gives up at a generous ceiling.
int burst(int port, int count, const std::string& request, const std::string& statusLine) {
  struct Client {
    int fd = -1;
    std::size_t sent = 0;
    std::string answer;
    bool done = false;
  };
  std::vector<Client> clients(static_cast<std::size_t>(count));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  for (auto& c : clients) {
    c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // in progress
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(10));
  int open = count;
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    std::vector<pollfd> fds;
    for (auto& c : clients)
      if (!c.done)
        fds.push_back({c.fd, static_cast<short>(c.sent < request.size() ? POLLOUT : POLLIN), 0});
    ::poll(fds.data(), fds.size(), 100);
    for (auto& c : clients) {
      if (c.done) continue;
      if (c.sent < request.size()) {
        ssize_t n = ::send(c.fd, request.data() + c.sent, request.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) c.sent += static_cast<std::size_t>(n);
        continue;
      }
      char buf[4096];
      ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) {
        c.answer.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        c.done = true;
        --open;
      }
    }
  }
  int matched = 0;
  for (auto& c : clients) {
    if (c.answer.rfind(statusLine, 0) == 0) ++matched;
    ::close(c.fd);
  }
  return matched;
}

TEST_F(LoopbackServerTest, ABurstOfClientsIsServedWhole) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); });
  ASSERT_TRUE(server.start(0, 0));
  EXPECT_EQ(burst(server.port(), 500, "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                  "HTTP/1.1 200"),
            500);
}

// The pool is started by the server's own I/O thread: a stop that comes while it is still
// being made joins every thread all the same, and a server serves from its first request.
TEST_F(LoopbackServerTest, StopRightAfterStartJoinsTheWholePool) {
  auto hook = [](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); };
  {
    // The client's own threads start with its first request.
    LoopbackServer warmUp(hook);
    ASSERT_TRUE(warmUp.start(0, 0));
    ASSERT_EQ(get(warmUp, "/")->responseData(), "hi");
  }
  const int before = testsupport::threadCount();
  for (int round = 0; round < 20; ++round) {
    LoopbackServer server(hook, 16);
    ASSERT_TRUE(server.start(0, 0));
    if (round % 2 == 1) {
      EXPECT_EQ(get(server, "/")->responseData(), "hi");
    }
    server.stop();
    EXPECT_FALSE(server.isRunning());
  }
  testsupport::waitUntilSettled([&] { return testsupport::threadCount() == before; });
  EXPECT_EQ(testsupport::threadCount(), before);
}

TEST_F(LoopbackServerTest, APathWithANulByteIsRefusedBeforeTheHook) {
  std::atomic<int> hooked{0};
  LoopbackServer server([&](const LoopbackRequest&) {
    ++hooked;
    return LoopbackResponse::text(200, "hi");
  });
  ASSERT_TRUE(server.start(0, 0));
  for (const char* path : {"/files/clip.bin%00.jpg", "/%00", "/a?x=1%00"}) {
    SCOPED_TRACE(path);
    hooked = 0;
    auto r = get(server, path);
    const bool inPath = std::string(path).find('?') == std::string::npos;
    EXPECT_EQ(r->responseStatusCode(), inPath ? 400 : 200);
    EXPECT_EQ(hooked, inPath ? 0 : 1);
  }
}

TEST_F(LoopbackServerTest, TakesTheNextPortWhenTheFirstIsTaken) {
  auto hook = [](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); };
  LoopbackServer first(hook);
  ASSERT_TRUE(first.start(48011, 48030));
  LoopbackServer second(hook);
  ASSERT_TRUE(second.start(first.port(), 48030));
  EXPECT_GT(second.port(), first.port());
  EXPECT_EQ(get(second, "/")->responseData(), "hi");
  LoopbackServer none(hook);
  EXPECT_FALSE(none.start(first.port(), first.port()));
}

TEST(LoopbackRequestTest, ParsesHeadsAndRefusesMalformedOnes) {
  struct Case {
    const char* head;
    int error;  // 0: parsed
    const char* path;
  } cases[] = {
      {"GET /a%20b/c.mp3?name=x%2By&type=4 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-1\r\n", 0, "/a b/c.mp3"},
      {"GET / HTTP/1.0\nHost: x\n", 0, "/"},
      {"\r\nGET /x HTTP/1.1\r\n", 0, "/x"},
      {"GET /x HTTP/2.0\r\n", 505, ""},
      {"GET /x HTTP/1.1 extra\r\n", 400, ""},
      {"GET http://host/x HTTP/1.1\r\n", 400, ""},
      {"GET /x%00.jpg HTTP/1.1\r\n", 400, ""},
      {"GET /x%C0%AF HTTP/1.1\r\n", 400, ""},
      {"GET /x%zz HTTP/1.1\r\n", 400, ""},
      {"G(T /x HTTP/1.1\r\n", 400, ""},
      {"GET /x HTTP/1.1\r\nNo colon\r\n", 400, ""},
      {"GET /x HTTP/1.1\r\nA: 1\r\n folded\r\n", 400, ""},
      {"GET /x HTTP/1.1\r\nBad Name: 1\r\n", 400, ""},
      {"GET /x HTTP/1.1\r\nContent-Length: 12abc\r\n", 400, ""},
      {"GET /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n", 400, ""},
      {"", 400, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    int error = 0;
    auto r = LoopbackRequest::parseHead(c.head, &error);
    ASSERT_EQ(r.has_value(), c.error == 0);
    if (!r) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    EXPECT_EQ(r->path, c.path);
  }
  auto r = LoopbackRequest::parseHead(cases[0].head);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->queryValue("name"), "x+y");
  EXPECT_EQ(r->queryValue("type"), "4");
  EXPECT_EQ(r->header("range"), "bytes=0-1");
  EXPECT_TRUE(r->keepAlive());
  EXPECT_FALSE(LoopbackRequest::parseHead("GET / HTTP/1.0\r\n")->keepAlive());
  EXPECT_FALSE(LoopbackRequest::parseHead("GET / HTTP/1.1\r\nConnection: close\r\n")->keepAlive());
}

TEST_F(LoopbackServerTest, HeadsOverTheCapAreRefusedWith431) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); });
  ASSERT_TRUE(server.start(0, 0));
  // A request target has a cap of its own, well inside the head's.
  for (const auto& [targetBytes, status] : {std::pair<std::size_t, const char*>{8 * 1024, "HTTP/1.1 200"},
                                            {8 * 1024 + 1, "HTTP/1.1 414"},
                                            {16 * 1024, "HTTP/1.1 414"}}) {
    SCOPED_TRACE(targetBytes);
    const std::string target = "/" + std::string(targetBytes - 1, 'a');
    EXPECT_EQ(exchange(server.port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").substr(0, 12),
              status);
  }
  struct Case {
    std::size_t headerBytes;
    const char* status;
  } cases[] = {
      {60 * 1024, "HTTP/1.1 200"},
      {70 * 1024, "HTTP/1.1 431"},
      {4 * 1024 * 1024, "HTTP/1.1 431"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headerBytes);
    std::string request = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    for (std::size_t n = 0; n < c.headerBytes; n += 1000)
      request += "X-Pad: " + std::string(990, 'a') + "\r\n";
    request += "\r\n";
    EXPECT_EQ(exchange(server.port(), request).substr(0, 12), c.status);
  }
}

TEST_F(LoopbackServerTest, KeptAliveAndPipelinedRequestsAreEachAnswered) {
  std::atomic<int> hooked{0};
  LoopbackServer server([&](const LoopbackRequest& req) {
    ++hooked;
    return LoopbackResponse::text(200, req.method + " " + req.path + " " + req.body);
  });
  ASSERT_TRUE(server.start(0, 0));
  const std::string answer = exchange(
      server.port(),
      "GET /one HTTP/1.1\r\nHost: x\r\n\r\n"
      "POST /two HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"
      "HEAD /three HTTP/1.1\r\nHost: x\r\n\r\n"
      "GET /four HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(hooked, 4);
  EXPECT_NE(answer.find("GET /one "), std::string::npos) << answer;
  EXPECT_NE(answer.find("POST /two hello"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("HEAD /three"), std::string::npos) << answer;  // no body for HEAD
  EXPECT_NE(answer.find("GET /four "), std::string::npos) << answer;
  EXPECT_EQ(exchange(server.port(), "GET /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                .substr(0, 12),
            "HTTP/1.1 501");
}

// One whole reply with a Content-Length read from a kept-alive connection; "" when it does not
// come within the ceiling.
std::string readOneReply(int fd) {
  auto whole = [](const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    const auto at = answer.find("Content-Length: ");
    return end != std::string::npos && at != std::string::npos && at < end &&
           answer.size() >= end + 4 + std::stoul(answer.substr(at + 16));
  };
  std::string answer = testsupport::readUntil(fd, whole);
  return whole(answer) ? answer : std::string();
}

// A worker that answered a kept-alive connection waits a moment for its next head: more such
// connections than workers must still each be answered in turn, a head that comes in parts too,
// and a client that leaves right after a reply (while its worker waits) must be closed.
TEST_F(LoopbackServerTest, KeptAliveClientsOutnumberingTheWorkersAreAnsweredAndClosedWhenTheyLeave) {
  LoopbackServer server([](const LoopbackRequest& req) { return LoopbackResponse::text(200, "hi " + req.path); },
                        2);
  ASSERT_TRUE(server.start(0, 0));
  std::vector<int> fds;
  for (int i = 0; i < 5; ++i) fds.push_back(connectTo(server.port()));
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < fds.size(); ++i) {
      const std::string path = "/r" + std::to_string(round) + "c" + std::to_string(i);
      const std::string request = "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
      if (i == 0) {  // the head in two parts: the worker hands a part to the I/O thread
        ::send(fds[i], request.data(), 10, MSG_NOSIGNAL);
        std::this_thread::yield();
        ::send(fds[i], request.data() + 10, request.size() - 10, MSG_NOSIGNAL);
      } else {
        ::send(fds[i], request.data(), request.size(), MSG_NOSIGNAL);
      }
      const std::string reply = readOneReply(fds[i]);
      SCOPED_TRACE(path);
      EXPECT_EQ(reply.substr(0, 12), "HTTP/1.1 200");
      EXPECT_EQ(reply.substr(reply.size() - path.size() - 3), "hi " + path);
    }
  }
  EXPECT_EQ(server.openConnections(), 5);
  for (int fd : fds) ::close(fd);  // right after their replies, while a worker may wait on them
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(10));
  while (server.openConnections() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.openConnections(), 0);
}

// Clients that pipeline many requests and read none of the answers are answered in turns while
// others wait: no flooder's second request reaches the hook before every other client's first.
// The flooders' first requests hold both workers until every other request waits in the line,
// and a flooder's later request waits (up to the ceiling) for the others' first requests, so
// the outcome depends on no thread's speed: without turns both workers wait in a flooder's
// second request while the others' requests wait for a worker.
TEST_F(LoopbackServerTest, PipelinedFloodsAreAnsweredInTurnsBehindOtherClientsFirstRequests) {
  constexpr int kWorkers = 2;
  constexpr int kFlooders = 4;
  constexpr int kOthers = 6;
  constexpr int kPipelined = 200;
  std::mutex mutex;
  std::condition_variable cv;
  bool othersQueued = false;
  int othersHooked = 0;
  int floodsAhead = 0;  // flooders' later requests that came before all the others' first
  bool gaveUp = false;
  const auto ceiling = std::chrono::duration<double>(base::test::waitCeiling(10));
  LoopbackServer server(
      [&](const LoopbackRequest& req) {
        std::unique_lock<std::mutex> lock(mutex);
        if (req.path.starts_with("/other")) {
          ++othersHooked;
          cv.notify_all();
        } else if (req.path.ends_with("/1")) {
          cv.wait_for(lock, ceiling, [&] { return othersQueued; });
        } else if (!gaveUp && !cv.wait_for(lock, ceiling, [&] { return othersHooked == kOthers; })) {
          ++floodsAhead;
          gaveUp = true;
        }
        return LoopbackResponse::text(200, "hi " + req.path);
      },
      kWorkers);
  ASSERT_TRUE(server.start(0, 0));
  auto waitFor = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + ceiling;
    while (!done() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
  };
  std::vector<int> flooders;
  for (int i = 0; i < kFlooders; ++i) {
    std::string requests;
    for (int n = 1; n <= kPipelined; ++n)
      requests += "GET /flood" + std::to_string(i) + "/" + std::to_string(n) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    flooders.push_back(connectTo(server.port()));
    ASSERT_EQ(::send(flooders.back(), requests.data(), requests.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(requests.size()));
  }
  // Both workers are in a flooder's first request, the other flooders wait for them.
  ASSERT_TRUE(waitFor([&] { return server.waitingRequests() == kFlooders - kWorkers; }));
  std::vector<int> others;
  for (int i = 0; i < kOthers; ++i) {
    others.push_back(connectTo(server.port()));
    const std::string request = "GET /other" + std::to_string(i) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(::send(others.back(), request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
  }
  ASSERT_TRUE(waitFor([&] { return server.waitingRequests() == kFlooders - kWorkers + kOthers; }));
  {
    std::lock_guard<std::mutex> lock(mutex);
    othersQueued = true;
  }
  cv.notify_all();
  for (int i = 0; i < kOthers; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(readOneReply(others[static_cast<std::size_t>(i)]).substr(0, 12), "HTTP/1.1 200");
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(floodsAhead, 0) << "a flooder's second request went before another client's first";
    EXPECT_EQ(othersHooked, kOthers);
  }
  for (int fd : others) ::close(fd);
  for (int fd : flooders) ::close(fd);
}

TEST_F(LoopbackServerTest, DribblingClientsHoldNoWorkerAndStopClosesThemAtOnce) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); },
                        4);
  ASSERT_TRUE(server.start(0, 0));
  Dribblers dribblers(server.port(), 48);
  auto r = get(server, "/");
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_EQ(r->responseData(), "hi");
  server.stop();
  // Every dribbler's connection has been closed by the time stop() returns.
  for (int fd : dribblers.fds()) {
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 0), 1);
    char c;
    EXPECT_LE(::recv(fd, &c, 1, MSG_DONTWAIT), 0);
  }
}

TEST_F(LoopbackServerTest, AWholeHeadMustArriveWithinTheTimeLimit) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); });
  server.setHeadTimeLimit(0.5);
  ASSERT_TRUE(server.start(0, 0));
  Dribblers dribbler(server.port(), 1);  // keeps sending bytes all along
  EXPECT_EQ(readToClose(dribbler.fds()[0]).substr(0, 12), "HTTP/1.1 408");
}

TEST_F(LoopbackServerTest, StopEndsAResponseThatWaitsForItsProducer) {
  auto stream = std::make_shared<LoopbackStream>();
  stream->sendHeaders(200, {}, -1);
  stream->append("some");
  LoopbackServer server([stream](const LoopbackRequest&) { return LoopbackResponse::stream(stream); });
  ASSERT_TRUE(server.start(0, 0));
  int fd = connectTo(server.port());
  const std::string request = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(10));
  while (answer.find("some") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    char buf[1024];
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  ASSERT_NE(answer.find("some"), std::string::npos);
  server.stop();  // the worker still waits for more from the producer
  EXPECT_TRUE(stream->clientGone());
  answer += readToClose(fd);
  EXPECT_EQ(answer.find("0\r\n\r\n"), std::string::npos);  // never ended as complete
  ::close(fd);
}

TEST_F(LoopbackServerTest, BodiesHoldNoWorkerForLong) {
  std::atomic<int> hooked{0};
  LoopbackServer server([&](const LoopbackRequest&) {
    ++hooked;
    return LoopbackResponse::text(200, "hi");
  });
  server.setAcceptedMethods({"GET", "HEAD"});
  server.setBodyTimeLimit(0.5);
  ASSERT_TRUE(server.start(0, 0));
  // A method the hook does not answer is refused at its head, its announced body never sent.
  const std::string refused =
      exchange(server.port(), "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n");
  EXPECT_EQ(refused.substr(0, 12), "HTTP/1.1 405");
  EXPECT_NE(refused.find("Allow: GET, HEAD"), std::string::npos);
  // A body trickled a byte at a time is cut at its time limit, however often bytes come.
  int fd = connectTo(server.port());
  const std::string head = "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 200\r\n\r\n";
  ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
  int sent = 0;
  bool closed = false;
  for (; sent < 200 && !closed; ++sent) {
    if (::send(fd, "a", 1, MSG_NOSIGNAL) != 1) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      char c;
      closed = ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
    }
  }
  ::close(fd);
  EXPECT_LT(sent, 200) << "the trickle was cut before its end";
  EXPECT_EQ(hooked.load(), 0);
}

// With no bodies taken, clients that announce one and then hang on hold no worker: each is
// refused at its head, and a player is answered while they all still hold their sockets.
TEST_F(LoopbackServerTest, ClientsHangingOnAnnouncedBodiesDoNotStarveAPlayer) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, "hi"); }, 4);
  server.setMaxBodyBytes(0);
  server.setBodyTimeLimit(600);  // a body being read would hold its worker for the whole test
  ASSERT_TRUE(server.start(0, 0));
  std::vector<int> fds;
  const std::string head = "GET /clip HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n";
  for (int i = 0; i < 64; ++i) {
    fds.push_back(connectTo(server.port()));
    ASSERT_EQ(::send(fds.back(), head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
  }
  auto r = get(server, "/");
  EXPECT_EQ(r->responseStatusCode(), 200);
  EXPECT_EQ(r->responseData(), "hi");
  for (int fd : fds) {
    EXPECT_EQ(readToClose(fd).substr(0, 12), "HTTP/1.1 413");
    ::close(fd);
  }
}

TEST_F(LoopbackServerTest, ItsLastOwnerMayLetGoOfItInsideAResponse) {
  // The hook drops the only reference to its own server, so the server stops on one of its
  // workers: that worker must not join itself (which aborts), and what it still runs on stays
  // valid until it is done.
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(round);
    auto holder = std::make_shared<std::unique_ptr<LoopbackServer>>();
    std::atomic<bool> answered{false};
    *holder = std::make_unique<LoopbackServer>(
        [holder = std::weak_ptr(holder), &answered](const LoopbackRequest&) {
          if (auto h = holder.lock()) h->reset();
          answered = true;
          return LoopbackResponse::text(200, "bye");
        },
        2);
    ASSERT_TRUE((*holder)->start(0, 0));
    const std::string reply = exchange((*holder)->port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(base::test::waitCeiling(10));
    while (!answered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(answered.load());
    EXPECT_FALSE(*holder) << "the server is gone";
    (void)reply;  // the stop closed the connection; whether "bye" got out first is a race
  }
}

}  // namespace
}  // namespace loopback_server_test
}  // namespace net
