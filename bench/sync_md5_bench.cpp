// The content MD5 a download or an upload shortcut computes of a phone file: a 200 MB file
// (made in TMPDIR, removed at the end) through DownloadSyncFileHandler::getBigFileMd5, the
// storage's one digest of a file. The limit is bare OpenSSL over the same file: EVP MD5 fed
// from read(2) with a 1 MB buffer. The file is read once before the runs, so both sides read
// it from the page cache. Real time, median of the repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "UI/Storage/Handlers/DownloadSyncFileHandler.h"
#include "bench/BenchFigure.h"

namespace {

constexpr std::size_t kFileBytes = 200u * 1024u * 1024u;

std::string& filePath() {
  static std::string path;
  return path;
}

std::string& expectedMd5() {
  static std::string md5;
  return md5;
}

// Pseudo-random bytes, so nothing along the way can shortcut a run of equal bytes.
bool writeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::vector<std::uint64_t> block(1u << 17);  // 1 MB
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  bool ok = true;
  for (std::size_t written = 0; ok && written < kFileBytes; written += block.size() * sizeof(std::uint64_t)) {
    for (auto& word : block) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      word = x;
    }
    ok = std::fwrite(block.data(), sizeof(std::uint64_t), block.size(), file) == block.size();
  }
  return std::fclose(file) == 0 && ok;
}

std::string bareMd5(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return "";
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  static std::vector<unsigned char> buffer(1u << 20);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n <= 0) break;
    EVP_DigestUpdate(ctx, buffer.data(), static_cast<std::size_t>(n));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx, digest, &length);
  EVP_MD_CTX_free(ctx);
  ::close(fd);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

void BM_GetBigFileMd5(benchmark::State& state) {
  std::string md5;
  for (auto _ : state) {
    md5 = DownloadSyncFileHandler::getBigFileMd5(filePath());
    benchmark::DoNotOptimize(md5);
  }
  if (md5 != expectedMd5()) state.SkipWithError("the handler's MD5 differs from OpenSSL's");
}

void BM_BareOpenSsl(benchmark::State& state) {
  std::string md5;
  for (auto _ : state) {
    md5 = bareMd5(filePath());
    benchmark::DoNotOptimize(md5);
  }
  if (md5 != expectedMd5()) state.SkipWithError("the bare digest failed");
}

BENCHMARK(BM_GetBigFileMd5)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);
BENCHMARK(BM_BareOpenSsl)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  filePath() = std::string(tmp && *tmp ? tmp : "/tmp") + "/sync_md5_bench." + std::to_string(::getpid());
  if (!writeFile(filePath())) {
    std::fprintf(stderr, "cannot write %s\n", filePath().c_str());
    std::remove(filePath().c_str());
    return 1;
  }
  expectedMd5() = bareMd5(filePath());  // also brings the file into the page cache
  bench::stayOnThisCpu();
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("the content MD5 of a 200 MB phone file vs bare OpenSSL (EVP, 1 MB reads)",
                     reporter.median("BM_GetBigFileMd5"), reporter.median("BM_BareOpenSsl"), "ms", 1.1);
  benchmark::Shutdown();
  std::remove(filePath().c_str());
  return 0;
}
