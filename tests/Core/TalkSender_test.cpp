// Push-to-talk voice on the sending side: frames cut from recorded chunks, and a tone recorded
// from the file back end on A's side, encoded, paced and sent through A's talk session to B's
// session on loopback, where the receiver plays it into B's sink. Time is the task environment's
// virtual clock, moved by the test in small steps; the sender's threads hold PendingWork tokens,
// so the environment never moves it on its own while they run.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"
#include "UI/Push2Talk/Models/TalkRecver.h"
#include "UI/Push2Talk/Models/TalkSender.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "tests/support/ProcessThreads.h"

namespace talk_sender_test {
namespace {

constexpr double kSenderPi = 3.14159265358979323846;
// Exactly representable, so whole 60-ms buffers come out of whole numbers of steps.
constexpr double kSenderStep = 1.0 / 1024;

std::vector<std::int16_t> senderTone(double hz, int rate, int samples) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i)
    pcm[std::size_t(i)] = static_cast<std::int16_t>(8000 * std::sin(2 * kSenderPi * hz * i / rate));
  return pcm;
}

std::vector<std::int16_t> senderReadPcm(const std::string& path) {
  const std::string bytes = base::FileUtil::readFile(path).value_or("");
  std::vector<std::int16_t> pcm(bytes.size() / 2);
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
  return pcm;
}

// Goertzel power of `hz` in pcm[first, end), normalised by the length.
double senderPower(const std::vector<std::int16_t>& pcm, std::size_t first, double hz, int rate) {
  const double k = 2 * std::cos(2 * kSenderPi * hz / rate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = first; i < pcm.size(); ++i) {
    const double s0 = pcm[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(pcm.size() - first);
}

// A loopback port nobody holds, odd or even as asked.
unsigned senderFreePort(bool odd) {
  for (;;) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    const unsigned port = ntohs(addr.sin_port);
    if ((port % 2 == 1) == odd) return port;
  }
}

TEST(TalkSenderFrames, ChunksAreCutIntoFramesAtMostOnePerChunkAndOverflowIsDropped) {
  struct Step {
    unsigned long chunk;
    std::size_t frames;  // queued after the chunk
    std::int32_t held;   // pkgBufferEnd after the chunk
    bool dropped;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"one recorder buffer is one frame", {{1440, 1, 0, false}, {1440, 2, 0, false}}},
      {"a double chunk cuts one frame and keeps the rest",
       {{2880, 1, 1440, false}, {1440, 2, 1440, false}}},
      {"short chunks wait for the frame to fill", {{1000, 0, 1000, false}, {1000, 1, 560, false}, {1000, 2, 120, false}}},
      {"a chunk past the held samples' room is dropped",
       {{2880, 1, 1440, false}, {1441, 1, 1440, true}, {1440, 2, 1440, false}}},
      {"a chunk over the whole room is dropped", {{2881, 0, 0, true}, {1000, 0, 1000, false}}},
  };
  int fatals = 0;
  base::Logger::setSink([&](base::LogLevel level, const std::string& line) {
    if (level == base::LogLevel::Fatal && line.find("pkgBufferEnd + length > pkgBufferSize") != std::string::npos) ++fatals;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TalkSender sender(24000, base::make<TalkManager>(), nullptr);
    ASSERT_EQ(sender.frameSize(), 1440);
    ASSERT_EQ(sender.pkgBufferSize(), 2880);
    std::vector<std::int16_t> accepted;  // every sample taken, in order
    std::int16_t next = 1;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = c.steps[i];
      std::vector<std::int16_t> chunk(step.chunk);
      for (auto& sample : chunk) sample = next++;
      fatals = 0;
      sender.handleAudioBuffer(chunk.data(), step.chunk);
      if (!step.dropped) accepted.insert(accepted.end(), chunk.begin(), chunk.end());
      EXPECT_EQ(fatals, step.dropped ? 1 : 0);
      EXPECT_EQ(sender.pkgBufferEnd(), step.held);
      const auto frames = sender.queuedFrames();
      ASSERT_EQ(frames.size(), step.frames);
      // The frames are the taken samples in order, 1440 each, nothing skipped or repeated.
      for (std::size_t f = 0; f < frames.size(); ++f)
        EXPECT_TRUE(std::equal(frames[f].begin(), frames[f].end(), accepted.begin() + std::ptrdiff_t(f * 1440)))
            << "frame " << f;
    }
    sender.reset();
    EXPECT_EQ(sender.pkgBufferEnd(), c.steps.back().held);
  }
  base::Logger::setSink(nullptr);
  EXPECT_EQ(AudioStreamRecord::deriveBufferSize({24000, 1}, 0.06), 2880u);
  EXPECT_EQ(AudioStreamRecord::deriveBufferSize({8000, 1}, 0.06), 960u);
  EXPECT_EQ(AudioStreamRecord::deriveBufferSize({48000, 2}, 100), AudioStreamRecord::kMaxBufferBytes);
}

// B's side of the call: the receiver as B's data listener, noting on the virtual clock when
// each packet arrived and how much B's sink then held.
class TalkSenderArrivals : public TalkManagerDataDelegate {
 public:
  TalkSenderArrivals(TalkRecver& recver, std::string sink) : recver_(recver), sink_(std::move(sink)) {}
  void talkManagerResponsedWithData(TalkManager& manager, const std::uint8_t* data, std::int32_t length) override {
    recver_.talkManagerResponsedWithData(manager, data, length);
    const std::size_t played = base::FileUtil::readFile(sink_).value_or("").size() / 2;
    std::lock_guard<std::mutex> lock(mutex_);
    times_.push_back(base::Clock::monotonic());
    played_.push_back(played);
  }
  std::size_t count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_.size();
  }
  std::vector<double> times() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return times_;
  }
  std::vector<std::size_t> played() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return played_;
  }

 private:
  TalkRecver& recver_;
  std::string sink_;
  mutable std::mutex mutex_;
  std::vector<double> times_;
  std::vector<std::size_t> played_;
};

class TalkSenderLoopbackTest : public ::testing::Test {
 protected:
  static constexpr int kToneFrames = 16;

  void SetUp() override {
    speaker_->setPlaybackSink(sink_);
    microphone_->setCaptureSource(senderTone(1000, 24000, 1440 * kToneFrames));
    const auto key = base::Crypto::randomBytes(16);
    const unsigned portA = senderFreePort(true), portB = senderFreePort(false);
    auto info = base::make<TalkSessionInfo>();
    info->remoteIP = "127.0.0.1";
    info->controlKey = key;
    info->localPort = portA;
    info->remotePort = portB;
    ASSERT_TRUE(a_->startPush2TalkWithSessionInfo(*info));
    info->localPort = portB;
    info->remotePort = portA;
    b_->setDataDelegate(&arrivals_);
    ASSERT_TRUE(b_->startPush2TalkWithSessionInfo(*info));
    recver_.start();
    sender_ = std::make_unique<TalkSender>(24000, a_, microphone_);
  }
  void TearDown() override {
    sender_.reset();
    a_->endSession();
    b_->endSession();
  }

  // Moves the clock in small steps until `predicate` holds, never past what the pipeline has due
  // at the current time: before each step every packet A has counted as sent has reached B (so
  // B notes each arrival at the time its interval started), every recorded frame is encoded,
  // and a packet waiting while its interval has passed has gone out.
  bool advanceUntil(const std::function<bool()>& predicate) {
    const auto ceiling = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(base::test::waitCeiling(30)));
    const auto settled = [&] {
      if (arrivals_.count() != sender_->sentPacketCount() || !sender_->queuedFrames().empty()) return false;
      const auto times = arrivals_.times();
      const bool due = times.empty() || base::Clock::monotonic() >= times.back() + TalkSender::kSendInterval;
      return !(due && sender_->queuedPacketCount() > 0);
    };
    while (std::chrono::steady_clock::now() < ceiling) {
      if (!env_.runUntil(settled, 10)) return false;
      if (predicate()) return true;
      base::Clock::advanceVirtualTime(kSenderStep);
    }
    return false;
  }
  bool threadsEnded() { return !sender_->running() && !sender_->sending(); }

  base::test::TaskEnvironment env_;
  const std::string sink_ = base::AppFolders::tmp() + "/heard.pcm";
  std::shared_ptr<media::FileAudioBackend> microphone_ = std::make_shared<media::FileAudioBackend>();
  std::shared_ptr<media::FileAudioBackend> speaker_ = std::make_shared<media::FileAudioBackend>();
  std::shared_ptr<TalkManager> a_ = base::make<TalkManager>();
  std::shared_ptr<TalkManager> b_ = base::make<TalkManager>();
  TalkRecver recver_{24000, speaker_};
  TalkSenderArrivals arrivals_{recver_, sink_};
  std::unique_ptr<TalkSender> sender_;
};

TEST_F(TalkSenderLoopbackTest, AToneArrivesAsOneFrameBufferPerPacketPacedAtLeast50msApart) {
  sender_->start();
  ASSERT_TRUE(sender_->recorder().isRecording());
  // 0.6 s at once: ten frames are recorded together and wait for the pacing.
  base::Clock::advanceVirtualTime(0.6);
  ASSERT_TRUE(advanceUntil([&] { return arrivals_.count() >= std::size_t(kToneFrames); }));
  sender_->stop();
  EXPECT_FALSE(sender_->recorder().isRecording());
  ASSERT_TRUE(advanceUntil([&] { return threadsEnded(); }));

  const auto times = arrivals_.times();
  const auto played = arrivals_.played();
  ASSERT_GE(times.size(), std::size_t(kToneFrames));
  EXPECT_EQ(times.size(), sender_->sentPacketCount());
  for (std::size_t i = 0; i < times.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i], 1440 * (i + 1));  // one whole 60-ms buffer per packet
    if (i == 0) continue;
    // The first ten left from a backlog: only the pacing kept them apart. A step that slips in
    // between the count and the noted time makes an arrival look one step late at most.
    EXPECT_GE(times[i] - times[i - 1], TalkSender::kSendInterval - kSenderStep);
  }

  // Past the codec's start-up, B hears the tone: its zero crossings and its energy.
  auto heard = senderReadPcm(sink_);
  heard.resize(1440 * kToneFrames);  // the tone, not the silence after it
  const std::size_t first = 1440 * 2;
  int crossings = 0;
  for (std::size_t i = first + 1; i < heard.size(); ++i) crossings += (heard[i - 1] < 0) != (heard[i] < 0);
  EXPECT_NEAR(crossings / 2.0 / (double(heard.size() - first) / 24000), 1000, 20);
  const double at = senderPower(heard, first, 1000, 24000);
  EXPECT_GT(at, 50 * senderPower(heard, first, 600, 24000));
  EXPECT_GT(at, 50 * senderPower(heard, first, 1500, 24000));
}

TEST_F(TalkSenderLoopbackTest, TalkSpurtsComeThroughWholeAndLeaveNoThread) {
  const int baseline = testsupport::threadCount();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const std::uint64_t before = sender_->sentPacketCount();
    sender_->start();
    // The recorder's, the encoder's and the sender's: one each, even on a quick re-press (the
    // last spurt's, joined, may still be on their way out).
    testsupport::waitUntilSettled([&] { return testsupport::threadCount() == baseline + 3; });
    EXPECT_EQ(testsupport::threadCount(), baseline + 3);
    ASSERT_TRUE(advanceUntil([&] { return sender_->sentPacketCount() >= before + 3; }));
    sender_->stop();
    if (round % 2 == 0) {
      // Pressed again 0.1 s after the release, well inside the encoder's 0.3-s wait.
      base::Clock::advanceVirtualTime(0.1);
      EXPECT_TRUE(sender_->running());
      continue;
    }
    ASSERT_TRUE(advanceUntil([&] { return threadsEnded(); }));
    EXPECT_TRUE(env_.runUntil([&] { return testsupport::threadCount() == baseline; }, 10));
    // Whatever was recorded before the release went out.
    EXPECT_TRUE(sender_->queuedFrames().empty());
    EXPECT_EQ(arrivals_.count(), sender_->sentPacketCount());
    EXPECT_EQ(arrivals_.played().back(), 1440 * arrivals_.count());
  }
  EXPECT_GE(arrivals_.count(), 18u);
}

TEST_F(TalkSenderLoopbackTest, TheSenderGoesWhileTalkingAndLeavesNoThread) {
  const int baseline = testsupport::threadCount();
  sender_->start();
  ASSERT_TRUE(advanceUntil([&] { return sender_->sentPacketCount() >= 2; }));
  sender_.reset();  // mid-spurt, as when the call ends
  // Threads the sender let go end on their own: wait for the count, as the spurt test does.
  EXPECT_TRUE(env_.runUntil([&] { return testsupport::threadCount() == baseline; }, 10));
  EXPECT_EQ(testsupport::threadCount(), baseline);
}

}  // namespace
}  // namespace talk_sender_test
