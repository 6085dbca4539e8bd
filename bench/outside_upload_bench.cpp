// A picture post to Sina Weibo: a 5 MB picture sent as the multipart "pic" of
// "statuses/upload.json" to the demo server's stand-in over HTTPS, through the Sina engine's own
// upload (the road of every picture share once the picture is in the image cache), against a
// plain libcurl multipart POST of the same fields and file to the same address. The demo server
// runs in a child process, so the figure measures the clients and not the server's threads
// competing with them. Each post goes on a connection of its own on both sides, as the engine's
// client sends every write (a write cut off on a reused connection could not be told from one
// the server took); a one-off libcurl upload does the same. Wall time per post, median of the
// repetitions.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "UI/Weibo/Controllers/SinaWeibo.h"
#include "bench/BenchFigure.h"
#include "tools/demo-server/DemoServer.h"

namespace {

constexpr std::size_t kPictureBytes = 5 * 1024 * 1024;
constexpr const char* kStatus = "周末的校园 #随手拍#";

std::string g_api;      // the child server's API base
std::string g_caFile;   // its authority's certificate
std::string g_picture;  // the picture's path
std::string g_token;    // a token the stand-in issued for its Sina sample user
std::string g_tokenReply;

// The child: serves until the parent goes away (its end of `alive` closes).
[[noreturn]] void serveInChild(const std::string& certDir, int reportFd, int aliveFd) {
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  demo::DemoServer::Options options;
  options.httpsPort = 0;
  options.httpPort = 0;
  options.certDir = certDir;
  demo::DemoServer server(options);
  if (!server.start()) _exit(1);
  const std::string report = server.apiBase() + "\n" + server.caCertPath() + "\n";
  if (write(reportFd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(1);
  close(reportFd);
  char c;
  while (read(aliveFd, &c, 1) > 0) {
  }
  server.stop();
  _exit(0);
}

std::string readLine(int fd) {
  std::string line;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// Starts the server process before this process has any thread; false when it failed.
bool startServerProcess(const std::string& certDir, pid_t* child) {
  int report[2], alive[2];
  if (pipe(report) != 0 || pipe(alive) != 0) return false;
  *child = fork();
  if (*child < 0) return false;
  if (*child == 0) {
    close(report[0]);
    close(alive[1]);
    serveInChild(certDir, report[1], alive[0]);
  }
  close(report[1]);
  close(alive[0]);  // alive[1] stays open for the life of this process
  g_api = readLine(report[0]);
  g_caFile = readLine(report[0]);
  close(report[0]);
  return !g_api.empty() && !g_caFile.empty();
}

// A JPEG head and noise, so that the engine takes it for a picture and nothing compresses it.
bool writePicture(const std::string& path) {
  std::string bytes(kPictureBytes, '\0');
  std::mt19937 random(54);
  for (auto& b : bytes) b = static_cast<char>(random());
  const unsigned char head[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
  bytes.replace(0, sizeof head, reinterpret_cast<const char*>(head), sizeof head);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

CURL* plainHandle(std::string* body) {
  CURL* e = curl_easy_init();
  curl_easy_setopt(e, CURLOPT_CAINFO, g_caFile.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, body);
  return e;
}

// The sample user's sign-in as the authorisation page makes it: the code, then the token.
bool signIn() {
  const std::string sina = g_api + "/outside/sina";
  std::string body;
  CURL* e = plainHandle(&body);
  const std::string authorize = sina + "/oauth2/authorize?client_id=204637789&response_type=code&redirect_uri=" +
                                "https%3A%2F%2F127.0.0.1%2Foauth%2Fcallback.html";
  curl_easy_setopt(e, CURLOPT_URL, authorize.c_str());
  curl_easy_setopt(e, CURLOPT_POSTFIELDS, "u=fig%40demo.example&p=sina-fig-44&action=grant");
  bool ok = curl_easy_perform(e) == CURLE_OK;
  char* location = nullptr;
  curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location);
  const std::string redirect = location ? location : "";
  const auto at = redirect.find("code=");
  ok = ok && at != std::string::npos;
  if (ok) {
    const std::string token = sina + "/oauth2/access_token?client_id=204637789&client_secret=s" +
                              "&grant_type=authorization_code&code=" + redirect.substr(at + 5);
    body.clear();
    curl_easy_setopt(e, CURLOPT_URL, token.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    ok = curl_easy_perform(e) == CURLE_OK;
    g_tokenReply = body;
    g_token = base::Json::parse(body)["access_token"].stringValue();
  }
  curl_easy_cleanup(e);
  return ok && !g_token.empty();
}

void BM_EngineUpload(benchmark::State& state) {
  base::test::TaskEnvironment env(base::test::TaskEnvironment::TimeSource::Real);
  base::Settings::set("sina_weibo_base", base::Value(g_api + "/outside/sina"));
  base::Settings::set("extra_ca_file", base::Value(g_caFile));
  auto engine = base::make<SinaWeibo>();
  if (!engine->logInDidFinishWithAuthInfo(base::Json::parse(g_tokenReply), TabrinNetClock::networkTime())) {
    state.SkipWithError("the engine took no token");
    return;
  }
  for (auto _ : state) {
    bool answered = false, made = false;
    engine->postStatus(kStatus, g_picture, [&](bool ok) {
      answered = true;
      made = ok;
    });
    if (!env.runUntil([&] { return answered; }, 120) || !made) {
      state.SkipWithError("the stand-in did not take the post");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPictureBytes));
}
BENCHMARK(BM_EngineUpload)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions)->UseRealTime();

void BM_PlainCurlUpload(benchmark::State& state) {
  const std::string url = g_api + "/outside/sina/2/statuses/upload.json";
  std::string body;
  for (auto _ : state) {
    body.clear();
    CURL* e = plainHandle(&body);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_mime* mime = curl_mime_init(e);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, "access_token");
    curl_mime_data(part, g_token.c_str(), CURL_ZERO_TERMINATED);
    part = curl_mime_addpart(mime);
    curl_mime_name(part, "status");
    curl_mime_data(part, kStatus, CURL_ZERO_TERMINATED);
    part = curl_mime_addpart(mime);
    curl_mime_name(part, "pic");
    curl_mime_filedata(part, g_picture.c_str());
    curl_mime_filename(part, "picture.jpg");
    curl_mime_type(part, "image/jpeg");
    curl_easy_setopt(e, CURLOPT_MIMEPOST, mime);
    const bool ok = curl_easy_perform(e) == CURLE_OK && body.find("\"idstr\"") != std::string::npos;
    curl_mime_free(mime);
    curl_easy_cleanup(e);
    if (!ok) {
      state.SkipWithError("the stand-in did not take the post");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPictureBytes));
}
BENCHMARK(BM_PlainCurlUpload)->Unit(benchmark::kMillisecond)->Repetitions(bench::kRepetitions)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/outside-upload-bench.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string dir = folder;
  pid_t child = -1;
  if (!startServerProcess(dir + "/certs", &child)) {
    std::fprintf(stderr, "outside_upload_bench: the demo server did not start\n");
    return 1;
  }
  base::Logger::setMinimumLevel(base::LogLevel::Warn);
  g_picture = dir + "/picture.jpg";
  int status = 0;
  if (!writePicture(g_picture) || !signIn()) {
    std::fprintf(stderr, "outside_upload_bench: no picture or no token\n");
    status = 1;
  } else {
    bench::initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::printFigure("Sina picture post, 5 MB multipart", reporter.median("BM_EngineUpload"),
                       reporter.median("BM_PlainCurlUpload"), "ms", 1.2);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::filesystem::remove_all(dir);
  return status;
}
