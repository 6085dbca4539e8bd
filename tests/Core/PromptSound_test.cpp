// Prompt sounds: repetitions with their gap, the stop that lets a scheduled play sound once
// more, the vibration, a silent player, and a file sound made again after a full stop.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/SystemSound.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/VXPromptPlayer.h"

namespace prompt_sound_test {
namespace {

// A WAVE file of `seconds` of a 16-bit mono tone at 8 kHz.
std::string wave(double seconds) {
  const auto n = static_cast<std::uint32_t>(seconds * 8000);
  auto le = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
    return s;
  };
  std::string data;
  for (std::uint32_t i = 0; i < n; ++i) data += le(std::uint16_t(i * 700), 2);
  return "RIFF" + le(36 + n * 2, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
         le(16000, 4) + le(2, 2) + le(16, 2) + "LIST" + le(3, 4) + "abc" + std::string(1, '\0') +
         "data" + le(n * 2, 4) + data;
}

class PromptSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_shared<media::FileAudioBackend>();
    sink_ = base::AppFolders::tmp() + "/played.pcm";
    backend_->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend_);
    ring_ = base::AppFolders::tmp() + "/ringing.wav";
    base::FileUtil::writeFile(ring_, wave(0.25));
  }
  void TearDown() override { media::AudioBackend::setCurrent(nullptr); }

  // Plays that reached the device, by the samples in the sink (2000 per play).
  std::size_t plays() const { return base::FileUtil::fileSize(sink_).value_or(0) / 2 / 2000; }

  base::test::TaskEnvironment env_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string sink_, ring_;
};

TEST_F(PromptSoundTest, RepeatCountsAndGaps) {
  struct Case {
    int repeatCount;
    std::size_t plays;  // within 5 s, 0.25 s per play and a 0.75 s gap
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{-1, 0}, Case{0, 5}}) {
    SCOPED_TRACE(c.repeatCount);
    base::FileUtil::removeItem(sink_);
    auto player = VXPromptPlayer::initWithURL(ring_);
    player->setRepeatCount(c.repeatCount);
    player->setRepeatGapInterval(0.75);
    player->start();
    env_.fastForwardBy(4.9);
    EXPECT_EQ(plays(), c.plays);
    EXPECT_EQ(player->counter(), int(c.plays));
    EXPECT_TRUE(player->isPlaying());  // until stop, even after the last repetition
    player->stopImmediately(true);
    EXPECT_FALSE(player->isPlaying());
  }
}

TEST_F(PromptSoundTest, AStopInTheGapLetsTheScheduledPlaySoundOnceMore) {
  auto player = VXPromptPlayer::initWithURL(ring_);
  player->setRepeatCount(0);
  player->setRepeatGapInterval(1.0);
  player->start();
  env_.fastForwardBy(0.5);  // the first play is over, the second is scheduled at 1.25 s
  EXPECT_EQ(plays(), 1u);
  player->stop();
  env_.fastForwardBy(10);
  EXPECT_EQ(plays(), 2u);
  EXPECT_EQ(player->counter(), 2);
  EXPECT_EQ(media::SystemSound::activePlays(), 0);
}

TEST_F(PromptSoundTest, FullStopUnregistersAndAFileSoundIsMadeAgain) {
  auto player = VXPromptPlayer::initWithURL(ring_);
  player->start();
  const auto first = player->soundID();
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(player->isRegistered());
  player->stopImmediately(true);
  EXPECT_FALSE(player->isRegistered());
  EXPECT_EQ(player->soundID(), 0u);
  player->start();
  EXPECT_NE(player->soundID(), 0u);
  env_.fastForwardBy(2);
  EXPECT_EQ(plays(), 2u);
}

TEST_F(PromptSoundTest, VibrationKeepsItsRhythmAndSilentPlayersStaySilent) {
  auto vibrate = VXPromptPlayer::vibratePromptPlayer();
  vibrate->setRepeatCount(3);
  vibrate->setRepeatGapInterval(0.1);
  vibrate->start();
  env_.fastForwardBy(10);
  EXPECT_EQ(vibrate->counter(), 3);
  EXPECT_EQ(plays(), 0u);

  // Neither a sound nor a file: never registered, one play of nothing, no repetition.
  auto none = VXPromptPlayer::initWithURL("");
  none->setRepeatCount(0);
  none->start();
  // A file that is no sound: registered with no sound, nothing plays or repeats.
  base::FileUtil::writeFile(base::AppFolders::tmp() + "/bad.wav", std::string("RIFF\x08\0\0\0WAVEjunk", 16));
  auto bad = VXPromptPlayer::initWithURL(base::AppFolders::tmp() + "/bad.wav");
  bad->setRepeatCount(0);
  bad->start();
  env_.fastForwardBy(5);
  EXPECT_FALSE(none->isRegistered());
  EXPECT_TRUE(bad->isRegistered());
  EXPECT_EQ(bad->soundID(), 0u);
  EXPECT_EQ(none->counter(), 1);
  EXPECT_EQ(bad->counter(), 1);
  EXPECT_EQ(plays(), 0u);
}

TEST_F(PromptSoundTest, ADestroyedPlayerGetsNoCompletion) {
  auto player = VXPromptPlayer::initWithURL(ring_);
  player->setRepeatCount(0);
  player->start();
  player.reset();
  env_.fastForwardBy(3);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(media::SystemSound::activePlays(), 0);
}

}  // namespace
}  // namespace prompt_sound_test
