// Cost of redaction, which runs on every logged line: the common line without secrets must
// stay on the quick path; lines with secrets pay for one scan.
//
// The figure: a WARN line without secrets logged through the logger (its prefix, the secret
// scan, the sink called under the logger's lock) against the least that writing such a line
// safely takes with the C library: the prefix formatted with snprintf, the line searched for
// each secret stem (lower-cased once, then one find a stem), prefix and text copied into one buffer, handed to the same
// sink under a mutex. CPU time, median of the repetitions.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "Platform/Base/Logging.h"
#include "bench/BenchFigure.h"

namespace {

void BM_RedactPlainLine(benchmark::State& state) {
  const std::string line = "send message isnot main thread!!!!! controller=12 count 3";
  for (auto _ : state) benchmark::DoNotOptimize(base::Logger::redact(line));
}
BENCHMARK(BM_RedactPlainLine);

void BM_RedactUrlWithoutSecrets(benchmark::State& state) {
  const std::string line =
      "GET https://127.0.0.1:8443/ios/notice?uid=12&after=1400000000&page=2&size=20";
  for (auto _ : state) benchmark::DoNotOptimize(base::Logger::redact(line));
}
BENCHMARK(BM_RedactUrlWithoutSecrets);

void BM_RedactFormWithPassword(benchmark::State& state) {
  const std::string line = "POST /login body: user=bob&password=hunter2&device_token=abcdef0123";
  for (auto _ : state) benchmark::DoNotOptimize(base::Logger::redact(line));
}
BENCHMARK(BM_RedactFormWithPassword);

void BM_RedactLongReply(benchmark::State& state) {
  std::string line = "reply: {";
  for (int i = 0; i < 200; ++i) line += "\"name" + std::to_string(i) + "\":\"value\",";
  line += "\"token\":\"abc\"}";
  for (auto _ : state) benchmark::DoNotOptimize(base::Logger::redact(line));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_RedactLongReply);

const char kPlainLine[] = "send message isnot main thread!!!!! controller=12 count 3";
std::size_t g_written = 0;
void discard(base::LogLevel, const std::string& line) { g_written += line.size(); }

void BM_LoggedPlainLine(benchmark::State& state) {
  base::Logger::setSink(discard);
  const std::string line = kPlainLine;
  for (auto _ : state) base::Logger::log(base::LogLevel::Warn, 12, line);
  base::Logger::setSink(nullptr);
}
BENCHMARK(BM_LoggedPlainLine)->Repetitions(bench::kRepetitions);

void BM_BarePlainLine(benchmark::State& state) {
  // The stems the logger looks for before it redacts (a line holding none is written as it is).
  static const char* const kStems[] = {"pass", "pwd",  "token", "secret",  "credential", "auth", "key",
                                       "code", "captcha", "sess", "ticket", "si", "://"};
  const std::function<void(base::LogLevel, const std::string&)> sink = discard;
  std::mutex mutex;
  const std::string text = kPlainLine;
  for (auto _ : state) {
    char prefix[32];
    const int n = std::snprintf(prefix, sizeof prefix, "<WARN>(%d): ", 12);
    char lowered[sizeof kPlainLine];
    for (std::size_t i = 0; i < text.size(); ++i) lowered[i] = static_cast<char>(std::tolower(text[i]));
    const std::string_view low(lowered, text.size());
    bool secret = false;
    for (const char* stem : kStems) secret = secret || low.find(stem) != std::string_view::npos;
    std::string line;
    line.reserve(static_cast<std::size_t>(n) + text.size());
    line.append(prefix, static_cast<std::size_t>(n));
    line.append(text);
    std::lock_guard<std::mutex> lock(mutex);
    sink(base::LogLevel::Warn, line);
    benchmark::DoNotOptimize(secret);
  }
}
BENCHMARK(BM_BarePlainLine)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("a logged line without secrets vs snprintf, the stems found and a copy", reporter.median("BM_LoggedPlainLine"),
                     reporter.median("BM_BarePlainLine"), "ns", 1.5);
  benchmark::Shutdown();
  return 0;
}
