// The AV player wrapper on the demo server's sample media, streamed through the local media
// proxy into the file audio back end under virtual time: the reports of a song from preparation
// to its end, the order of reports when preparations overlap or are stopped, scrubbing, and a
// file that is not audio.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaDecoder.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerItem.h"
#include "Platform/Media/VideoFrame.h"
#include "Platform/Net/Url.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "UI/Common/VXAVPlayer.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/support/SampleVideoLook.h"

namespace vxav_player_test {
namespace {

// Writes down every report as a word, with what the tick reports carry.
class Recorder : public VXAVPlayerDelegate {
 public:
  using VXAVPlayerDelegate::hasPlayed;
  void hasPlayed(VXAVPlayer&, double played, double buffered) override {
    ticks.push_back(played);
    tickClock.push_back(base::Clock::monotonic());
    buffers.push_back(buffered);
  }
  void willPrepareToPlayWithAVPlayer(VXAVPlayer&) override { events.push_back("will"); }
  void failedToPrepareAssetWithError(VXAVPlayer&, const media::MediaError& e) override {
    events.push_back("failed");
    error = e;
  }
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& p) override {
    events.push_back("prepared");
    if (playWhenPrepared) p.play();
  }
  void didPlayUnexpectedlyWithAVplayer(VXAVPlayer&) override { events.push_back("unexpected"); }
  void didChangePlayerItemWithAVplayer(VXAVPlayer&) override { events.push_back("item"); }
  void didSwitchPlayOrPauseWithAVplayer(VXAVPlayer& p) override {
    events.push_back(p.isPlaying() ? "playing" : "paused");
  }
  void didFinishPlaying(VXAVPlayer&) override { events.push_back("finished"); }

  int count(const std::string& word) const {
    int n = 0;
    for (const auto& e : events) n += e == word;
    return n;
  }
  std::string joined() const {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
    return s;
  }

  bool playWhenPrepared = false;
  std::vector<std::string> events;
  std::vector<double> ticks, tickClock, buffers;
  media::MediaError error;
};

class VXAVPlayerTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(core_.startServer());
    core_.useServer();
    proxy_ = TabrinProxyServer::create(0, 0);
    ASSERT_TRUE(proxy_->startServer());
    sink_ = core_.task().appRoot() + "/sink.pcm";
    auto backend = std::make_shared<media::FileAudioBackend>();
    backend->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend);
    player_ = base::make<VXAVPlayer>();
    recorder_ = std::make_shared<Recorder>();
    player_->setDelegate(recorder_);
  }
  void TearDown() override {
    player_.reset();
    media::AudioBackend::setCurrent(nullptr);
    proxy_.reset();
  }

  // The proxy's URL of a sample on the download host, a new object each time.
  std::shared_ptr<const net::Url> url(const std::string& name, int type = 4) const {
    const std::string text = proxy_->baseURLString() + "/tabrin_server/files/media/" + name +
                             "?type=" + std::to_string(type) + "&name=" + name +
                             "&token=" + proxy_->accessToken();
    return std::make_shared<const net::Url>(*net::Url::parse(text));
  }
  bool runUntil(const std::function<bool()>& done) { return core_.task().runUntil(done, 60); }
  std::size_t sinkSamples() const {
    return base::FileUtil::readFile(sink_).value_or("").size() / sizeof(std::int16_t);
  }

  coretest::CoreTestEnvironment core_;
  std::shared_ptr<TabrinProxyServer> proxy_;
  std::string sink_;
  std::shared_ptr<VXAVPlayer> player_;
  std::shared_ptr<Recorder> recorder_;
};

TEST_F(VXAVPlayerTest, ASongThroughTheProxyReportsPreparationTicksAndItsEnd) {
  recorder_->playWhenPrepared = true;
  player_->setURL(url("song.mp3"));
  EXPECT_TRUE(player_->isPreparing());
  EXPECT_EQ(player_->duration(), 0);
  EXPECT_EQ(player_->current(), 0);
  ASSERT_TRUE(runUntil([&] { return recorder_->count("finished") == 1; }));
  EXPECT_FALSE(player_->isPreparing());

  // The first preparation makes the player: its item and rate are reported at once, the
  // readiness later; play reports itself and the rate change; the end drops the rate.
  EXPECT_EQ(recorder_->joined().substr(0, 69),
            "will unexpected item paused prepared playing playing finished paused");
  ASSERT_GE(recorder_->ticks.size(), 35u);
  for (std::size_t i = 1; i < recorder_->ticks.size(); ++i) {
    EXPECT_NEAR(recorder_->tickClock[i] - recorder_->tickClock[i - 1], 0.1, 1e-6) << i;
    EXPECT_GE(recorder_->buffers[i], recorder_->buffers[i - 1]) << i;
  }
  EXPECT_NEAR(player_->duration(), 4.0, 0.2);
  EXPECT_NEAR(recorder_->buffers.back(), player_->duration(), 0.1);
  EXPECT_NEAR(recorder_->ticks.back(), player_->duration(), 0.35);

  // The sink holds the song's whole decoded sound.
  media::MediaDecoder bare;
  ASSERT_EQ(bare.open(TABRIN_DEMO_FILES "/files/media/song.mp3"), media::MediaDecoder::OpenResult::Opened);
  std::size_t samples = 0;
  for (media::MediaDecoder::Output out;; out.pcm.clear()) {
    const auto step = bare.decodeNext(out);
    samples += out.pcm.size();
    if (step != media::MediaDecoder::Step::Decoded) break;
  }
  EXPECT_EQ(sinkSamples(), samples);

  // After the end, play starts from the beginning.
  recorder_->ticks.clear();
  player_->play();
  ASSERT_TRUE(runUntil([&] { return !recorder_->ticks.empty(); }));
  EXPECT_LT(recorder_->ticks.front(), 0.5);
  player_->pause();
}

TEST_F(VXAVPlayerTest, OverlappingAndStoppedPreparationsReportInOrder) {
  struct Case {
    const char* name;
    std::function<void(VXAVPlayerTest&)> act;
    const char* reports;  // after everything settled; "...": what follows may vary
  };
  const Case cases[] = {
      {"stop during preparation",
       [](VXAVPlayerTest& t) {
         t.player_->setURL(t.url("song.mp3"));
         t.player_->stop();
       },
       "paused will failed"},
      {"two quick setURL: both completions prepare the newest asset",
       [](VXAVPlayerTest& t) {
         t.player_->setURL(t.url("song.mp3"));
         t.player_->setURL(t.url("voice1.amr", 6));
       },
       "will unexpected item paused ..."},
      {"the URL object held already: nothing",
       [](VXAVPlayerTest& t) {
         auto u = t.url("song.mp3");
         t.player_->setURL(u);
         t.player_->setURL(u);
       },
       "will unexpected item paused prepared"},
      {"not audio",
       [](VXAVPlayerTest& t) { t.player_->setURL(t.url("not_a_song.mp3")); },
       "will failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    player_ = base::make<VXAVPlayer>();
    recorder_ = std::make_shared<Recorder>();
    player_->setDelegate(recorder_);
    c.act(*this);
    core_.task().runUntilIdle();
    ASSERT_TRUE(runUntil([&] { return !player_->isPreparing() && recorder_->events.size() >= 2; }));
    core_.task().runUntilIdle();
    const std::string reports = c.reports;
    if (reports.size() > 3 && reports.substr(reports.size() - 3) == "...") {
      // Two preparations of the newest asset; the player ends with its item, ready.
      EXPECT_EQ(recorder_->joined().substr(0, reports.size() - 3), reports.substr(0, reports.size() - 3));
      EXPECT_EQ(recorder_->count("will"), 2);
      EXPECT_EQ(recorder_->events.back(), "prepared");
      EXPECT_NE(player_->asset()->url().find("voice1.amr"), std::string::npos);
      EXPECT_EQ(player_->player()->currentItem(), player_->mPlayerItem());
      EXPECT_EQ(player_->mPlayerItem()->asset(), player_->asset());
    } else {
      EXPECT_EQ(recorder_->joined(), reports);
    }
    if (recorder_->count("failed")) {
      EXPECT_EQ(recorder_->error.domain, VXAVPlayer::kNotPlayableDomain);
      EXPECT_EQ(recorder_->error.localizedDescription, "Item cannot be played");
      EXPECT_EQ(recorder_->error.localizedFailureReason,
                "The assets tracks were loaded, but could not be made playable.");
    }
  }
}

TEST_F(VXAVPlayerTest, ScrubbingSeeksInsideTheBufferedPartAndWaitsWhileNotReady) {
  recorder_->playWhenPrepared = true;
  player_->setURL(url("song.mp3"));
  ASSERT_TRUE(runUntil([&] { return player_->current() >= 2.0; }));
  ASSERT_GE(player_->bufferedTime(), 2.0);
  player_->prepareChangingProgress();
  EXPECT_TRUE(player_->isPlaying());  // the saved rate is pending
  const std::size_t ticks = recorder_->ticks.size();
  core_.task().fastForwardBy(0.5);
  EXPECT_EQ(recorder_->ticks.size(), ticks);  // no ticks while scrubbing
  player_->changeProgress(1.0f);
  EXPECT_DOUBLE_EQ(player_->current(), 1.0);
  player_->changeProgress(99.0f);  // beyond the end: the end
  EXPECT_NEAR(player_->current(), player_->duration(), 1e-6);
  player_->changeProgress(1.5f);
  player_->commitChangingProgress();
  ASSERT_TRUE(runUntil([&] { return recorder_->ticks.size() > ticks; }));
  EXPECT_NEAR(recorder_->ticks[ticks], 1.6, 0.15);
  EXPECT_TRUE(player_->isPlaying());

  // Commit while the new item is not ready: nothing changes, the saved rate stays pending.
  player_->prepareChangingProgress();
  player_->setURL(url("voice2.amr", 6));
  ASSERT_TRUE(runUntil([&] { return recorder_->count("will") == 2; }));
  ASSERT_NE(player_->mPlayerItem()->status(), media::MediaPlayerItem::Status::ReadyToPlay);
  player_->commitChangingProgress();
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_EQ(player_->player()->rate(), 0);
  player_->stop();
}

TEST_F(VXAVPlayerTest, AVideoThroughTheProxyGivesItsPicture) {
  recorder_->playWhenPrepared = true;
  player_->setURL(url("video.mp4", 5));
  ASSERT_TRUE(runUntil([&] {
    return recorder_->count("failed") || (player_->player() && player_->player()->currentVideoFrame());
  })) << recorder_->joined();
  ASSERT_EQ(recorder_->count("failed"), 0) << recorder_->error.localizedFailureReason;
  auto frame = player_->player()->currentVideoFrame();
  EXPECT_EQ(frame->width, 160);
  // A picture of the sample's photographs, not a flat colour.
  EXPECT_GT(testsupport::lookOf(*frame).spread, 12) << testsupport::lookOf(*frame);
  player_->stop();
}

}  // namespace
}  // namespace vxav_player_test
