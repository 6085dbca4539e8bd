// Cost of redaction, which runs on every logged line: the common line without secrets must
// stay on the quick path; lines with secrets pay for one scan.
#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Base/Logging.h"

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

}  // namespace

BENCHMARK_MAIN();
