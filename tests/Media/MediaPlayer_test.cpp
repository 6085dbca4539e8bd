// The media player on the demo server's sample media, played from files into the file audio
// back end under virtual time: a song plays through with its ticks and its whole decoded sound,
// a seek restarts the sound where it points, a video gives its picture, and what is not media
// is refused before anything plays. A stream cut into an HLS playlist of segments (made here by
// the ffmpeg program) plays from its playlist, and only a source named as a playlist is read as
// one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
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
#include "Platform/Testing/TaskEnvironment.h"
#include "tests/support/SampleVideoLook.h"

#ifndef TABRIN_DEMO_MEDIA
#define TABRIN_DEMO_MEDIA "tools/demo-server/fixtures/files/files/media"
#endif

namespace media_player_test {
namespace {

std::string sample(const std::string& name) { return std::string(TABRIN_DEMO_MEDIA) + "/" + name; }

// Every sample a bare decoding of the file gives.
std::size_t decodedSamples(const std::string& path) {
  media::MediaDecoder decoder;
  if (decoder.open(path) != media::MediaDecoder::OpenResult::Opened) return 0;
  media::MediaDecoder::Output out;
  std::size_t total = 0;
  for (;;) {
    out.pcm.clear();
    out.frames.clear();
    const auto step = decoder.decodeNext(out);
    total += out.pcm.size();
    if (step != media::MediaDecoder::Step::Decoded) return total;
  }
}

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_ = env_.appRoot() + "/sink.pcm";
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend_);
  }
  void TearDown() override {
    player_.reset();
    media::AudioBackend::setCurrent(nullptr);
  }

  // A player with the loaded asset of `path` as its item; true once the item is ready.
  bool open(const std::string& path) {
    auto asset = media::MediaAsset::create(path);
    bool loaded = false;
    asset->loadValuesAsynchronously([&] { loaded = true; });
    if (!env_.runUntil([&] { return loaded; })) return false;
    item_ = media::MediaPlayerItem::create(asset);
    item_->setDidPlayToEndHandler([this] { ++ends_; });
    player_ = media::MediaPlayer::create(item_);
    player_->setRateHandler([this] { rates_.push_back(player_->rate()); });
    return env_.runUntil([&] { return item_->status() != media::MediaPlayerItem::Status::Unknown; }) &&
           item_->status() == media::MediaPlayerItem::Status::ReadyToPlay;
  }
  std::size_t sinkSamples() const {
    return base::FileUtil::readFile(sink_).value_or("").size() / sizeof(std::int16_t);
  }

  base::test::TaskEnvironment env_;
  std::string sink_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::shared_ptr<media::MediaPlayerItem> item_;
  std::shared_ptr<media::MediaPlayer> player_;
  int ends_ = 0;
  std::vector<float> rates_;
};

TEST_F(MediaPlayerTest, ASongPlaysThroughWithItsTicksAndItsWholeSound) {
  ASSERT_TRUE(open(sample("song.mp3")));
  const double length = item_->duration();
  EXPECT_NEAR(length, 4.0, 0.2);
  std::vector<double> tickClock, tickTime;
  double buffered = 0;
  bool bufferedShrank = false;
  player_->addPeriodicTimeObserver(0.1, [&](double t) {
    tickClock.push_back(base::Clock::monotonic());
    tickTime.push_back(t);
    const auto ranges = item_->loadedTimeRanges();
    const double end = ranges.empty() ? 0 : ranges.back().first + ranges.back().second;
    bufferedShrank = bufferedShrank || end < buffered;
    buffered = end;
  });
  player_->play();
  ASSERT_TRUE(env_.runUntil([&] { return ends_ == 1; }, 60));

  EXPECT_EQ(rates_, (std::vector<float>{1, 0}));  // played, then stopped at the end
  ASSERT_GE(tickClock.size(), 35u);
  for (std::size_t i = 1; i < tickClock.size(); ++i) {
    EXPECT_NEAR(tickClock[i] - tickClock[i - 1], 0.1, 1e-6) << i;
    EXPECT_GE(tickTime[i], tickTime[i - 1]) << i;
  }
  // The position follows the sound heard, which the device clock plays at its rate.
  EXPECT_NEAR(tickTime.back(), length, 0.35);
  EXPECT_FALSE(bufferedShrank);
  EXPECT_NEAR(buffered, length, 0.1);
  // Every decoded sample reached the device, once.
  EXPECT_EQ(sinkSamples(), decodedSamples(sample("song.mp3")));
}

TEST_F(MediaPlayerTest, ASeekRestartsTheSoundWhereItPoints) {
  ASSERT_TRUE(open(sample("song.mp3")));
  player_->play();
  ASSERT_TRUE(env_.runUntil([&] { return player_->currentTime() >= 2.0; }, 60));
  const std::size_t before = sinkSamples();
  player_->seekToTime(1.0);
  EXPECT_DOUBLE_EQ(player_->currentTime(), 1.0);
  ASSERT_TRUE(env_.runUntil([&] { return player_->currentTime() > 1.2; }, 60));
  EXPECT_LT(player_->currentTime(), 1.6);
  ASSERT_TRUE(env_.runUntil([&] { return ends_ == 1; }, 60));
  // After the seek the device got the song from 1.0 s to its end (at 44.1 kHz, one channel).
  const double after = static_cast<double>(sinkSamples() - before) / 44100;
  EXPECT_NEAR(after, item_->duration() - 1.0, 0.1);
}

TEST_F(MediaPlayerTest, AVideoGivesItsPictureOnTheSoundsClock) {
  ASSERT_TRUE(open(sample("video.mp4")));
  int frames = 0;
  player_->addVideoFrameObserver([&] { ++frames; });
  EXPECT_EQ(player_->currentVideoFrame(), nullptr);
  player_->play();
  ASSERT_TRUE(env_.runUntil([&] { return ends_ == 1; }, 60));
  auto frame = player_->currentVideoFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 160);
  EXPECT_EQ(frame->height, 120);
  EXPECT_GE(frames, 30);  // 15 pictures a second for 3 s, most of them shown
  EXPECT_NEAR(frame->time, 3.0, 0.15);
  // The last picture is the sample's last photograph: a picture with detail (no flat colour)
  // whose mean colour is the photograph's, within the codec's loss; opaque.
  const testsupport::FrameLook look = testsupport::lookOf(*frame);
  EXPECT_GT(look.spread, 30) << look;
  EXPECT_TRUE(testsupport::isSampleLastPicture(look)) << look;
  EXPECT_EQ(frame->pixels[60 * frame->stride + 80 * 4 + 3], 0xFF);

  // Paused, a seek shows the picture where it points.
  player_->seekToTime(1.0);
  ASSERT_TRUE(env_.runUntil([&] { return player_->currentVideoFrame()->time < 2.0; }));
  EXPECT_NEAR(player_->currentVideoFrame()->time, 1.0, 0.07);
  EXPECT_EQ(player_->rate(), 0);
}

TEST_F(MediaPlayerTest, WhatIsNotMediaIsRefusedBeforeItPlays) {
  const std::string truncated = env_.appRoot() + "/truncated.mp4";
  const std::string video = base::FileUtil::readFile(sample("video.mp4")).value_or("");
  ASSERT_TRUE(base::FileUtil::writeFile(truncated, video.substr(0, 200)));
  struct Case {
    std::string path;
    media::MediaAsset::KeyStatus tracks;
    bool playable;
  };
  const Case cases[] = {
      {sample("not_a_song.mp3"), media::MediaAsset::KeyStatus::Loaded, false},   // text
      {sample("../c1.jpg"), media::MediaAsset::KeyStatus::Loaded, false},        // a picture
      {truncated, media::MediaAsset::KeyStatus::Loaded, false},                  // cut short
      {env_.appRoot() + "/missing.mp3", media::MediaAsset::KeyStatus::Failed, false},
      // A path is a file's, never a protocol of the library's own.
      {"concat:" + sample("song.mp3") + "|" + sample("song.mp3"), media::MediaAsset::KeyStatus::Failed, false},
      {sample("voice1.amr"), media::MediaAsset::KeyStatus::Loaded, true},
  };
  for (const auto& c : cases) {
    auto asset = media::MediaAsset::create(c.path);
    bool loaded = false;
    asset->loadValuesAsynchronously([&] { loaded = true; });
    ASSERT_TRUE(env_.runUntil([&] { return loaded; })) << c.path;
    media::MediaError error;
    EXPECT_EQ(asset->statusOfValue("tracks", &error), c.tracks) << c.path;
    EXPECT_EQ(asset->isPlayable(), c.playable) << c.path;
    if (c.tracks == media::MediaAsset::KeyStatus::Failed) {
      EXPECT_EQ(error.code, media::MediaError::kUnknown);
    }
  }
}

// Cuts `seconds` of a test pattern with a tone (width x height) into one-second segments of an
// HLS playlist "index.m3u8" in `dir`; false when the ffmpeg program is missing or fails.
bool makePlaylist(const std::string& dir, int width, int height, int seconds) {
  base::FileUtil::createDirectory(dir);
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=" +
                              std::to_string(width) + "x" + std::to_string(height) +
                              ":rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 -t " +
                              std::to_string(seconds) +
                              " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p -c:a aac -ac 1 -f hls"
                              " -hls_time 1 -hls_list_size 0 -hls_segment_filename '" +
                              dir + "/seg%d.ts' '" + dir + "/index.m3u8'";
  return std::system(command.c_str()) == 0 && base::FileUtil::exists(dir + "/index.m3u8");
}

TEST_F(MediaPlayerTest, AnHlsPlaylistPlaysItsSegmentsAndOnlyAPlaylistIsReadAsOne) {
  const std::string dir = env_.appRoot() + "/live";
  ASSERT_TRUE(makePlaylist(dir, 160, 90, 3));
  ASSERT_TRUE(open(dir + "/index.m3u8"));
  int frames = 0;
  player_->addVideoFrameObserver([&] { ++frames; });
  player_->play();
  ASSERT_TRUE(env_.runUntil([&] { return ends_ == 1; }, 60));
  auto frame = player_->currentVideoFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 160);
  EXPECT_EQ(frame->height, 90);
  EXPECT_GE(frames, 25) << "pictures of every segment";
  // The segments' timestamps start past 0 (as a broadcast's do); the timeline starts at the first.
  EXPECT_NEAR(frame->time, 2.9, 0.15);
  // The tone of all three segments reached the device.
  EXPECT_NEAR(static_cast<double>(sinkSamples()) / 22050, 3.0, 0.3);

  // The same playlist under another name is a text, not media.
  const std::string renamed = dir + "/index.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(renamed, base::FileUtil::readFile(dir + "/index.m3u8").value_or("")));
  auto asset = media::MediaAsset::create(renamed);
  bool loaded = false;
  asset->loadValuesAsynchronously([&] { loaded = true; });
  ASSERT_TRUE(env_.runUntil([&] { return loaded; }));
  EXPECT_FALSE(asset->isPlayable());
}

}  // namespace
}  // namespace media_player_test
