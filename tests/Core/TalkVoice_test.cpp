// Push-to-talk voice on the receiving side: the call's own Opus encoder and decoder, the output
// queue's buffer sizes, a tone encoded, fed in packet by packet and played into the file back
// end's sink on the mock clock, sound held across packets at a rate whose buffers are not one
// frame, packets that are dropped or add nothing, and a stop racing the receiving thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "UI/Push2Talk/Models/AudioStreamPlayer.h"
#include "UI/Push2Talk/Models/OpusCodec.h"
#include "UI/Push2Talk/Models/TalkRecver.h"

namespace talk_voice_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<std::int16_t> tone(double hz, int rate, int samples) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i)
    pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(2 * kPi * hz * i / rate));
  return pcm;
}

// One Opus packet per 60-ms frame of `pcm`, from a fresh encoder at `rate`.
std::vector<std::vector<std::uint8_t>> encodeFrames(const std::vector<std::int16_t>& pcm, int rate) {
  OpusVoiceEncoder encoder;
  EXPECT_EQ(encoder.open(rate, 1), 0);
  const int frame = rate * 60 / 1000;
  std::vector<std::vector<std::uint8_t>> packets;
  for (std::size_t at = 0; at + std::size_t(frame) <= pcm.size(); at += std::size_t(frame)) {
    std::vector<std::uint8_t> out(OpusVoiceEncoder::kMaxPacketBytes);
    const int n = encoder.encode(pcm.data() + at, frame, out.data(), out.size());
    EXPECT_GT(n, 0);
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    packets.push_back(out);
  }
  return packets;
}

std::vector<std::int16_t> readPcm(const std::string& path) {
  const std::string bytes = base::FileUtil::readFile(path).value_or("");
  std::vector<std::int16_t> pcm(bytes.size() / 2);
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
  return pcm;
}

std::size_t sinkSamples(const std::string& path) {
  return base::FileUtil::readFile(path).value_or("").size() / 2;
}

// Goertzel power of `hz` in pcm[first, last), normalised by the length.
double power(const std::vector<std::int16_t>& pcm, std::size_t first, std::size_t last, double hz, int rate) {
  const double k = 2 * std::cos(2 * kPi * hz / rate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = first; i < last; ++i) {
    const double s0 = pcm[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(last - first);
}

class TalkVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_shared<media::FileAudioBackend>();
    sink_ = base::AppFolders::tmp() + "/voice.pcm";
    backend_->setPlaybackSink(sink_);
  }

  base::test::TaskEnvironment env_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string sink_;
};

TEST(TalkOpusCodec, EachSideOpensOnceAndDoesNothingWhileClosed) {
  const auto pcm = tone(1000, 24000, 1440);
  std::vector<std::uint8_t> packet(OpusVoiceEncoder::kMaxPacketBytes + 1, 0xA5);
  std::vector<std::int16_t> out(1440);

  OpusVoiceEncoder encoder;
  EXPECT_EQ(encoder.encode(pcm.data(), 1440, packet.data(), packet.size()), 0);
  EXPECT_EQ(encoder.open(24000, 1), 0);
  EXPECT_EQ(encoder.open(8000, 1), 0);  // the first rate stays
  EXPECT_EQ(encoder.sampleRate(), 24000);
  // The output limit is the caller's buffer when it is smaller than a packet may be.
  EXPECT_LE(encoder.encode(pcm.data(), 1440, packet.data(), 4), 4);
  EXPECT_EQ(packet[4], 0xA5);
  const int n = encoder.encode(pcm.data(), 1440, packet.data(), packet.size());
  ASSERT_GT(n, 0);
  EXPECT_LE(n, int(OpusVoiceEncoder::kMaxPacketBytes));

  OpusVoiceDecoder decoder;
  EXPECT_EQ(decoder.decode(packet.data(), n, out.data(), 1440), 0);
  EXPECT_EQ(decoder.open(24000, 1), 0);
  EXPECT_EQ(decoder.decode(packet.data(), n, out.data(), 1440), 1440);
  decoder.close();
  decoder.close();
  EXPECT_EQ(decoder.decode(packet.data(), n, out.data(), 1440), 0);
  EXPECT_EQ(decoder.open(24000, 1), 0);
  EXPECT_EQ(decoder.decode(packet.data(), n, out.data(), 1440), 1440);
  EXPECT_NE(OpusVoiceDecoder().open(44100, 1), 0);  // not an Opus rate
}

TEST(TalkVoiceBuffers, SixtyMillisecondsWithinTheQueueBoundsAndRoomForTwoFrames) {
  struct PlayerCase {
    unsigned rate, channels;
    std::uint32_t bytes;
  };
  for (const PlayerCase& c : std::vector<PlayerCase>{
           {8000, 1, 2048}, {16000, 1, 2048}, {24000, 1, 2880}, {48000, 1, 5760}, {48000, 2, 8192}}) {
    SCOPED_TRACE(std::to_string(c.rate) + "x" + std::to_string(c.channels));
    AudioStreamPlayer player(nullptr);
    player.setupSampleRate(c.rate, c.channels);
    EXPECT_EQ(player.queueBufferByteSize(), c.bytes);
  }
  EXPECT_EQ(AudioStreamPlayer(nullptr).queueBufferByteSize(), 2048u);  // the default 8000 Hz mono

  struct RecverCase {
    std::int32_t rate, frame, play, pkg;
  };
  for (const RecverCase& c : std::vector<RecverCase>{
           {24000, 1440, 1440, 4320}, {8000, 480, 1024, 1984}, {16000, 960, 1024, 2944}, {48000, 2880, 2880, 8640}}) {
    SCOPED_TRACE(c.rate);
    TalkRecver recver(c.rate, nullptr);
    EXPECT_EQ(recver.frameSize(), c.frame);
    EXPECT_EQ(recver.playBufferSize(), c.play);
    EXPECT_EQ(recver.pkgBufferSize(), c.pkg);
    EXPECT_EQ(recver.pkgBufferEnd(), 0);
  }
}

TEST_F(TalkVoiceTest, AToneArrivesAsOneFrameBufferPerPacketWithItsFrequencyKept) {
  constexpr int kFrames = 12;
  const auto packets = encodeFrames(tone(1000, 24000, 1440 * kFrames), 24000);
  ASSERT_EQ(packets.size(), std::size_t(kFrames));

  TalkRecver recver(24000, backend_);
  recver.start();
  ASSERT_TRUE(recver.player().isPlaying());
  EXPECT_TRUE(recver.listening());
  for (int i = 0; i < kFrames; ++i) {
    recver.receiveVoicePacket(packets[std::size_t(i)].data(), std::int32_t(packets[std::size_t(i)].size()));
    ASSERT_EQ(sinkSamples(sink_), std::size_t(1440 * (i + 1))) << "packet " << i;
    ASSERT_EQ(recver.pkgBufferEnd(), 0);
    env_.fastForwardBy(0.06);
  }
  recver.stop();
  EXPECT_FALSE(recver.player().isPlaying());

  // Past the codec's start-up, the sound is the tone: its zero crossings and its energy.
  const auto played = readPcm(sink_);
  const std::size_t first = 1440 * 2, last = played.size();
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += (played[i - 1] < 0) != (played[i] < 0);
  const double hz = crossings / 2.0 / (double(last - first) / 24000);
  EXPECT_NEAR(hz, 1000, 20);
  const double at = power(played, first, last, 1000, 24000);
  EXPECT_GT(at, 50 * power(played, first, last, 600, 24000));
  EXPECT_GT(at, 50 * power(played, first, last, 1500, 24000));
}

TEST_F(TalkVoiceTest, SoundShorterThanABufferWaitsForTheNextPacket) {
  // At 8000 Hz a packet is 480 samples and a play buffer 1024.
  const auto packets = encodeFrames(tone(440, 8000, 480 * 5), 8000);
  ASSERT_EQ(packets.size(), 5u);
  TalkRecver recver(8000, backend_);
  recver.start();
  struct Step {
    std::int32_t held;
    std::size_t played;
  };
  const std::vector<Step> steps = {{480, 0}, {960, 0}, {416, 1024}, {896, 1024}, {352, 2048}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    recver.receiveVoicePacket(packets[i].data(), std::int32_t(packets[i].size()));
    EXPECT_EQ(recver.pkgBufferEnd(), steps[i].held);
    EXPECT_EQ(sinkSamples(sink_), steps[i].played);
    env_.fastForwardBy(0.06);
  }
}

TEST_F(TalkVoiceTest, PacketsWhileNotListeningAreDroppedAndBadOnesAddNothing) {
  std::vector<std::string> errors;
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Error) errors.push_back(line);
  });
  const auto packets = encodeFrames(tone(1000, 24000, 1440 * 3), 24000);
  TalkRecver recver(24000, backend_);
  auto feed = [&](const std::vector<std::uint8_t>& p) { recver.receiveVoicePacket(p.data(), std::int32_t(p.size())); };

  feed(packets[0]);  // before start
  recver.start();
  feed(packets[0]);
  EXPECT_EQ(sinkSamples(sink_), 1440u);
  // Not Opus, 120 ms of (empty) frames where one packet may hold at most 60 ms, no bytes.
  for (const std::vector<std::uint8_t>& bad :
       std::vector<std::vector<std::uint8_t>>{{0x03}, {0x1b, 0x02}, {}}) {
    feed(bad);
    EXPECT_EQ(recver.pkgBufferEnd(), 0);
    EXPECT_EQ(sinkSamples(sink_), 1440u);
  }
  recver.stop();
  recver.stop();
  EXPECT_FALSE(recver.listening());
  feed(packets[1]);  // after stop
  EXPECT_EQ(sinkSamples(sink_), 1440u);
  recver.start();  // a new listening period plays again
  feed(packets[2]);
  EXPECT_EQ(sinkSamples(sink_), 2880u);
  base::Logger::setSink(nullptr);

  ASSERT_EQ(errors.size(), 2u);
  for (const std::string& line : errors) EXPECT_NE(line.find("data arrived, but the player is not playing"), std::string::npos);
}

TEST_F(TalkVoiceTest, StoppingWhileTheReceivingThreadFillsNeverWritesToAClosedStream) {
  const auto packets = encodeFrames(tone(1000, 24000, 1440 * 4), 24000);
  // Packets between a stop and the next start are dropped with an error line each.
  base::Logger::setSink([](base::LogLevel, const std::string&) {});
  TalkRecver recver(24000, backend_);
  std::atomic<bool> done{false};
  std::atomic<int> fed{0};
  std::thread receiving([&] {
    for (std::size_t i = 0; !done; ++i) {
      const auto& p = packets[i % packets.size()];
      recver.receiveVoicePacket(p.data(), std::int32_t(p.size()));
      ++fed;
    }
  });
  const auto ceiling = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(base::test::waitCeiling(20));
  for (int round = 0; round < 100 && std::chrono::steady_clock::now() < ceiling; ++round) {
    recver.start();
    for (const int seen = fed; fed < seen + 2 && std::chrono::steady_clock::now() < ceiling;)
      std::this_thread::yield();
    recver.stop();
  }
  done = true;
  receiving.join();
  base::Logger::setSink(nullptr);
  EXPECT_LT(std::chrono::steady_clock::now(), ceiling);
  // Only whole buffers reached the sink.
  EXPECT_EQ(sinkSamples(sink_) % 1440, 0u);
  EXPECT_GT(sinkSamples(sink_), 0u);
}

}  // namespace
}  // namespace talk_voice_test
