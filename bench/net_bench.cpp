// Request overhead of the HTTP client: 1,000 small GETs against the demo server's plain-HTTP
// host on loopback, 16 in flight, through net::HttpClient + RequestQueue and through a bare
// libcurl multi loop. The ratio of the two rates is the client's overhead figure.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>

#include "Platform/Base/Logging.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/RequestQueue.h"
#include "tools/demo-server/DemoServer.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kInFlight = 16;

demo::DemoServer& server() {
  static demo::DemoServer* s = [] {
    base::Logger::setMinimumLevel(base::LogLevel::Warn);
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    auto* srv = new demo::DemoServer(options);
    srv->addRoute(
        demo::DemoServer::Host::Download, "GET", "/ping",
        [](const demo::RecordedRequest&, const auto&) { return demo::DemoReply::text(200, "pong"); },
        false);
    srv->start();
    return srv;
  }();
  return *s;
}

void BM_ClientGets(benchmark::State& state) {
  std::string url = server().downloadBase() + "/ping";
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
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return done; });
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_ClientGets)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_PlainCurlMultiGets(benchmark::State& state) {
  std::string url = server().downloadBase() + "/ping";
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
BENCHMARK(BM_PlainCurlMultiGets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
