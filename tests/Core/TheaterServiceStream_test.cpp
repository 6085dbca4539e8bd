// The app's media player on a channel's live stream from the demo download host: the first
// seconds of each rendition decode to pictures of that rendition's size, and the tone reaches
// the file audio back end's sink.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/FileUtil.h"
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
    // The tone was heard: well over a tenth of the time played.
    EXPECT_GT(sinkSamples() - heardBefore, 44100u / 2) << "sound in the sink";
    player_->pause();
    player_.reset();
    item_.reset();
  }
}

}  // namespace
}  // namespace theater_service_stream_test
