// Animated emoji pictures loaded once from the download host and shared by every requester.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Toolkit/DynaEmojiCache.h"
#include "tests/support/FilesDemoServer.h"
#include "tools/demo-server/DemoServer.h"

namespace dyna_emoji_cache_test {
namespace {

using demo::DemoReply;
using demo::DemoServer;

// Logs each answer as one string of outcome, subpath and the caller's info, such as "loaded
// emo/smile.png first", so a test can compare all three and their order at once. A failure leaves
// last as it was.
class Requester : public DynaEmojiCacheDelegate {
 public:
  void didLoadEmoji(DynaEmojiCache&, const std::shared_ptr<gfx::Image>& emoji, const std::string& subpath,
                    const base::Value& info) override {
    events.push_back("loaded " + subpath + " " + info.stringValue());
    last = emoji;
  }
  void failedLodingEmojiForSubpath(DynaEmojiCache&, const std::string& subpath, const base::Value& info) override {
    events.push_back("failed " + subpath + " " + info.stringValue());
  }
  std::vector<std::string> events;
  std::shared_ptr<gfx::Image> last;
};

class DynaEmojiCacheTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so the server and its files are shared by the tests. The directory
  // has to exist before the pictures are written into it.
  static void SetUpTestSuite() {
    server_ = testsupport::startFilesDemoServer(serverDir_);
    ASSERT_TRUE(server_);
    base::FileUtil::createDirectory(serverDir_ + "/files/emo");
    gfx::ImageContext picture(gfx::Size(4, 4), true, 1.0);
    // The picture is encoded here rather than shipped as a file, so its 4 by 4 size is known and
    // can be checked after a download.
    const base::Bytes png = picture.image()->pngData();
    ASSERT_TRUE(base::FileUtil::writeFile(serverDir_ + "/files/emo/smile.png", std::string(png.begin(), png.end())));
    ASSERT_TRUE(base::FileUtil::writeFile(serverDir_ + "/files/emo/broken.png", "not a picture"));
    // A slow answer keeps a download in flight while a test cancels.
    server_->addRoute(
        DemoServer::Host::Download, "GET", "/slow/{name}",
        [](const demo::RecordedRequest&, const DemoServer::Params&) {
          // Reads smile.png when the request arrives, so whatever {name} is, the reply is that
          // same picture.
          DemoReply reply = DemoReply::text(200, std::string(picturePng()));
          reply.contentType = "image/png";
          reply.delaySeconds = 0.3;
          return reply;
        },
        false);
  }
  static std::string picturePng() {
    return *base::FileUtil::readFile(serverDir_ + "/files/emo/smile.png");
  }
  static void TearDownTestSuite() { testsupport::stopFilesDemoServer(server_, serverDir_); }
  void SetUp() override {
    ASSERT_TRUE(server_);
    server_->clearRequests();
    // A fresh cache for each test, so a picture loaded by an earlier one cannot answer here; the
    // cleared request log likewise makes counts start from zero.
    cache_ = std::make_shared<DynaEmojiCache>(*downloader_, server_->downloadBase());
  }
  std::size_t requestsFor(const std::string& path) {
    std::size_t n = 0;
    // The comparison adds 1 for an exact path match and 0 otherwise.
    for (const auto& r : server_->requests()) n += r.path == path;
    return n;
  }

  static inline std::string serverDir_;
  static inline DemoServer* server_ = nullptr;
  base::test::TaskEnvironment env_;
  net::HttpClient client_;
  // Built from client_, which must therefore stay declared above it. Members are destroyed in
  // reverse order, so cache_ goes first, then the downloader, then the client and the task
  // environment.
  std::unique_ptr<net::ImageDownloader> downloader_ =
      std::make_unique<net::ImageDownloader>(std::make_shared<net::ImageCache>(), client_);
  std::shared_ptr<DynaEmojiCache> cache_;
};

TEST_F(DynaEmojiCacheTest, LoadsOnceAndAnswersLaterRequestsAtOnce) {
  auto a = std::make_shared<Requester>();
  cache_->loadEmoji("emo/smile.png", a, base::Value("first"));
  EXPECT_TRUE(a->events.empty()) << "answered later, not inside the call";
  ASSERT_TRUE(env_.runUntil([&] { return !a->events.empty(); }, 20.0));
  EXPECT_EQ(a->events, (std::vector<std::string>{"loaded emo/smile.png first"}));
  ASSERT_TRUE(a->last);
  EXPECT_EQ(a->last->size(), gfx::Size(4, 4));
  // Compares pointers: the cache must hold the very object the requester was given, not an equal
  // copy.
  EXPECT_EQ(cache_->emojiWithSubpath("emo/smile.png"), a->last);

  auto b = std::make_shared<Requester>();
  cache_->loadEmoji("emo/smile.png", b, base::Value("second"));
  // The loop has not run since the call, so the answer must have come from inside loadEmoji.
  EXPECT_EQ(b->events, (std::vector<std::string>{"loaded emo/smile.png second"})) << "at once";
  // Still one request after two loads, so the second was served from memory.
  EXPECT_EQ(requestsFor("/emo/smile.png"), 1u);
  EXPECT_EQ(cache_->pendingCount(), 0u);
}

TEST_F(DynaEmojiCacheTest, FailuresGoToTheirRequesterAndAreTriedAgain) {
  auto a = std::make_shared<Requester>();
  cache_->loadEmoji("emo/missing.png", a, base::Value("x"));
  // Two ways to fail: the first path has no file written for it, while this one has a file whose
  // bytes do not decode as a picture.
  cache_->loadEmoji("emo/broken.png", a, base::Value("y"));
  ASSERT_TRUE(env_.runUntil([&] { return a->events.size() == 2; }, 20.0));
  // The two downloads may end in either order, so each event is searched for instead of comparing
  // the whole list.
  EXPECT_NE(std::find(a->events.begin(), a->events.end(), "failed emo/missing.png x"), a->events.end());
  EXPECT_NE(std::find(a->events.begin(), a->events.end(), "failed emo/broken.png y"), a->events.end());
  EXPECT_EQ(cache_->emojiWithSubpath("emo/broken.png"), nullptr) << "nothing stored";
  cache_->loadEmoji("emo/broken.png", a, base::Value("z"));
  EXPECT_EQ(cache_->pendingCount(), 1u) << "a failed path is asked for again";
  // Waits for the third answer so the retry ends before the fixture is torn down.
  ASSERT_TRUE(env_.runUntil([&] { return a->events.size() == 3; }, 20.0));
}

TEST_F(DynaEmojiCacheTest, CancellingOneRequesterKeepsTheDownloadForTheOther) {
  auto a = std::make_shared<Requester>();
  auto b = std::make_shared<Requester>();
  cache_->loadEmoji("slow/one.png", a, base::Value("a"));
  cache_->loadEmoji("slow/one.png", b, base::Value("b"));
  // Nothing runs the loop between the two loads and this call, so neither requester has been
  // answered yet.
  cache_->cancelLoadEmoji("slow/one.png", a);
  EXPECT_EQ(cache_->pendingCount(), 1u);
  ASSERT_TRUE(env_.runUntil([&] { return !b->events.empty(); }, 20.0));
  // Drains what is left in the loop, so a stray answer to a would be recorded before the checks
  // below.
  env_.runUntilIdle();
  EXPECT_EQ(b->events, (std::vector<std::string>{"loaded slow/one.png b"}));
  EXPECT_TRUE(a->events.empty()) << "a cancelled requester hears nothing";

  cache_->cancelLoadEmoji("slow/one.png", b);  // after its answer: nothing happens
  EXPECT_EQ(b->events.size(), 1u);
}

}  // namespace
}  // namespace dyna_emoji_cache_test
