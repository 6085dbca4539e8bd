#include "Platform/Net/ImageCache.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "tests/support/FilesDemoServer.h"
#include "tools/demo-server/DemoServer.h"

namespace net {
namespace image_cache_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;

constexpr double kDay = 24 * 3600.0;

double wallNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// n bytes that pass the downloader's built-in picture check (a GIF's signature and closing
// mark around a pattern), when n leaves room for them.
std::string pictureBytes(size_t n, int seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed) & 0xff);
  if (n >= 7) {
    s.replace(0, 6, "GIF89a");
    s[n - 1] = ';';
  }
  return s;
}

// The body of "/slow/<name>": a picture to the built-in check.
std::string slowBody(const std::string& name) { return "GIF89a slow:" + name + ";"; }

// What one load's completion saw.
struct Result {
  bool called = false;
  int calls = 0;
  std::string bytes;
  bool hadData = false;
  NetError error;
  bool fromCache = false;

  ImageDownloader::Completion completion() {
    return [this](ImageData data, const NetError& e, bool cached) {
      called = true;
      ++calls;
      hadData = data != nullptr;
      bytes = data ? *data : std::string();
      error = e;
      fromCache = cached;
    };
  }
};

// One demo server for the suite (making its certificates is the slow part); every test gets
// a fresh app folder, HTTP client, cache and downloader.
class ImageCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = testsupport::startFilesDemoServer(serverDir_);
    ASSERT_TRUE(server_);
    // Slow answers keep a download in flight while the test acts.
    server_->addRoute(
        DemoServer::Host::Download, "GET", "/slow/{name}",
        [](const demo::RecordedRequest&, const DemoServer::Params& p) {
          DemoReply reply = DemoReply::text(200, slowBody(p.at("name")));
          reply.contentType = "image/png";
          reply.delaySeconds = 0.3;
          return reply;
        },
        false);
    server_->addRoute(
        DemoServer::Host::Download, "GET", "/status/{code}",
        [](const demo::RecordedRequest&, const DemoServer::Params& p) {
          return DemoReply::text(std::stoi(p.at("code")), "error page");
        },
        false);
  }
  static void TearDownTestSuite() { testsupport::stopFilesDemoServer(server_, serverDir_); }

  void SetUp() override {
    ASSERT_TRUE(server_);
    server_->clearRequests();
    cache_ = std::make_shared<ImageCache>();
    downloader_ = std::make_unique<ImageDownloader>(cache_, client_);
  }
  void TearDown() override { downloader_.reset(); }

  static std::string url(const std::string& path) { return server_->downloadBase() + path; }
  static void putFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(base::FileUtil::writeFile(serverDir_ + "/files/" + name, bytes));
  }
  static size_t requestsFor(const std::string& path) {
    size_t n = 0;
    for (const auto& r : server_->requests())
      if (r.path == path) ++n;
    return n;
  }
  static std::vector<std::string> requestPaths() {
    std::vector<std::string> paths;
    for (const auto& r : server_->requests()) paths.push_back(r.path);
    return paths;
  }

  // Loads and waits for the completion.
  Result load(const std::string& u, unsigned options = kImageOptionsNone,
              ImageDownloader::Owner owner = {}) {
    Result r;
    downloader_->loadUrl(u, owner, options, r.completion());
    EXPECT_TRUE(env_.runUntil([&] { return r.called; })) << u;
    return r;
  }

  static inline std::string serverDir_;
  static inline DemoServer* server_ = nullptr;

  base::test::TaskEnvironment env_;
  HttpClient client_;
  std::shared_ptr<ImageCache> cache_;
  std::unique_ptr<ImageDownloader> downloader_;
};

// ---- cache levels ----------------------------------------------------------------------------

TEST_F(ImageCacheTest, DownloadIsServedFromMemoryThenFromDiskByItsMd5Name) {
  const std::string bytes = pictureBytes(5000, 1);
  putFile("a.png", bytes);
  const std::string u = url("/a.png");

  // The file of a key is Caches/ImageCache/<md5 of the key>.
  EXPECT_EQ(cache_->cachePathForKey(u),
            base::AppFolders::caches() + "/ImageCache/" + base::Crypto::md5Hex(u));
  EXPECT_FALSE(cache_->isCached(u));

  Result first = load(u);
  EXPECT_FALSE(first.error) << first.error.description;
  EXPECT_EQ(first.bytes, bytes);
  EXPECT_FALSE(first.fromCache);
  // The file is written before the completion runs.
  EXPECT_EQ(base::FileUtil::readFile(cache_->cachePathForKey(u)), bytes);

  Result memory = load(u);
  EXPECT_TRUE(memory.fromCache);
  EXPECT_EQ(memory.bytes, bytes);

  cache_->clearMemory();
  EXPECT_EQ(cache_->memoryCount(), 0u);
  Result disk = load(u);
  EXPECT_TRUE(disk.fromCache);
  EXPECT_EQ(disk.bytes, bytes);
  EXPECT_EQ(requestsFor("/a.png"), 1u);

  // A new cache on the same folder finds the file by its name alone.
  auto other = std::make_shared<ImageCache>();
  EXPECT_EQ(other->imageFromMemory(u), nullptr);
  ImageDownloader second(other, client_);
  Result again;
  second.loadUrl(u, {}, kImageOptionsNone, again.completion());
  ASSERT_TRUE(env_.runUntil([&] { return again.called; }));
  EXPECT_TRUE(again.fromCache);
  EXPECT_EQ(again.bytes, bytes);
  EXPECT_EQ(requestsFor("/a.png"), 1u);
}

TEST_F(ImageCacheTest, OptionsRefreshAndMemoryOnly) {
  const std::string oldBytes = pictureBytes(300, 2);
  const std::string newBytes = pictureBytes(400, 3);
  const std::string u = url("/b.png");
  putFile("b.png", newBytes);
  ASSERT_TRUE(cache_->store(u, oldBytes));

  // Refresh ignores both copies and replaces them.
  Result refreshed = load(u, kImageRefreshCached);
  EXPECT_FALSE(refreshed.fromCache);
  EXPECT_EQ(refreshed.bytes, newBytes);
  EXPECT_EQ(requestsFor("/b.png"), 1u);
  EXPECT_EQ(base::FileUtil::readFile(cache_->cachePathForKey(u)), newBytes);

  // Memory only: kept in memory, no file.
  putFile("m.png", newBytes);
  const std::string m = url("/m.png");
  Result memoryOnly = load(m, kImageCacheMemoryOnly);
  EXPECT_EQ(memoryOnly.bytes, newBytes);
  EXPECT_NE(cache_->imageFromMemory(m), nullptr);
  EXPECT_FALSE(base::FileUtil::exists(cache_->cachePathForKey(m)));
}

TEST_F(ImageCacheTest, MemoryIsBoundedByBytesAndDropsTheLeastRecentlyUsed) {
  ImageCache cache(env_.appRoot() + "/lru", 100);
  ASSERT_TRUE(cache.store("a", pictureBytes(40, 1), false));
  ASSERT_TRUE(cache.store("b", pictureBytes(40, 2), false));
  ASSERT_NE(cache.imageFromMemory("a"), nullptr);  // "a" is now the most recent
  ASSERT_TRUE(cache.store("c", pictureBytes(40, 3), false));
  EXPECT_EQ(cache.imageFromMemory("b"), nullptr);
  EXPECT_NE(cache.imageFromMemory("a"), nullptr);
  EXPECT_NE(cache.imageFromMemory("c"), nullptr);
  EXPECT_EQ(cache.memoryBytes(), 80u);

  // Replacing a key counts its new size only.
  ASSERT_TRUE(cache.store("c", pictureBytes(10, 4), false));
  EXPECT_EQ(cache.memoryBytes(), 50u);

  // Larger than the whole limit: on disk only, and it pushes nothing out.
  ASSERT_TRUE(cache.store("big", pictureBytes(150, 5)));
  EXPECT_EQ(cache.imageFromMemory("big"), nullptr);
  EXPECT_EQ(cache.memoryCount(), 2u);
  auto big = cache.query("big");  // read from disk, still too big to keep in memory
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size(), 150u);
  EXPECT_EQ(cache.memoryCount(), 2u);
  EXPECT_TRUE(cache.isCached("big"));
  EXPECT_EQ(base::FileUtil::fileSize(cache.cachePathForKey("big")), 150u);

  // A lower limit trims at once, keeping the most recent.
  cache.setMemoryLimit(45);
  EXPECT_EQ(cache.memoryCount(), 1u);
  EXPECT_NE(cache.imageFromMemory("c"), nullptr);

  // Bad input is refused, not stored.
  EXPECT_FALSE(cache.store("", pictureBytes(5, 1)));
  EXPECT_FALSE(cache.store("empty", std::string()));
  EXPECT_EQ(cache.cachePathForKey(""), "");
}

// ---- owners ----------------------------------------------------------------------------------

TEST_F(ImageCacheTest, LastLoadForAnOwnerWins) {
  putFile("one.png", pictureBytes(100, 1));
  putFile("two.png", pictureBytes(100, 2));
  auto cell = std::make_shared<int>(0);

  // The earlier load's bytes still arrive (another load keeps the request), but the owner's
  // completion for them is dropped.
  Result stale, keeper, current;
  downloader_->loadUrl(url("/slow/one"), cell, kImageOptionsNone, stale.completion());
  downloader_->loadUrl(url("/slow/one"), {}, kImageOptionsNone, keeper.completion());
  downloader_->loadUrl(url("/two.png"), cell, kImageOptionsNone, current.completion());
  ASSERT_TRUE(env_.runUntil([&] { return keeper.called && current.called; }));
  env_.runUntilIdle();
  EXPECT_FALSE(stale.called);
  EXPECT_EQ(keeper.bytes, slowBody("one"));
  EXPECT_EQ(current.bytes, pictureBytes(100, 2));

  // The same when the first answer comes straight from memory.
  Result staleHit, fresh;
  downloader_->loadUrl(url("/slow/one"), cell, kImageOptionsNone, staleHit.completion());
  downloader_->loadUrl(url("/one.png"), cell, kImageOptionsNone, fresh.completion());
  ASSERT_TRUE(env_.runUntil([&] { return fresh.called; }));
  env_.runUntilIdle();
  EXPECT_FALSE(staleHit.called);
  EXPECT_EQ(fresh.bytes, pictureBytes(100, 1));
  EXPECT_EQ(fresh.calls, 1);
}

TEST_F(ImageCacheTest, CancelledOrVanishedOwnersGetNoCompletion) {
  auto cell = std::make_shared<int>(0);
  Result cancelled;
  downloader_->loadUrl(url("/slow/c"), cell, kImageOptionsNone, cancelled.completion());
  ASSERT_TRUE(env_.runUntil([&] { return downloader_->runningDownloadCount() == 1; }));
  downloader_->cancelForOwner(cell);
  EXPECT_EQ(downloader_->runningDownloadCount(), 0);  // nobody else wanted it: request gone
  env_.runUntilIdle();
  EXPECT_FALSE(cancelled.called);
  EXPECT_FALSE(cache_->isCached(url("/slow/c")));

  // An owner that is gone when the bytes arrive gets nothing.
  auto shortLived = std::make_shared<int>(0);
  Result orphan, witness;
  downloader_->loadUrl(url("/slow/d"), shortLived, kImageOptionsNone, orphan.completion());
  downloader_->loadUrl(url("/slow/d"), {}, kImageOptionsNone, witness.completion());
  shortLived.reset();
  ASSERT_TRUE(env_.runUntil([&] { return witness.called; }));
  env_.runUntilIdle();
  EXPECT_FALSE(orphan.called);

  // Loading nothing cancels the owner's load and reports a bad URL.
  Result before, nothing, bad;
  downloader_->loadUrl(url("/slow/e"), cell, kImageOptionsNone, before.completion());
  downloader_->loadUrl("", cell, kImageOptionsNone, nothing.completion());
  downloader_->loadUrl("ftp://127.0.0.1/x.png", {}, kImageOptionsNone, bad.completion());
  ASSERT_TRUE(env_.runUntil([&] { return nothing.called && bad.called; }));
  env_.runUntilIdle();
  EXPECT_FALSE(before.called);
  EXPECT_EQ(nothing.error.code, kNetErrorInvalidRequest);
  EXPECT_EQ(bad.error.code, kNetErrorInvalidRequest);
  EXPECT_FALSE(nothing.hadData);
}

TEST_F(ImageCacheTest, ConcurrentLoadsOfOneUrlMakeOneRequest) {
  std::vector<std::shared_ptr<int>> cells;
  std::vector<Result> results(4);
  for (size_t i = 0; i < results.size(); ++i) {
    cells.push_back(std::make_shared<int>(0));
    downloader_->loadUrl(url("/slow/shared"), cells[i], kImageOptionsNone,
                         results[i].completion());
  }
  ASSERT_TRUE(env_.runUntil([&] {
    for (const auto& r : results)
      if (!r.called) return false;
    return true;
  }));
  EXPECT_EQ(requestsFor("/slow/shared"), 1u);
  for (const auto& r : results) {
    EXPECT_EQ(r.bytes, slowBody("shared"));
    EXPECT_EQ(r.calls, 1);
  }

  // A cell asking again for the picture it is loading keeps the one request; only the last
  // ask is answered.
  Result firstAsk, secondAsk;
  downloader_->loadUrl(url("/slow/again"), cells[0], kImageOptionsNone, firstAsk.completion());
  ASSERT_TRUE(env_.runUntil([&] { return downloader_->runningDownloadCount() == 1; }));
  downloader_->loadUrl(url("/slow/again"), cells[0], kImageOptionsNone, secondAsk.completion());
  ASSERT_TRUE(env_.runUntil([&] { return secondAsk.called; }));
  env_.runUntilIdle();
  EXPECT_FALSE(firstAsk.called);
  EXPECT_EQ(secondAsk.bytes, slowBody("again"));
  EXPECT_EQ(requestsFor("/slow/again"), 1u);
}

TEST_F(ImageCacheTest, LowPriorityLoadsWaitForNormalOnes) {
  downloader_->setMaxConcurrentDownloads(1);
  Result a, low, normal;
  downloader_->loadUrl(url("/slow/first"), {}, kImageOptionsNone, a.completion());
  ASSERT_TRUE(env_.runUntil([&] { return downloader_->runningDownloadCount() == 1; }));
  downloader_->loadUrl(url("/slow/low"), {}, kImageLowPriority, low.completion());
  downloader_->loadUrl(url("/slow/normal"), {}, kImageOptionsNone, normal.completion());
  ASSERT_TRUE(env_.runUntil([&] { return a.called && low.called && normal.called; }));
  EXPECT_EQ(requestPaths(),
            (std::vector<std::string>{"/slow/first", "/slow/normal", "/slow/low"}));
}

// ---- failures --------------------------------------------------------------------------------

TEST_F(ImageCacheTest, NotFoundIsRememberedForTheRunButServerErrorsAreRetried) {
  struct Case {
    const char* path;
    int status;
    bool remembered;
  } cases[] = {
      {"/missing.png", 404, true},
      {"/status/410", 410, true},
      {"/status/500", 500, false},
      {"/status/503", 503, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string u = url(c.path);
    Result first = load(u);
    EXPECT_FALSE(first.hadData);
    EXPECT_EQ(first.error.domain, kImageErrorDomain);
    EXPECT_EQ(first.error.code, c.status);
    Result second = load(u);
    EXPECT_EQ(second.error.code, c.status);
    EXPECT_EQ(requestsFor(c.path), c.remembered ? 1u : 2u);
    EXPECT_EQ(downloader_->hasFailed(u), c.remembered);
    EXPECT_FALSE(cache_->isCached(u));
  }

  // Asked to retry, a remembered URL is fetched again, and a success clears the mark.
  putFile("missing.png", pictureBytes(64, 9));
  Result retried = load(url("/missing.png"), kImageRetryFailed);
  EXPECT_FALSE(retried.error);
  EXPECT_EQ(retried.bytes, pictureBytes(64, 9));
  EXPECT_EQ(requestsFor("/missing.png"), 2u);
  EXPECT_FALSE(downloader_->hasFailed(url("/missing.png")));

  // An empty answer counts as not there.
  Result empty = load(url("/empty"));
  EXPECT_EQ(empty.error.code, kNetErrorNoContent);
  EXPECT_TRUE(downloader_->hasFailed(url("/empty")));
}

// ---- disk clean-up ---------------------------------------------------------------------------

TEST_F(ImageCacheTest, CleanDiskRemovesTheOldestFirstUpToTheLimitInEveryFolder) {
  const double now = wallNow();
  const std::string cacheDir = cache_->folder();
  const std::string proxyDir = env_.appRoot() + "/proxy-cache";
  ASSERT_TRUE(base::FileUtil::createDirectory(proxyDir));
  auto make = [&](const std::string& path, double ageDays) {
    ASSERT_TRUE(base::FileUtil::writeFile(path, "x"));
    ASSERT_TRUE(base::FileUtil::setModificationDate(path, now - ageDays * kDay));
  };
  make(cacheDir + "/old10", 10);
  make(cacheDir + "/old8", 8);
  make(cacheDir + "/fresh", 1);
  make(proxyDir + "/old9.streaming", 9);
  make(proxyDir + "/fresh.streaming", 2);
  ASSERT_TRUE(base::FileUtil::createDirectory(cacheDir + "/sub"));
  ASSERT_TRUE(base::FileUtil::setModificationDate(cacheDir + "/sub", now - 30 * kDay));

  // Two per pass: the ten- and nine-day-old files, across both folders.
  EXPECT_EQ(cache_->cleanDisk(ImageCache::kDefaultMaxAge, 2, {proxyDir}), 2u);
  EXPECT_FALSE(base::FileUtil::exists(cacheDir + "/old10"));
  EXPECT_FALSE(base::FileUtil::exists(proxyDir + "/old9.streaming"));
  EXPECT_TRUE(base::FileUtil::exists(cacheDir + "/old8"));

  EXPECT_EQ(cache_->cleanDisk(ImageCache::kDefaultMaxAge, 2, {proxyDir}), 1u);
  EXPECT_FALSE(base::FileUtil::exists(cacheDir + "/old8"));
  EXPECT_EQ(cache_->cleanDisk(ImageCache::kDefaultMaxAge, 2, {proxyDir}), 0u);
  for (const auto& kept : {cacheDir + "/fresh", proxyDir + "/fresh.streaming", cacheDir + "/sub"})
    EXPECT_TRUE(base::FileUtil::exists(kept)) << kept;

  // A folder that does not exist is skipped; age 0 takes everything else that is older than now.
  EXPECT_EQ(cache_->cleanDisk(0, 10, {env_.appRoot() + "/none"}), 1u);
  EXPECT_FALSE(base::FileUtil::exists(cacheDir + "/fresh"));
}

// The cache folder holds pictures, downloaded clips and songs, and the media proxy's range files:
// one budget for them all, the oldest files going first, what is in use staying.
TEST_F(ImageCacheTest, TheDiskFolderIsKeptWithinItsBudgetOldestFirst) {
  const double now = wallNow();
  const std::string dir = cache_->folder();
  auto make = [&](const std::string& name, std::size_t bytes, double ageSeconds) {
    ASSERT_TRUE(base::FileUtil::writeFile(dir + "/" + name, std::string(bytes, 'x')));
    ASSERT_TRUE(base::FileUtil::setModificationDate(dir + "/" + name, now - ageSeconds));
  };
  constexpr std::size_t kFile = 256 * 1024;
  make("oldest.amr", kFile, 5 * kDay);
  make("older.jpg", kFile, 4 * kDay);
  make("old.mp3", kFile, 3 * kDay);
  make("recent.mp4.tmp", kFile, 10);  // a download being written
  // A range file of a 1 GB song with little of it fetched takes what it holds.
  const std::string sparse = dir + "/song.streaming";
  {
    std::FILE* f = std::fopen(sparse.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("begin", f);
    ASSERT_EQ(::ftruncate(::fileno(f), 1 << 30), 0);
    std::fclose(f);
  }
  ASSERT_TRUE(base::FileUtil::setModificationDate(sparse, now - 2 * kDay));
  const std::string outside = env_.appRoot() + "/Documents/cloud.jpg";
  ASSERT_TRUE(base::FileUtil::createDirectory(env_.appRoot() + "/Documents"));
  ASSERT_TRUE(base::FileUtil::writeFile(outside, std::string(kFile, 'c')));
  ASSERT_EQ(::symlink(outside.c_str(), (dir + "/linked").c_str()), 0);

  struct Case {
    std::uint64_t budget;
    std::size_t removed;
    std::vector<std::string> gone;
  } cases[] = {
      {std::uint64_t{1} << 30, 0, {}},                      // within it: nothing goes
      {3 * kFile + 64 * 1024, 1, {"oldest.amr"}},           // one over: the oldest
      {kFile, 3, {"older.jpg", "old.mp3", "song.streaming"}},  // then the next, sparse one too
      {0, 0, {}},                                           // only what is in use is left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    EXPECT_EQ(cache_->trimDisk(c.budget), c.removed);
    for (const auto& name : c.gone) EXPECT_FALSE(base::FileUtil::exists(dir + "/" + name)) << name;
  }
  EXPECT_TRUE(base::FileUtil::exists(dir + "/recent.mp4.tmp")) << "in use: written a moment ago";
  EXPECT_TRUE(base::FileUtil::exists(outside)) << "a link's file is not the cache's";
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(dir).size(), 2u);
}

TEST_F(ImageCacheTest, ReadingAFileMarksItUsedSoCleanUpKeepsIt) {
  const double now = wallNow();
  ASSERT_TRUE(cache_->store("used", "bytes-u"));
  ASSERT_TRUE(cache_->store("unused", "bytes-n"));
  ASSERT_TRUE(cache_->store("recent", "bytes-r"));
  const std::string used = cache_->cachePathForKey("used");
  ASSERT_TRUE(base::FileUtil::setModificationDate(used, now - 10 * kDay));
  ASSERT_TRUE(base::FileUtil::setModificationDate(cache_->cachePathForKey("unused"),
                                                  now - 10 * kDay));
  // Read within the last minute: left alone (no write for every read).
  const std::string recent = cache_->cachePathForKey("recent");
  ASSERT_TRUE(base::FileUtil::setModificationDate(recent, now - 30));

  cache_->clearMemory();
  EXPECT_EQ(*cache_->imageFromDisk("used"), "bytes-u");
  EXPECT_EQ(*cache_->query("recent"), "bytes-r");
  EXPECT_GT(*base::FileUtil::modificationDate(used), now - 60);
  EXPECT_NEAR(*base::FileUtil::modificationDate(recent), now - 30, 1.0);

  EXPECT_EQ(cache_->cleanDisk(), 1u);
  EXPECT_TRUE(base::FileUtil::exists(used));
  EXPECT_FALSE(base::FileUtil::exists(cache_->cachePathForKey("unused")));

  // remove() forgets both copies.
  cache_->remove("used");
  EXPECT_FALSE(cache_->isCached("used"));
  EXPECT_FALSE(base::FileUtil::exists(used));
}

// ---- what is kept is a picture -------------------------------------------------------------------

TEST_F(ImageCacheTest, AnswersThatAreNotPicturesFailAndAreCachedNowhere) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x') +
                          std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  struct Case {
    const char* path;
    std::string body;
  } cases[] = {
      {"/error.png", "<html><body>502 Bad Gateway</body></html>"},
      {"/half.png", png.substr(0, png.size() / 2)},
      {"/cut.jpg", std::string("\xff\xd8\xff\xe0", 4) + std::string(100, 'j')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    putFile(c.path + 1, c.body);
    Result r = load(url(c.path));
    EXPECT_FALSE(r.hadData);
    EXPECT_EQ(r.error.domain, kImageErrorDomain);
    EXPECT_EQ(r.error.code, kImageErrorNotAPicture);
    EXPECT_FALSE(cache_->isCached(url(c.path)));
    EXPECT_FALSE(downloader_->hasFailed(url(c.path))) << "an error page may be passing";
  }
  // The same URL once it serves a picture.
  putFile("half.png", png);
  EXPECT_EQ(load(url("/half.png")).bytes, png);
}

TEST_F(ImageCacheTest, ADamagedDiskFileIsDroppedAndDownloadedAgain) {
  const std::string bytes = pictureBytes(600, 4);
  putFile("d.png", bytes);
  const std::string u = url("/d.png");
  ASSERT_EQ(load(u).bytes, bytes);
  // Cut short on disk (a crash mid-write of another tool, a full disk), then memory cleared.
  ASSERT_TRUE(base::FileUtil::writeFile(cache_->cachePathForKey(u), bytes.substr(0, 300)));
  cache_->clearMemory();
  Result again = load(u);
  EXPECT_EQ(again.bytes, bytes);
  EXPECT_FALSE(again.fromCache);
  EXPECT_EQ(requestsFor("/d.png"), 2u);
  EXPECT_EQ(base::FileUtil::readFile(cache_->cachePathForKey(u)), bytes);
}

TEST_F(ImageCacheTest, AnInstalledValidatorDecidesWhatIsAPicture) {
  putFile("v.png", pictureBytes(80, 6));
  std::atomic<int> asked{0};
  downloader_->setValidator([&](const std::string& b) {
    ++asked;
    return b.size() != 80;  // this one refuses exactly the file above
  });
  Result refused = load(url("/v.png"));
  EXPECT_FALSE(refused.hadData);
  EXPECT_EQ(refused.error.code, kImageErrorNotAPicture);
  EXPECT_EQ(asked.load(), 1);
  downloader_->setValidator(nullptr);  // back to the built-in check
  EXPECT_TRUE(load(url("/v.png")).hadData);
}

}  // namespace
}  // namespace image_cache_test
}  // namespace net
