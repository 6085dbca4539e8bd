#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Net/Url.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "TabrinData/Proxy/StreamRemoteFileResponse.h"
#include "TabrinData/Proxy/TabrinFileRangeManager.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "tests/support/RawClients.h"

namespace media_proxy_test {
namespace {

constexpr std::size_t kClipSize = 1000000;

bool waitFor(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(base::test::waitCeiling(seconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The download host: serves the files of a folder with ranges and records every Range header.
class Origin {
 public:
  explicit Origin(std::string folder)
      : folder_(std::move(folder)), server_([this](const net::LoopbackRequest& req) { return answer(req); }) {
    EXPECT_TRUE(server_.start(0, 0));
  }
  std::vector<std::string> ranges() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ranges_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ranges_.clear();
  }
  std::string baseUrl() const { return server_.baseUrl(); }
  // Answers for the path instead of a file.
  std::function<std::optional<net::LoopbackResponse>(const net::LoopbackRequest&)> special;

 private:
  net::LoopbackResponse answer(const net::LoopbackRequest& req) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ranges_.push_back(req.path + " " + req.header("Range"));
    }
    if (special)
      if (auto r = special(req)) return std::move(*r);
    return net::LoopbackResponse::file(folder_ + req.path, "audio/mpeg");
  }
  std::string folder_;
  std::mutex mutex_;
  std::vector<std::string> ranges_;
  net::LoopbackServer server_;
};

class MediaProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    originDir_ = env_.appRoot() + "/origin";
    ASSERT_FALSE(base::AppFolders::ensureSubfolder(env_.appRoot(), "origin/file").empty());
    clip_.resize(kClipSize);
    for (std::size_t i = 0; i < clip_.size(); ++i) clip_[i] = static_cast<char>((i * 31) ^ (i >> 9));
    ASSERT_TRUE(base::FileUtil::writeFile(originDir_ + "/file/a.mp3", clip_));
    origin_ = std::make_unique<Origin>(originDir_);
    base::Settings::set("download_host", base::Value(origin_->baseUrl()));
    startProxy();
  }
  void TearDown() override {
    proxy_.reset();
    origin_.reset();
    base::Settings::reset();
  }
  void startProxy() {
    proxy_ = TabrinProxyServer::create(0, 0);
    ASSERT_TRUE(proxy_->startServer());
  }

  std::string url(const std::string& remotePath, const std::string& query = "type=4&name=a.mp3",
                  bool withToken = true) const {
    std::string u = proxy_->baseURLString() + "/tabrin_server" + net::Url::encodePath(remotePath) + "?" + query;
    if (withToken) u += "&token=" + proxy_->accessToken();
    return u;
  }
  std::shared_ptr<net::HttpRequest> get(const std::string& u, const std::string& range = {},
                                        const std::string& method = "GET") {
    auto r = net::HttpRequest::create(u);
    r->setMethod(method);
    if (!range.empty()) r->setHeader("Range", range);
    client_.startSynchronous(r);
    return r;
  }
  std::string rangelist(const std::string& remotePath) const {
    const std::string cache =
        StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + remotePath) + ".rangelist";
    return base::FileUtil::readFile(cache).value_or("<missing>");
  }
  bool allResponsesGone() const {
    return proxy_->rangeManagerCount() == 0 && StreamRemoteFileResponse::aliveResponseCount() == 0;
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::string originDir_;
  std::string clip_;
  std::unique_ptr<Origin> origin_;
  std::shared_ptr<TabrinProxyServer> proxy_;
  net::HttpClient client_;
};

TEST_F(MediaProxyTest, PlayerRangesAreServedFromTheCacheAndOnlyMissingSpansAreFetched) {
  struct Step {
    const char* range;          // the player's
    int status;
    std::size_t first, length;  // of the clip, in the answer
    const char* contentRange;
    std::vector<std::string> fetched;  // Range headers the download host saw
    const char* rangelist;
  } steps[] = {
      {"bytes=0-1", 206, 0, 2, "bytes 0-1/1000000", {"bytes=0-1"}, "1000000\n2-1000000"},
      {"bytes=100-199", 206, 100, 100, "bytes 100-199/1000000", {"bytes=100-199"},
       "1000000\n2-100\n200-1000000"},
      // One missing span per request, never several ranges in one.
      {"bytes=0-299", 206, 0, 300, "bytes 0-299/1000000", {"bytes=2-99", "bytes=200-299"},
       "1000000\n300-1000000"},
      {"bytes=0-1", 206, 0, 2, "bytes 0-1/1000000", {}, "1000000\n300-1000000"},
      {"bytes=-100", 206, 999900, 100, "bytes 999900-999999/1000000", {"bytes=999900-999999"},
       "1000000\n300-999900"},
      {"bytes=999000-", 206, 999000, 1000, "bytes 999000-999999/1000000", {"bytes=999000-999899"},
       "1000000\n300-999000"},
      {"bytes=2000000-", 416, 0, 0, "bytes */1000000", {}, "1000000\n300-999000"},
      {"", 200, 0, kClipSize, "", {"bytes=300-998999"}, "1000000"},
      {"bytes=0-999999", 206, 0, kClipSize, "bytes 0-999999/1000000", {}, "1000000"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.range);
    origin_->clear();
    auto r = get(url("/file/a.mp3"), s.range);
    ASSERT_TRUE(r->isFinished()) << r->error().description;
    EXPECT_EQ(r->responseStatusCode(), s.status);
    EXPECT_EQ(r->responseHeader("Content-Range"), s.contentRange);
    if (s.status != 416) {
      EXPECT_EQ(r->responseHeader("Content-Type"), "audio/mpeg");
      EXPECT_EQ(r->responseData(), clip_.substr(s.first, s.length));
    }
    std::vector<std::string> expected;
    for (const auto& f : s.fetched) expected.push_back("/file/a.mp3 " + f);
    EXPECT_EQ(origin_->ranges(), expected);
    ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
    EXPECT_EQ(rangelist("/file/a.mp3"), s.rangelist);
  }
}

TEST_F(MediaProxyTest, AfterARestartACachedFileIsServedWithoutTheDownloadHost) {
  ASSERT_EQ(get(url("/file/a.mp3"))->responseData(), clip_);
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  proxy_->stopServer();
  startProxy();  // a new run: a new proxy, a new token, the same cache folder
  origin_->clear();
  struct Case {
    const char* range;
    int status;
    std::size_t first, length;
  } cases[] = {
      {"", 200, 0, kClipSize},
      {"bytes=0-1", 206, 0, 2},
      {"bytes=500000-", 206, 500000, 500000},
      {"bytes=-10", 206, kClipSize - 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto r = get(url("/file/a.mp3"), c.range);
    EXPECT_EQ(r->responseStatusCode(), c.status);
    EXPECT_EQ(r->responseData(), clip_.substr(c.first, c.length));
  }
  EXPECT_TRUE(origin_->ranges().empty());
}

TEST_F(MediaProxyTest, APlayerThatLeavesMidwayCancelsTheFetchAndKeepsWhatArrived) {
  auto upstream = std::make_shared<net::LoopbackStream>();
  upstream->sendHeaders(206, {{"Content-Range", "bytes 0-999999/1000000"}}, kClipSize);
  upstream->append(std::string_view(clip_).substr(0, 100000));  // and then nothing more
  origin_->special = [upstream](const net::LoopbackRequest& req) -> std::optional<net::LoopbackResponse> {
    if (req.path != "/file/slow.mp3") return std::nullopt;
    return net::LoopbackResponse::stream(upstream);
  };
  const auto target = url("/file/slow.mp3");
  const std::string pathAndQuery = target.substr(target.find("/tabrin_server"));
  int fd = testsupport::connectTo(proxy_->port());
  ASSERT_GE(fd, 0);
  const std::string request = "GET " + pathAndQuery + " HTTP/1.1\r\nHost: localhost\r\nRange: bytes=0-999999\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string got;
  ASSERT_TRUE(waitFor([&] {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) {
      char buf[65536];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    // Everything the download host sent has reached the player (so it is in the cache).
    const auto body = got.find("\r\n\r\n");
    return body != std::string::npos && got.size() - body - 4 >= 100000;
  }));
  ::close(fd);  // the player leaves halfway
  EXPECT_TRUE(waitFor([&] { return upstream->clientGone(); }));  // the fetch was cancelled
  EXPECT_TRUE(waitFor([&] { return allResponsesGone(); }));
  EXPECT_EQ(rangelist("/file/slow.mp3"), "1000000\n100000-1000000");
}

// What arrives is written into the cache file in large pieces. Whatever way a fill ends in the
// middle of a piece, what arrived is written and listed, and the list names nothing the file
// does not hold; meanwhile the player is served what arrived, not only what is written.
TEST_F(MediaProxyTest, AFillEndingInsideAPieceLeavesAListThatMatchesTheFile) {
  constexpr std::uint32_t kPiece = StreamRemoteFileResponse::kFillPieceSize;
  constexpr std::uint32_t kSize = 3 * kPiece;
  constexpr std::uint32_t kSpanEnd = kPiece + 525000;  // the player's span ends inside piece 2
  constexpr std::uint32_t kSent = kPiece + 300000;     // what arrives before the end
  std::string big(kSize, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7) ^ (i >> 11));
  enum class End { Complete, OriginBreaksOff, PlayerLeaves, ProxyStops };
  struct Case {
    const char* name;
    End end;
    std::uint32_t cachedEnd;  // the list afterwards: cached from 0 to here
  } cases[] = {
      {"the reply completes", End::Complete, kSpanEnd},
      {"the download host breaks off", End::OriginBreaksOff, kSent},
      {"the player leaves", End::PlayerLeaves, kSent},
      {"the proxy stops", End::ProxyStops, kSent},
  };
  const std::string request = " HTTP/1.1\r\nHost: localhost\r\nRange: bytes=0-" + std::to_string(kSpanEnd - 1) + "\r\n\r\n";
  auto bodyOf = [](const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : answer.substr(at + 4);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "/file/end-" + std::to_string(static_cast<int>(c.end)) + ".mp3";
    auto upstream = std::make_shared<net::LoopbackStream>();
    upstream->sendHeaders(206, {{"Content-Range", "bytes 0-" + std::to_string(kSpanEnd - 1) + "/" + std::to_string(kSize)}},
                          kSpanEnd);
    upstream->append(std::string_view(big).substr(0, kSent));
    origin_->special = [upstream, path](const net::LoopbackRequest& req) -> std::optional<net::LoopbackResponse> {
      if (req.path != path) return std::nullopt;
      return net::LoopbackResponse::stream(upstream);
    };
    const std::string cache = StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + path);
    const auto target = url(path);
    int fd = testsupport::connectTo(proxy_->port());
    ASSERT_GE(fd, 0);
    const std::string get = "GET " + target.substr(target.find("/tabrin_server")) + request;
    ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
    std::string answer = testsupport::readUntil(fd, [&](const std::string& a) { return bodyOf(a).size() >= kSent; });
    ASSERT_EQ(bodyOf(answer), big.substr(0, kSent));
    // The player has every byte that arrived; only the first piece is written and listed.
    EXPECT_EQ(rangelist(path), std::to_string(kSize) + "\n" + std::to_string(kPiece) + "-" + std::to_string(kSize));

    switch (c.end) {
      case End::Complete:
        upstream->append(std::string_view(big).substr(kSent, kSpanEnd - kSent));
        upstream->finish();
        answer += testsupport::readUntil(fd, [&](const std::string& more) { return kSent + more.size() >= kSpanEnd; });
        EXPECT_EQ(bodyOf(answer), big.substr(0, kSpanEnd));
        break;
      case End::OriginBreaksOff:
        upstream->abort();
        break;
      case End::PlayerLeaves:
        break;
      case End::ProxyStops:
        proxy_->stopServer();
        break;
    }
    ::close(fd);
    ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
    EXPECT_EQ(rangelist(path), std::to_string(kSize) + "\n" + std::to_string(c.cachedEnd) + "-" + std::to_string(kSize));
    const std::string file = base::FileUtil::readFile(cache).value_or("");
    ASSERT_EQ(file.size(), kSize);
    EXPECT_TRUE(file.compare(0, c.cachedEnd, big, 0, c.cachedEnd) == 0);
    if (c.end == End::ProxyStops) startProxy();
  }
}

TEST_F(MediaProxyTest, RequestsWithoutTheTokenOrOutsideTheMediaFoldersAreRefused) {
  const std::string caches = base::AppFolders::caches();
  ASSERT_FALSE(base::AppFolders::ensureSubfolder(caches, "voice").empty());
  ASSERT_TRUE(base::FileUtil::writeFile(caches + "/voice/hello.amr", "#!AMR\nvoice"));
  ASSERT_TRUE(base::FileUtil::writeFile(caches + "/voice/notes.txt", "not media"));
  ASSERT_TRUE(base::FileUtil::writeFile(env_.appRoot() + "/Documents-secret.mp3", "secret"));
  ASSERT_EQ(::symlink((env_.appRoot() + "/Documents-secret.mp3").c_str(), (caches + "/voice/link.mp3").c_str()), 0);
  const std::string secure = base::AppFolders::secure();
  ASSERT_FALSE(secure.empty());
  ASSERT_TRUE(base::FileUtil::writeFile(secure + "/item.mp3", "keychain"));
  const std::string token = proxy_->accessToken();
  const std::string base = proxy_->baseURLString();
  auto enc = [](const std::string& s) { return net::Url::encodeQueryValue(s); };
  struct Case {
    std::string url;
    std::string method;
    int status;
    std::string body;  // "" = not checked
  } cases[] = {
      {base + "/tabrin_server/file/a.mp3?type=4", "GET", 403, ""},
      {base + "/tabrin_server/file/a.mp3?type=4&token=" + std::string(token.size(), '0'), "GET", 403, ""},
      {base + "/tabrin_server/file/a.mp3?type=4&token=" + token, "POST", 405, ""},
      {base + "/other/x.txt?token=" + token, "GET", 404, ""},
      {base + "/tabrin_serverX/file/a.mp3?token=" + token, "GET", 404, ""},
      {base + "/tabrin_server?token=" + token, "GET", 404, ""},
      {base + "/tabrin_server/file/a.mp3?type=6&token=" + token + "&path=" + enc(caches + "/voice/hello.amr"), "GET", 200, "#!AMR\nvoice"},
      // Not media, a link out of the folder, the secure store, a folder outside: the path is
      // ignored and the remote file is fetched instead.
      {base + "/tabrin_server/file/a.mp3?token=" + token + "&path=" + enc(caches + "/voice/notes.txt"), "GET", 200, clip_},
      {base + "/tabrin_server/file/a.mp3?token=" + token + "&path=" + enc(caches + "/voice/link.mp3"), "GET", 200, clip_},
      {base + "/tabrin_server/file/a.mp3?token=" + token + "&path=" + enc(secure + "/item.mp3"), "GET", 200, clip_},
      {base + "/tabrin_server/file/a.mp3?token=" + token + "&path=" + enc(caches + "/voice/../../../Documents-secret.mp3"), "GET", 200, clip_},
      // A route that reads like a device path is still a file of the download host.
      {base + "/tabrin_server/var/log/a.mp3?token=" + token, "GET", 404, ""},
      {base + "/tabrin_server" + caches + "/voice/hello.amr?type=6&token=" + token, "GET", 404, ""},
      {base + "/tabrin_server/file/none.mp3?token=" + token, "GET", 404, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = get(c.url, "", c.method);
    EXPECT_EQ(r->responseStatusCode(), c.status);
    if (!c.body.empty()) {
      EXPECT_EQ(r->responseData(), c.body);
    }
  }
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  // An error of the download host never starts a cache file.
  EXPECT_EQ(rangelist("/file/none.mp3"), "<missing>");
}

TEST_F(MediaProxyTest, RepliesOfTheDownloadHostThatCannotBeCachedFailTheResponse) {
  struct Case {
    const char* path;
    int status;
    net::HeaderList headers;
    std::int64_t length;
    int playerStatus;  // 0: the connection is dropped
  } cases[] = {
      {"/file/multi.mp3", 206, {{"Content-Type", "multipart/byteranges; boundary=x"}}, 10, 502},
      {"/file/star.mp3", 206, {{"Content-Range", "bytes 0-9/*"}}, 10, 502},
      {"/file/chunked.mp3", 200, {}, -1, 502},
      {"/file/gone.mp3", 410, {}, 0, 410},
      {"/file/huge.mp3", 206, {{"Content-Range", "bytes 0-9/4294967296"}}, 10, 502},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    origin_->special = [&c](const net::LoopbackRequest&) -> std::optional<net::LoopbackResponse> {
      auto s = std::make_shared<net::LoopbackStream>();
      s->sendHeaders(c.status, c.headers, c.length);
      s->append(std::string(c.length > 0 ? static_cast<std::size_t>(c.length) : 10, 'x'));
      s->finish();
      return net::LoopbackResponse::stream(s);
    };
    auto r = get(url(c.path), "bytes=0-9");
    EXPECT_EQ(r->responseStatusCode(), c.playerStatus);
    ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
    const std::string list = rangelist(c.path);
    EXPECT_TRUE(list == "<missing>") << list;
  }
}

TEST_F(MediaProxyTest, ARemoteFileThatChangedLengthIsCachedAfresh) {
  ASSERT_EQ(get(url("/file/a.mp3"), "bytes=0-1")->responseStatusCode(), 206);
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  const std::string newer = clip_.substr(0, 500000) + "changed";
  ASSERT_TRUE(base::FileUtil::writeFile(originDir_ + "/file/a.mp3", newer));
  // Its span was cut from the old length: this answer fails rather than mix two files.
  auto first = get(url("/file/a.mp3"), "bytes=0-999");
  EXPECT_NE(first->responseData(), clip_.substr(0, 1000));
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  auto again = get(url("/file/a.mp3"), "bytes=499990-");
  EXPECT_EQ(again->responseStatusCode(), 206);
  EXPECT_EQ(again->responseHeader("Content-Range"), "bytes 499990-500006/500007");
  EXPECT_EQ(again->responseData(), newer.substr(499990));
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  EXPECT_EQ(rangelist("/file/a.mp3"), "500007\n0-499990");
}

// A player reads a whole cached file as many range requests; the proxy remembers that the file
// is whole, but only while neither the data file nor its range list changes.
TEST_F(MediaProxyTest, AWholeCachedFileIsTakenFromTheCacheOnlyWhileItsFilesAreUnchanged) {
  const std::string cache = StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + "/file/a.mp3");
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::vector<std::string> fetched;  // what the download host is asked for "bytes=0-99" after
  } cases[] = {
      {"none", [] {}, {}},
      {"the cache was cleaned away",
       [&] {
         base::FileUtil::removeItem(cache);
         base::FileUtil::removeItem(cache + ".rangelist");
       },
       {"/file/a.mp3 bytes=0-99"}},
      {"a span is missing again",
       [&] { ASSERT_TRUE(base::FileUtil::writeFile(cache + ".rangelist", "1000000\n0-100")); },
       {"/file/a.mp3 bytes=0-99"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    base::FileUtil::removeItem(cache);
    base::FileUtil::removeItem(cache + ".rangelist");
    ASSERT_EQ(get(url("/file/a.mp3"))->responseData(), clip_);
    ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
    // Read twice from the cache: once found whole by its range list, once from memory.
    for (const char* range : {"bytes=500-599", "bytes=600-699"}) {
      origin_->clear();
      auto r = get(url("/file/a.mp3"), range);
      EXPECT_EQ(r->responseStatusCode(), 206);
      EXPECT_EQ(r->responseData().size(), 100u);
      EXPECT_TRUE(origin_->ranges().empty());
    }
    c.apply();
    origin_->clear();
    auto r = get(url("/file/a.mp3"), "bytes=0-99");
    EXPECT_EQ(r->responseStatusCode(), 206);
    EXPECT_EQ(r->responseData(), clip_.substr(0, 100));
    EXPECT_EQ(origin_->ranges(), c.fetched);
    ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  }
}

// While a response fills a cache file (here: started afresh because the remote file changed
// length), the file is not taken as whole from what was known of it before.
TEST_F(MediaProxyTest, AFileBeingFilledIsNotServedFromWhatWasKnownOfItBefore) {
  const std::string cache = StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + "/file/a.mp3");
  ASSERT_EQ(get(url("/file/a.mp3"))->responseData(), clip_);
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  ASSERT_EQ(get(url("/file/a.mp3"), "bytes=0-99")->responseData(), clip_.substr(0, 100));
  const auto stamp = TabrinProxyServer::CacheFileStamp::of(cache);
  EXPECT_EQ(proxy_->knownWholeLength(cache, stamp), kClipSize);

  const std::string newer = clip_.substr(0, 500000) + "changed";
  ASSERT_TRUE(base::FileUtil::writeFile(originDir_ + "/file/a.mp3", newer));
  auto filling = proxy_->createFileRangeManager(cache);
  EXPECT_EQ(proxy_->knownWholeLength(cache, stamp), 0u);  // in use: asked of the manager
  filling->beginFillWithFileSize(static_cast<std::uint32_t>(newer.size()));
  origin_->clear();
  auto r = get(url("/file/a.mp3"), "bytes=499990-");
  EXPECT_EQ(r->responseStatusCode(), 206);
  EXPECT_EQ(r->responseHeader("Content-Range"), "bytes 499990-500006/500007");
  EXPECT_EQ(r->responseData(), newer.substr(499990));
  EXPECT_EQ(origin_->ranges(), std::vector<std::string>{"/file/a.mp3 bytes=499990-500006"});
  proxy_->destroyFileRangeManager(filling);
  filling.reset();
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  EXPECT_EQ(rangelist("/file/a.mp3"), "500007\n0-499990");
}

// A player that leaves in the middle of a reply from the cache file, on a kept-alive
// connection, leaves nothing behind: the next player is answered in full.
TEST_F(MediaProxyTest, APlayerThatLeavesMidwayThroughACachedReplyLeavesNothingBehind) {
  ASSERT_EQ(get(url("/file/a.mp3"))->responseData(), clip_);
  ASSERT_TRUE(waitFor([&] { return allResponsesGone(); }));
  const auto target = url("/file/a.mp3");
  const std::string request = "GET " + target.substr(target.find("/tabrin_server")) +
                              " HTTP/1.1\r\nHost: localhost\r\n\r\n";
  for (int i = 0; i < 3; ++i) {
    int fd = testsupport::connectTo(proxy_->port());
    ASSERT_GE(fd, 0);
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    const std::string got = testsupport::readUntil(fd, [](const std::string& a) { return a.size() > 1000; });
    ASSERT_GT(got.size(), 1000u);
    EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 200");
    ::close(fd);  // with most of the file still to come
  }
  origin_->clear();
  auto r = get(url("/file/a.mp3"), "bytes=10-");
  EXPECT_EQ(r->responseStatusCode(), 206);
  EXPECT_EQ(r->responseData(), clip_.substr(10));
  EXPECT_TRUE(origin_->ranges().empty());
  EXPECT_TRUE(allResponsesGone());
}

TEST_F(MediaProxyTest, AManagerLetGoNeverWritesOverTheNextOneForItsFile) {
  const std::string cache = StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + "/file/b.mp3");
  auto first = proxy_->createFileRangeManager(cache);
  first->beginFillWithFileSize(100);
  auto stillHeld = first;  // as a response going away holds its manager a moment longer
  proxy_->destroyFileRangeManager(first);
  first.reset();
  auto next = proxy_->createFileRangeManager(cache);
  next->beginFillWithFileSize(50);  // the remote file changed length
  next->fillWithData(std::string(10, 'x'), 0);
  proxy_->destroyFileRangeManager(next);
  next.reset();
  stillHeld.reset();  // the first manager is the last to go
  EXPECT_EQ(base::FileUtil::readFile(cache + ".rangelist").value_or("<missing>"), "50\n10-50");
}

TEST_F(MediaProxyTest, TheLastOwnerMayLetGoOfTheProxyOnAnyThreadWhileAResponseEnds) {
  // The owner lets go while a player is being answered: from the download host's thread while
  // the fetch waits, from the player's thread as the head or the end arrives. The proxy's own
  // threads (a worker in the hook, the fetch thread, a response ending) hold it a moment, so
  // the last reference falls on any of them in turn: none may join itself or abort.
  proxy_.reset();
  std::mutex heldMutex;
  std::shared_ptr<TabrinProxyServer> held;
  auto letGo = [&] {
    std::shared_ptr<TabrinProxyServer> last;
    std::lock_guard<std::mutex> lock(heldMutex);
    last.swap(held);
  };
  std::atomic<int> mode{0};
  origin_->special = [&](const net::LoopbackRequest&) -> std::optional<net::LoopbackResponse> {
    if (mode == 0) letGo();
    return std::nullopt;
  };
  // A short clip: the rounds are about the end of a response, not its length.
  ASSERT_TRUE(base::FileUtil::writeFile(originDir_ + "/file/s.mp3", clip_.substr(0, 64 * 1024)));
  const std::string cache = StreamRemoteFileResponse::cachePathForURL(origin_->baseUrl() + "/file/s.mp3");
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(round);
    mode = round % 3;
    auto proxy = TabrinProxyServer::create(0, 0);
    ASSERT_TRUE(proxy->startServer());
    const std::weak_ptr<TabrinProxyServer> watch = proxy;
    const std::string target = proxy->baseURLString() + "/tabrin_server/file/s.mp3?type=4&name=s.mp3&token=" +
                               proxy->accessToken();
    {
      std::lock_guard<std::mutex> lock(heldMutex);
      held = std::move(proxy);
    }
    std::atomic<bool> ended{false};
    auto r = net::HttpRequest::create(target);
    net::HttpRequest::Callbacks callbacks;
    callbacks.responseStarted = [&](net::HttpRequest&) {
      if (mode == 1) letGo();
    };
    callbacks.finished = [&](net::HttpRequest&) {
      if (mode == 2) letGo();
      ended = true;
    };
    callbacks.failed = [&](net::HttpRequest&) {
      if (mode == 2) letGo();
      ended = true;
    };
    r->setCallbacks(std::move(callbacks));
    client_.start(r);
    ASSERT_TRUE(waitFor([&] { return ended.load(); }));
    letGo();  // when the answer ended before its turn came
    ASSERT_TRUE(waitFor([&] { return watch.expired() && StreamRemoteFileResponse::aliveResponseCount() == 0; }));
    // Fetched afresh each round, so that the download host is asked every time.
    ::unlink(cache.c_str());
    ::unlink((cache + ".rangelist").c_str());
  }
}

// Runs a command; its standard output, or nullopt when it could not run or failed.
std::optional<std::string> run(const std::string& command) {
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = ::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return ::pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

TEST_F(MediaProxyTest, OutsidePlayersReadAProxiedFile) {
  if (!run("command -v ffprobe >/dev/null && command -v ffmpeg >/dev/null && command -v curl >/dev/null"))
    GTEST_SKIP() << "ffmpeg, ffprobe and curl are needed (scripts/install-deps)";
  const std::string song = originDir_ + "/file/song.mp3";
  ASSERT_TRUE(run("ffmpeg -v error -f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame -b:a 64k -y '" + song + "'"));
  const std::string u = url("/file/song.mp3", "type=4&name=song.mp3");
  auto probe = run("ffprobe -v error -show_entries format=format_name,duration -of default=nw=1 '" + u + "'");
  ASSERT_TRUE(probe);
  EXPECT_NE(probe->find("format_name=mp3"), std::string::npos) << *probe;
  EXPECT_NE(probe->find("duration=2."), std::string::npos) << *probe;
  const std::string bytes = base::FileUtil::readFile(song).value_or("");
  auto part = run("curl -sf -r 100-4195 '" + u + "'");
  ASSERT_TRUE(part);
  EXPECT_EQ(*part, bytes.substr(100, 4096));
  auto whole = run("curl -sf '" + u + "'");
  ASSERT_TRUE(whole);
  EXPECT_EQ(*whole, bytes);
}

}  // namespace
}  // namespace media_proxy_test
