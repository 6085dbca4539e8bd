// Request overhead of the HTTP client: 1,000 small GETs against the demo server's plain-HTTP
// host on loopback, 16 in flight, through net::HttpClient + RequestQueue and through libcurl
// alone. The demo server runs in a child process, so the figures measure the client and not the
// server's threads competing with it. Two figures: wall time, and the client process's CPU
// time (all its threads: ours runs curl on a network thread of its own).
//
// The limit is libcurl at its best for many transfers on one thread: its event interface
// (curl_multi_socket_action) driven by epoll, so that only the sockets that are ready are
// looked at, and its single timer; sixteen easy handles made once and added again for each next
// GET; the multi handle's connection cache, so every connection is kept alive and reused. It
// also does what every request of ours does for its caller, each the cheapest way libcurl
// offers: one cookie jar for all its transfers and a shared DNS and TLS session cache (a share
// handle, as ours), the cookie engine on, an error buffer, the reply's status and header lines
// kept as name/value pairs and its body kept, an inactivity time-out (libcurl's low-speed limit;
// ours' network loop looks every 100 ms for a transfer whose callbacks have not moved for its
// time-out), a connect time-out, redirects limited and only HTTP(S) allowed. Its options are
// set once per handle; ours sets those every request shares once per handle too, and per
// request those a request may set otherwise (the URL, time-outs, method, headers, credentials),
// putting back after it those it set for itself. Both sides run in one process, which has ours' network thread throughout, so
// both pay what the kernel charges a process of several threads for each socket call (a
// shared descriptor table: each call takes and drops a reference to its file). What ours does
// besides is ours' own cost: locks on the share (ours serves several threads: a synchronous
// request runs on its caller's), the idle sweeps, the per-request options, the request
// objects and the queue, and the hand-off to the network thread. (The limit
// first ran curl_multi_perform over new easy handles: perform visits every transfer each time,
// a poll of each socket, and the limit then took 2.5 times ours' wall time. It then kept
// nothing of the replies and had no cookie engine nor share: ours took about 1.25 times its
// wall and 1.3 times its CPU time.)
//
// Measured in pairs (bench::runPairs): one batch of each side back to back, the order swapped
// every pair, and each figure is the pair whose ratio is the median. On this shared virtual
// machine a batch takes 38 ms in one second and 58 ms in the next, on both sides alike; each
// side's median of five half-second repetitions, even interleaved, moved the ratio between 0.97
// and 1.44 from run to run. The client's threads are kept on the CPU it started on (the server,
// forked before, keeps every CPU): left to move, the quartiles of the pairs' ratios ranged from
// 0.77-1.17 to 1.20-1.37 in four runs; kept, 1.08-1.17 in all four. One untimed batch of each
// side first opens their connections.
#include <curl/curl.h>

#include <signal.h>
#include <sys/epoll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/RequestQueue.h"
#include "bench/BenchFigure.h"
#include "tools/demo-server/DemoServer.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kInFlight = 16;

std::string g_base;  // the child server's plain-HTTP base URL

// The child: serves /ping until the parent goes away (its end of `alive` closes).
[[noreturn]] void serveInChild(int reportFd, int aliveFd) {
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  demo::DemoServer server(options);
  server.addRoute(
      demo::DemoServer::Host::Download, "GET", "/ping",
      [](const demo::RecordedRequest&, const auto&) { return demo::DemoReply::text(200, "pong"); },
      false);
  if (!server.start()) _exit(1);
  const std::string base = server.downloadBase() + "\n";
  if (write(reportFd, base.data(), base.size()) != static_cast<ssize_t>(base.size())) _exit(1);
  close(reportFd);
  char c;
  while (read(aliveFd, &c, 1) > 0) {
  }
  server.stop();
  _exit(0);
}

// Starts the server process before this process has any thread; "" when it failed.
std::string startServerProcess(pid_t* child) {
  int report[2], alive[2];
  if (pipe(report) != 0 || pipe(alive) != 0) return "";
  *child = fork();
  if (*child < 0) return "";
  if (*child == 0) {
    close(report[0]);
    close(alive[1]);
    serveInChild(report[1], alive[0]);
  }
  close(report[1]);
  close(alive[0]);  // alive[1] stays open for the life of this process
  std::string base;
  char c;
  while (read(report[0], &c, 1) == 1 && c != '\n') base += c;
  close(report[0]);
  return base;
}

// Ours: a queue of 1,000 GETs on a client made once, as the app keeps its client. The queue
// lets go of each request as it ends, so the last reference goes on the network thread; with
// `check`, the requests are kept for a look at their answers, and the result is whether every
// GET answered "pong" (the untimed first batch checks).
class ClientGets {
 public:
  bool batch(bool check = false) {
    net::RequestQueue queue(client_, kInFlight);
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    queue.setQueueDidFinish([&] {
      std::lock_guard<std::mutex> lock(m);
      done = true;
      cv.notify_all();
    });
    std::vector<std::shared_ptr<net::HttpRequest>> kept;
    for (int i = 0; i < kRequests; ++i) {
      auto request = net::HttpRequest::create(url_);
      if (check) kept.push_back(request);
      queue.addOperation(request);
    }
    queue.finishAdding();
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return done; });
    for (const auto& r : kept)
      if (r->responseStatusCode() != 200 || r->responseString() != "pong") return false;
    return true;
  }

 private:
  net::HttpClient client_;
  std::string url_ = g_base + "/ping";
};

// What the limit keeps of each reply, as ours keeps it for its caller: the status, the header
// lines as name/value pairs, the body. Cleared, not freed, for the handle's next GET.
struct PlainReply {
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};
};

size_t keepHeader(char* data, size_t size, size_t count, void* self) {
  auto* reply = static_cast<PlainReply*>(self);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.substr(0, 5) == "HTTP/") {
    reply->headers.clear();
    const auto sp = line.find(' ');
    reply->status = sp == std::string_view::npos ? 0 : std::atol(line.data() + sp + 1);
    return n;
  }
  line = base::trimAsciiSpace(line);
  const auto colon = line.find(':');
  if (colon != std::string_view::npos)
    reply->headers.emplace_back(std::string(base::trimAsciiSpace(line.substr(0, colon))),
                                std::string(base::trimAsciiSpace(line.substr(colon + 1))));
  return n;
}

size_t keepBody(char* data, size_t size, size_t count, void* self) {
  static_cast<PlainReply*>(self)->body.append(data, size * count);
  return size * count;
}

// The event loop of the limit: the sockets curl asks to watch, in one epoll set, and curl's one
// timer as a deadline.
struct CurlEvents {
  int epoll = -1;
  bool timerSet = false;
  std::chrono::steady_clock::time_point deadline;

  static int onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
    auto* events = static_cast<CurlEvents*>(self);
    if (what == CURL_POLL_REMOVE) {
      epoll_ctl(events->epoll, EPOLL_CTL_DEL, fd, nullptr);
      return 0;
    }
    epoll_event ev{};
    ev.data.fd = fd;
    ev.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    if (epoll_ctl(events->epoll, EPOLL_CTL_MOD, fd, &ev) != 0) epoll_ctl(events->epoll, EPOLL_CTL_ADD, fd, &ev);
    return 0;
  }
  static int onTimer(CURLM*, long ms, void* self) {
    auto* events = static_cast<CurlEvents*>(self);
    events->timerSet = ms >= 0;
    events->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    return 0;
  }
  // Milliseconds until the timer is due (0: now), or 100 when none is set.
  int waitMs() const {
    if (!timerSet) return 100;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(left.count());
  }
};

// The limit, set up once: the multi and share handles, the sixteen easy handles, the epoll set.
class PlainCurlGets {
 public:
  PlainCurlGets() {
    events_.epoll = epoll_create1(EPOLL_CLOEXEC);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlEvents::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, &events_);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlEvents::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, &events_);
    // One thread uses the share, so it needs no lock functions.
    share_ = curl_share_init();
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    for (int i = 0; i < kInFlight; ++i) {
      CURL* e = curl_easy_init();
      PlainReply* reply = &replies_[i];
      curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_SHARE, share_);
      curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, reply->error);
      curl_easy_setopt(e, CURLOPT_PRIVATE, reply);
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 30L);
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &keepHeader);
      curl_easy_setopt(e, CURLOPT_HEADERDATA, reply);
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &keepBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, reply);
      handles_.push_back(e);
    }
  }
  ~PlainCurlGets() {
    for (CURL* e : handles_) curl_easy_cleanup(e);
    curl_multi_cleanup(multi_);
    curl_share_cleanup(share_);
    close(events_.epoll);
  }
  PlainCurlGets(const PlainCurlGets&) = delete;
  PlainCurlGets& operator=(const PlainCurlGets&) = delete;

  // One batch; true when every GET answered "pong".
  bool batch() {
    int started = 0, finished = 0, running = 0, failed = 0;
    for (CURL* e : handles_) {
      curl_multi_add_handle(multi_, e);
      ++started;
    }
    while (finished < kRequests) {
      epoll_event ready[kInFlight * 2];
      const int n = epoll_wait(events_.epoll, ready, kInFlight * 2, events_.waitMs());
      for (int i = 0; i < n; ++i) {
        int flags = 0;
        if (ready[i].events & EPOLLIN) flags |= CURL_CSELECT_IN;
        if (ready[i].events & EPOLLOUT) flags |= CURL_CSELECT_OUT;
        if (ready[i].events & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi_, ready[i].data.fd, flags, &running);
      }
      if (events_.timerSet && events_.waitMs() == 0) {
        events_.timerSet = false;
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
      }
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        const CURLcode result = msg->data.result;  // `msg` ends with the removal
        curl_multi_remove_handle(multi_, e);
        ++finished;
        PlainReply* reply = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &reply);
        if (result != CURLE_OK || reply->status != 200 || reply->body != "pong") ++failed;
        reply->headers.clear();
        reply->body.clear();
        if (started < kRequests) {
          curl_multi_add_handle(multi_, e);  // the same handle, for the next GET
          ++started;
        }
      }
    }
    return failed == 0;
  }

 private:
  std::string url_ = g_base + "/ping";
  CurlEvents events_;
  CURLM* multi_ = nullptr;
  CURLSH* share_ = nullptr;
  std::vector<CURL*> handles_;
  PlainReply replies_[kInFlight];
};

// As many batches a side as the median of 41 pairs needs: odd, so one pair holds it.
constexpr int kPairs = 41;

}  // namespace

int main() {
  pid_t child = -1;
  g_base = startServerProcess(&child);
  if (g_base.empty()) {
    std::fprintf(stderr, "net_bench: the demo server did not start\n");
    return 1;
  }
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  bench::stayOnThisCpu();  // after the fork: the server keeps every CPU
  int status = 1;
  {
    ClientGets ours;
    PlainCurlGets limit;
    auto oursBatch = [&] { return bench::timeRun([&] { return ours.batch(); }); };
    auto limitBatch = [&] { return bench::timeRun([&] { return limit.batch(); }); };
    // One untimed batch each first: the connections are opened, the handles and caches filled,
    // and both sides' answers are checked.
    std::vector<bench::Pair> pairs;
    if (ours.batch(true) && limit.batch()) pairs = bench::runPairs(kPairs, oursBatch, limitBatch);
    if (pairs.empty()) {
      std::fprintf(stderr, "net_bench: a GET failed\n");
    } else {
      bench::printPairFigure(pairs, bench::Measure::Wall, "1,000 GETs, 16 in flight", "batches", 1.1);
      bench::printPairFigure(pairs, bench::Measure::Cpu, "1,000 GETs, 16 in flight, client CPU time",
                             "batches", 1.1);
      status = 0;
    }
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return status;
}
