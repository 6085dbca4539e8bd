// The media proxy figure: a cached 64 MB media file read in 1 MB ranges (64 requests on one
// kept-alive connection) through the proxy, against nginx serving the same file from a folder
// on a loopback port in the same run. Wall time, median of the repetitions. Without nginx the
// program prints why and reports no figure.
//
// Fair both ways:
//   - one client for both: the same libcurl code reads the same 64 ranges of 1 MB over one
//     kept-alive connection, every byte counted;
//   - the same bytes on the same file system (/tmp): the proxy serves its cache file, filled
//     from the origin file that nginx serves. How a file was written decides how its pages are
//     grouped in the page cache, and that alone moves a server's time by a fifth to a third
//     (16 KB writes against large ones). The origin file is written in one piece, the cache
//     file as the proxy's fill writes it, in pieces aligned to 1 MB of the file, which read as
//     fast; a second row shows the proxy against nginx serving the cache file itself, so a
//     difference between the two files shows as a difference between the rows;
//   - both files are written out (fsync) before any timing, so no disk writeback falls into one
//     side's time;
//   - nginx as it is set up to serve media: sendfile on, tcp_nopush on, tcp_nodelay (its
//     default) on; one worker process (one connection needs no more), no access log, and
//     keep-alive for the whole run (keepalive_requests), as the proxy keeps it;
//   - both run under the scheduling the program was started with (nginx is forked from it);
//   - the repetitions of all three benchmarks run interleaved in random order, so a slow phase
//     of the shared machine falls on each alike; the figure is the ratio of the medians.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "bench/BenchFigure.h"

namespace {

constexpr std::size_t kFileSize = 64u << 20;
constexpr std::size_t kRangeSize = 1u << 20;

std::string g_proxyUrl;
std::string g_nginxUrl;           // nginx serving the origin file the cache was filled from
std::string g_nginxCacheFileUrl;  // nginx serving the proxy's cache file itself

size_t count(char*, size_t size, size_t n, void* total) {
  *static_cast<std::size_t*>(total) += size * n;
  return size * n;
}

// Reads the whole file range by range; false when a byte is missing.
bool readInRanges(CURL* e, const std::string& url) {
  std::size_t total = 0;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &count);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &total);
  for (std::size_t first = 0; first < kFileSize; first += kRangeSize) {
    const std::string range = std::to_string(first) + "-" + std::to_string(first + kRangeSize - 1);
    curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    if (curl_easy_perform(e) != CURLE_OK) return false;
  }
  return total == kFileSize;
}

void readBenchmark(benchmark::State& state, const std::string& url) {
  CURL* e = curl_easy_init();
  for (auto _ : state)
    if (!readInRanges(e, url)) state.SkipWithError("a read failed");
  curl_easy_cleanup(e);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// More than the usual repetitions: on the shared virtual machine one repetition's time varies
// by a third from the next one's, and the median of 5 moved by up to a fifth between runs.
constexpr int kRepetitions = 15;

void BM_ProxyCachedRanges(benchmark::State& state) { readBenchmark(state, g_proxyUrl); }
BENCHMARK(BM_ProxyCachedRanges)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->UseRealTime();

void BM_NginxRanges(benchmark::State& state) { readBenchmark(state, g_nginxUrl); }
BENCHMARK(BM_NginxRanges)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->UseRealTime();

void BM_NginxCacheFileRanges(benchmark::State& state) { readBenchmark(state, g_nginxCacheFileUrl); }
BENCHMARK(BM_NginxCacheFileRanges)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->UseRealTime();

std::string findNginx() {
  for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
    if (::access(p, X_OK) == 0) return p;
  return {};
}

// Starts nginx in the foreground on a free loopback port, serving `root`; its pid, or -1.
pid_t startNginx(const std::string& binary, const std::string& prefix, const std::string& root,
                 int* port) {
  net::LoopbackServer probe([](const net::LoopbackRequest&) { return net::LoopbackResponse::text(200, ""); });
  if (!probe.start(0, 0)) return -1;
  *port = probe.port();
  probe.stop();
  const std::string conf = prefix + "/nginx.conf";
  base::FileUtil::writeFile(
      conf, "daemon off; master_process off; worker_processes 1; pid " + prefix + "/nginx.pid;\n"
            "error_log " + prefix + "/error.log;\n"
            "events { worker_connections 64; }\n"
            "http { access_log off; sendfile on; tcp_nopush on; keepalive_requests 100000;\n"
            "  client_body_temp_path " + prefix + "/body; proxy_temp_path " + prefix + "/proxy;\n"
            "  fastcgi_temp_path " + prefix + "/fastcgi; uwsgi_temp_path " + prefix + "/uwsgi;\n"
            "  scgi_temp_path " + prefix + "/scgi;\n"
            "  server { listen 127.0.0.1:" + std::to_string(*port) + "; root " + root + "; } }\n");
  pid_t child = fork();
  if (child == 0) {
    execl(binary.c_str(), binary.c_str(), "-q", "-p", prefix.c_str(), "-c", conf.c_str(), nullptr);
    _exit(127);
  }
  return child;
}

bool answers(const std::string& url) {
  CURL* e = curl_easy_init();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  const bool ok = curl_easy_perform(e) == CURLE_OK;
  curl_easy_cleanup(e);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  const std::string nginx = findNginx();
  if (nginx.empty()) {
    std::fprintf(stderr, "proxy_bench: nginx is not installed; no proxy figure\n");
    return 0;
  }
  char tmpl[] = "/tmp/proxy-bench-XXXXXX";
  const std::string root = ::mkdtemp(tmpl);
  base::AppFolders::setRoot(root + "/app");
  const std::string files = base::AppFolders::ensureSubfolder(root, "origin/file");
  std::string bytes(kFileSize, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 12));
  base::FileUtil::writeFile(files + "/movie.mp4", bytes);

  // The download host, then the proxy; one whole read fills the cache.
  net::LoopbackServer origin([&](const net::LoopbackRequest& req) {
    return net::LoopbackResponse::file(root + "/origin" + req.path, "video/mp4");
  });
  origin.start(0, 0);
  base::Settings::set("download_host", base::Value(origin.baseUrl()));
  auto proxy = TabrinProxyServer::create(0, 0);
  proxy->startServer();
  g_proxyUrl = proxy->baseURLString() + "/tabrin_server/file/movie.mp4?type=4&name=movie.mp4&token=" +
               proxy->accessToken();
  {
    CURL* e = curl_easy_init();
    if (!readInRanges(e, g_proxyUrl)) std::fprintf(stderr, "proxy_bench: filling the cache failed\n");
    curl_easy_cleanup(e);
  }
  origin.stop();  // from here on every byte comes from the cache

  int port = 0;
  const std::string prefix = base::AppFolders::ensureSubfolder(root, "nginx");
  const std::string cacheFile = proxy->routePaths("/tabrin_server/file/movie.mp4", 4).cachePath;
  if (cacheFile.rfind(root + "/", 0) != 0) {
    std::fprintf(stderr, "proxy_bench: the cache file %s is outside %s\n", cacheFile.c_str(), root.c_str());
    return 1;
  }
  const pid_t child = startNginx(nginx, prefix, root, &port);
  const std::string nginxBase = "http://127.0.0.1:" + std::to_string(port);
  g_nginxUrl = nginxBase + "/origin/file/movie.mp4";
  g_nginxCacheFileUrl = nginxBase + cacheFile.substr(root.size());
  for (int i = 0; i < 500 && !(answers(g_nginxUrl) && answers(g_nginxCacheFileUrl)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // Both files on disk before timing: no writeback of either while the other side is timed.
  for (const std::string& path : {files + "/movie.mp4", cacheFile}) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) std::fprintf(stderr, "proxy_bench: cannot write out %s\n", path.c_str());
    if (fd >= 0) ::close(fd);
  }

  // The benchmarks' repetitions interleaved in random order (a flag given on the command
  // line wins).
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int argCount = static_cast<int>(args.size());
  benchmark::Initialize(&argCount, args.data());
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The goal: at least 0.8 of nginx's throughput, that is at most 1.25 of its time.
  bench::printFigure("64 MB cached media file in 1 MB ranges, proxy vs nginx",
                     reporter.median("BM_ProxyCachedRanges"), reporter.median("BM_NginxRanges"),
                     "ms", 1.25);
  bench::printFigure("  the same, nginx serving the proxy's cache file itself",
                     reporter.median("BM_ProxyCachedRanges"),
                     reporter.median("BM_NginxCacheFileRanges"), "ms", 0);
  if (child > 0) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  proxy->stopServer();
  base::FileUtil::removeItem(root);
  return 0;
}
