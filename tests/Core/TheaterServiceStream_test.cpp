// The app's media player on a channel's live stream from the demo download host: the first
// seconds of each rendition decode to pictures of that rendition's size that are the sample
// photographs (not a test pattern), and the chord reaches the file audio back end's sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Base/FileUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaPlayerItem.h"
#include "Platform/Media/VideoFrame.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/TheaterService.h"

namespace theater_service_stream_test {
namespace {

constexpr double kCap = 60.0;  // real seconds for any one step

struct Colour {
  double r = 0, g = 0, b = 0;
};

// The share of side-by-side pixel pairs that differ a little (a shade of 2 to 60 summed over the
// channels): a photograph is mostly such gradations, a test pattern mostly flat fields
// (equal neighbours) with hard edges between them.
double shadedShare(const media::VideoFrame& frame) {
  int shaded = 0, pairs = 0;
  for (int y = 0; y < frame.height; y += 2) {
    const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.stride;
    for (int x = 0; x + 1 < frame.width; x += 2) {
      const std::uint8_t* a = row + x * 4;
      const int d = std::abs(a[0] - a[4]) + std::abs(a[1] - a[5]) + std::abs(a[2] - a[6]);
      shaded += d >= 2 && d <= 60;
      ++pairs;
    }
  }
  return pairs ? static_cast<double>(shaded) / pairs : 0;
}

Colour meanOf(const media::VideoFrame& frame) {
  Colour sum;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.stride;
    for (int x = 0; x < frame.width; ++x) {
      sum.b += row[x * 4];
      sum.g += row[x * 4 + 1];
      sum.r += row[x * 4 + 2];
    }
  }
  const double n = static_cast<double>(frame.width) * frame.height;
  return {sum.r / n, sum.g / n, sum.b / n};
}

// The mean colour of the middle of a photograph (the stream's window slides over it).
Colour meanOfMiddle(const gfx::Image& photo) {
  Colour sum;
  const int w = photo.pixelWidth(), h = photo.pixelHeight();
  int n = 0;
  for (int y = h / 10; y < h - h / 10; y += 2) {
    for (int x = w / 10; x < w - w / 10; x += 2) {
      const std::uint32_t p = photo.pixelAt(x, y);
      sum.r += (p >> 16) & 0xFF;
      sum.g += (p >> 8) & 0xFF;
      sum.b += p & 0xFF;
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n};
}

class TheaterServiceStreamTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    server_ = std::make_unique<demo::DemoServer>(options);
    ASSERT_TRUE(server_->start());
    ASSERT_GT(server_->theater()->loopSegments(), 1) << "the build makes the streams (ffmpeg)";
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(dir_ + "/sink.pcm");
    media::AudioBackend::setCurrent(backend_);
  }
  void TearDown() override {
    player_.reset();
    item_.reset();
    media::AudioBackend::setCurrent(nullptr);
    server_.reset();
    TemporaryFolderTest::TearDown();
  }
  std::size_t sinkSamples() const {
    return base::FileUtil::readFile(dir_ + "/sink.pcm").value_or("").size() / sizeof(std::int16_t);
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::unique_ptr<demo::DemoServer> server_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::shared_ptr<media::MediaPlayerItem> item_;
  std::shared_ptr<media::MediaPlayer> player_;
};

TEST_F(TheaterServiceStreamTest, EachRenditionPlaysPicturesOfItsSizeWithItsSound) {
  const std::string channel = server_->downloadBase() + "/channels/0c1f6a52-3b1e-4d8a-9f41-9001a7c2e5d1";
  for (const auto& rendition : demo::TheaterService::kRenditions) {
    SCOPED_TRACE(rendition.name);
    const std::size_t heardBefore = sinkSamples();
    auto asset = media::MediaAsset::create(channel + "/" + rendition.name + "/index.m3u8");
    bool loaded = false;
    asset->loadValuesAsynchronously([&] { loaded = true; });
    ASSERT_TRUE(env_.runUntil([&] { return loaded; }, kCap));
    item_ = media::MediaPlayerItem::create(asset);
    player_ = media::MediaPlayer::create(item_);
    ASSERT_TRUE(env_.runUntil([&] { return item_->status() != media::MediaPlayerItem::Status::Unknown; }, kCap));
    ASSERT_EQ(item_->status(), media::MediaPlayerItem::Status::ReadyToPlay);
    player_->play();
    ASSERT_TRUE(env_.runUntil([&] { return player_->currentTime() >= 1.5; }, kCap)) << player_->currentTime();
    const auto frame = player_->currentVideoFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, rendition.width);
    EXPECT_EQ(frame->height, rendition.height);
    // A photograph, not a pattern: the photos' frames have 0.4 to 0.85 of their pairs shaded, a
    // test pattern's under 0.16 (the codec's noise at the smallest size).
    EXPECT_GT(shadedShare(*frame), 0.25);
    // Its colours are one of the loop's photographs (tools/demo-server/CMakeLists.txt names
    // them): 1.5 s into any segment no fade is under way, so one photo fills the picture.
    const Colour seen = meanOf(*frame);
    double nearest = 1e9;
    for (const char* name : {"f2.jpg", "activity_posts/track.jpg", "c1.jpg", "activity_posts/balloons.jpg"}) {
      const auto photo = gfx::Image::fromFile(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                                              "/tools/demo-server/fixtures/files/files/" + name);
      ASSERT_NE(photo, nullptr) << name;
      const Colour shot = meanOfMiddle(*photo);
      nearest = std::min(nearest, std::max({std::abs(seen.r - shot.r), std::abs(seen.g - shot.g),
                                            std::abs(seen.b - shot.b)}));
    }
    EXPECT_LT(nearest, 25) << "the mean colour (" << seen.r << ", " << seen.g << ", " << seen.b
                           << ") is no photograph's";
    // The tone was heard: well over a tenth of the time played.
    EXPECT_GT(sinkSamples() - heardBefore, 44100u / 2) << "sound in the sink";
    player_->pause();
    player_.reset();
    item_.reset();
  }
}

}  // namespace
}  // namespace theater_service_stream_test
