// Request overhead of the HTTP client: 1,000 small GETs against the demo server's plain-HTTP
// host on loopback, 16 in flight, through net::HttpClient + RequestQueue and through a bare
// libcurl multi loop. The demo server runs in a child process, so the figure measures the
// client and not the server's threads competing with it. Wall time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "Platform/Base/Logging.h"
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

void BM_ClientGets(benchmark::State& state) {
  std::string url = g_base + "/ping";
  net::HttpClient client;
  for (auto _ : state) {
    net::RequestQueue queue(client, kInFlight);
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    queue.setQueueDidFinish([&] {
      std::lock_guard<std::mutex> lock(m);
      done = true;
      cv.notify_all();
    });
    for (int i = 0; i < kRequests; ++i) queue.addOperation(net::HttpRequest::create(url));
    queue.finishAdding();
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return done; });
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_ClientGets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::kRepetitions)
    ->UseRealTime();

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_PlainCurlMultiGets(benchmark::State& state) {
  std::string url = g_base + "/ping";
  CURLM* multi = curl_multi_init();
  for (auto _ : state) {
    int started = 0, finished = 0;
    auto add = [&] {
      CURL* e = curl_easy_init();
      curl_easy_setopt(e, CURLOPT_URL, url.c_str());
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &discard);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_multi_add_handle(multi, e);
      ++started;
    };
    while (started < kInFlight) add();
    while (finished < kRequests) {
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        ++finished;
        if (started < kRequests) add();
      }
      curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
  }
  curl_multi_cleanup(multi);
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_PlainCurlMultiGets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(bench::kRepetitions)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  pid_t child = -1;
  g_base = startServerProcess(&child);
  if (g_base.empty()) {
    std::fprintf(stderr, "net_bench: the demo server did not start\n");
    return 1;
  }
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  benchmark::Initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bench::printFigure("1,000 GETs, 16 in flight", reporter.median("BM_ClientGets"),
                     reporter.median("BM_PlainCurlMultiGets"), "ms", 0);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return 0;
}
