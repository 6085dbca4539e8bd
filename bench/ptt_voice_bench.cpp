// Push-to-talk voice: one 60-s talk spurt of a synthesised voice (a gliding pitch with formant-
// shaped harmonics, syllables at 4 Hz, a pause every 3 s) recorded from the file back end by
// TalkSender, encoded, paced and sent through one talk session to a second on loopback, and
// decoded by TalkRecver into a discarding sink, in real time as in a call; against bare libopus
// encoding and decoding the same frames with the same settings, each packet going through a plain
// UDP socket pair with a 12-byte header, paced as the spurt is spoken: one thread encoding and
// sending a frame at each 60-ms tick, another blocked in recv() decoding what arrives, the least a
// spurt spoken in real time can wake. The figure is the CPU time of the whole process (every
// thread), so the threads' waiting counts as well: idle, they should cost nothing measurable.
// The same loop unpaced (every frame at once, one thread) is printed beside it without a goal: a
// CPU that never idles keeps its caches and clock warm, which no spurt spoken in real time does,
// so on this kind of host it takes about half the paced loop's CPU for the same instructions.
// A last run measures a quiet session's receiving thread on its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <opus/opus.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Media/FileAudioBackend.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"
#include "UI/Push2Talk/Models/TalkRecver.h"
#include "UI/Push2Talk/Models/TalkSender.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "bench/BenchFigure.h"

namespace {

constexpr int kRate = 24000;
constexpr int kFrame = kRate * 60 / 1000;
constexpr int kSeconds = 60;
constexpr int kFrames = kSeconds * 1000 / 60;
constexpr double kPi = 3.14159265358979323846;

const std::vector<std::int16_t>& speech() {
  static const std::vector<std::int16_t> pcm = [] {
    std::vector<std::int16_t> out(std::size_t(kRate) * kSeconds);
    std::mt19937 noise(7);
    std::normal_distribution<double> white(0, 1);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = double(i) / kRate;
      const double pitch = 120 + 30 * std::sin(2 * kPi * 0.7 * t) + 10 * std::sin(2 * kPi * 2.3 * t);
      phase += 2 * kPi * pitch / kRate;
      double voiced = 0;
      for (int k = 1; k <= 24 && k * pitch < kRate / 2; ++k) {
        const double f = k * pitch;
        const double formants = std::exp(-std::pow((f - 550) / 180, 2)) + 0.6 * std::exp(-std::pow((f - 1500) / 250, 2)) +
                                0.3 * std::exp(-std::pow((f - 2600) / 300, 2)) + 0.05;
        voiced += formants / k * std::sin(k * phase);
      }
      const double syllable = std::pow(std::max(0.0, std::sin(2 * kPi * 4 * t)), 0.6);
      const bool pause = std::fmod(t, 3.0) > 2.5;
      const double sample = pause ? 30 * white(noise) : 7000 * syllable * voiced + 200 * white(noise);
      out[i] = static_cast<std::int16_t>(std::clamp(sample, -32000.0, 32000.0));
    }
    return out;
  }();
  return pcm;
}

int boundSocket(unsigned* port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  *port = ntohs(addr.sin_port);
  return fd;
}

unsigned freePort() {
  unsigned port = 0;
  ::close(boundSocket(&port));
  return port;
}

// B's listener: the receiver, and a count the driver waits on.
class BenchArrivals : public TalkManagerDataDelegate {
 public:
  explicit BenchArrivals(TalkRecver& recver) : recver_(recver) {}
  void talkManagerResponsedWithData(TalkManager& manager, const std::uint8_t* data, std::int32_t length) override {
    recver_.talkManagerResponsedWithData(manager, data, length);
    std::lock_guard<std::mutex> lock(mutex_);
    // The driver is woken once, at the count it waits for: woken at every arrival, its thousand
    // wake-ups would be charged to the call, which has no such waiter.
    if (++count_ == wanted_) arrived_.notify_all();
  }
  bool waitFor(int count, double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    wanted_ = count;
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return count_ >= count; });
  }

 private:
  TalkRecver& recver_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
  int wanted_ = -1;
};

void BM_TalkSenderToRecver(benchmark::State& state) {
  auto microphone = std::make_shared<media::FileAudioBackend>();
  microphone->setCaptureSource(speech());
  auto speaker = std::make_shared<media::FileAudioBackend>();  // no sink: played sound is dropped
  for (auto _ : state) {
    {
      auto info = base::make<TalkSessionInfo>();
      info->remoteIP = "127.0.0.1";
      info->controlKey = base::Crypto::randomBytes(16);
      const unsigned portA = freePort(), portB = freePort();
      auto a = base::make<TalkManager>(), b = base::make<TalkManager>();
      info->localPort = portA;
      info->remotePort = portB;
      bool ok = a->startPush2TalkWithSessionInfo(*info);
      info->localPort = portB;
      info->remotePort = portA;
      TalkRecver recver(kRate, speaker);
      BenchArrivals arrivals(recver);
      b->setDataDelegate(&arrivals);
      ok = ok && b->startPush2TalkWithSessionInfo(*info);
      recver.start();
      {
        TalkSender sender(kRate, a, microphone);
        sender.start();
        ok = ok && arrivals.waitFor(kFrames, kSeconds * 2.0);
        sender.stop();
      }
      a->endSession();
      b->endSession();
      if (!ok) state.SkipWithError("the talk spurt did not come through");
    }
  }
}

// The limit's codec pair with the sender's settings (speech, narrow band, the hybrid mode,
// complexity 10) and a plain UDP socket pair on loopback, freed at the end of the scope.
struct BareCall {
  BareCall() {
    int error = OPUS_OK;
    encoder = opus_encoder_create(kRate, 1, OPUS_APPLICATION_VOIP, &error);
    decoder = opus_decoder_create(kRate, 1, &error);
    opus_encoder_ctl(encoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(encoder, OPUS_SET_BANDWIDTH(OPUS_BANDWIDTH_NARROWBAND));
    opus_encoder_ctl(encoder, 11002, opus_int32{1001});
    opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(10));
    unsigned portIn = 0, portOut = 0;
    in = boundSocket(&portIn);
    out = boundSocket(&portOut);
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(portIn));
  }
  ~BareCall() {
    ::close(in);
    ::close(out);
    opus_decoder_destroy(decoder);
    opus_encoder_destroy(encoder);
  }
  BareCall(const BareCall&) = delete;
  BareCall& operator=(const BareCall&) = delete;

  // Frame `f` of `pcm` encoded behind a 12-byte header in `packet`; its length, below 1 on error.
  int encode(const std::vector<std::int16_t>& pcm, int f) {
    packet[0] = 0x80;
    return opus_encode(encoder, pcm.data() + std::size_t(f) * kFrame, kFrame, packet.data() + 12, 1500);
  }
  void send(int length) {
    ::sendto(out, packet.data(), std::size_t(12 + length), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // Waits for the next packet; whether it decoded into a whole frame.
  bool receiveFrame() {
    const ssize_t got = ::recv(in, received.data(), received.size(), 0);
    return got > 12 &&
           opus_decode(decoder, received.data() + 12, std::int32_t(got - 12), decoded.data(), kFrame, 0) == kFrame;
  }

  OpusEncoder* encoder = nullptr;
  OpusDecoder* decoder = nullptr;
  int in = -1, out = -1;
  sockaddr_in to{};
  std::vector<std::uint8_t> packet = std::vector<std::uint8_t>(12 + 1500);
  std::vector<std::uint8_t> received = std::vector<std::uint8_t>(2048);
  std::vector<std::int16_t> decoded = std::vector<std::int16_t>(kFrame);
};

void BM_BareOpusOverUdp(benchmark::State& state) {
  const auto& pcm = speech();
  for (auto _ : state) {
    BareCall call;
    int frames = 0;
    for (int f = 0; f < kFrames; ++f) {
      const int n = call.encode(pcm, f);
      if (n < 1) continue;
      call.send(n);
      if (call.receiveFrame()) ++frames;
    }
    if (frames != kFrames) state.SkipWithError("a frame was lost");
  }
}

// The limit: the bare loop above paced as a spurt is spoken, one thread encoding and sending a
// frame at each 60-ms tick, another blocked in recv() decoding what arrives.
void BM_PacedBareOpusOverUdp(benchmark::State& state) {
  const auto& pcm = speech();
  for (auto _ : state) {
    BareCall call;
    int frames = 0;
    // The receiving thread uses only the call's receive buffers, the sending one only its packet.
    std::thread receiving([&] {
      for (int f = 0; f < kFrames; ++f) {
        if (call.receiveFrame()) ++frames;
      }
    });
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(60) * (f + 1));
      // An empty packet still ends the receiver's count; the check below sees it.
      call.send(std::max(call.encode(pcm, f), 0));
    }
    receiving.join();
    if (frames != kFrames) state.SkipWithError("a frame was lost");
  }
}

// Nanoseconds on the CPU so far of this process's threads called `name`, from the kernel's
// per-thread scheduler statistics (finer than the clock ticks of /proc/<tid>/stat).
std::uint64_t threadRunNanoseconds(const std::string& name) {
  std::uint64_t total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string threadName;
    std::getline(comm, threadName);
    if (threadName != name) continue;
    std::ifstream schedstat(task.path() / "schedstat");
    std::uint64_t ran = 0;
    if (schedstat >> ran) total += ran;
  }
  return total;
}

// A call's session threads while nothing arrives: two sessions open to each other, both quiet,
// measured for 4 s (before the first heartbeat is due). The figure is one receiving thread's own
// CPU time in that while; the control threads' is a counter.
void BM_IdleSessionThreads(benchmark::State& state) {
  constexpr double kIdleSeconds = 4.0;
  for (auto _ : state) {
    auto info = base::make<TalkSessionInfo>();
    info->remoteIP = "127.0.0.1";
    info->controlKey = base::Crypto::randomBytes(16);
    const unsigned portA = freePort(), portB = freePort();
    auto a = base::make<TalkManager>(), b = base::make<TalkManager>();
    info->localPort = portA;
    info->remotePort = portB;
    bool ok = a->startPush2TalkWithSessionInfo(*info);
    info->localPort = portB;
    info->remotePort = portA;
    ok = ok && b->startPush2TalkWithSessionInfo(*info);
    // Both threads of both sessions have started and named themselves.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::uint64_t receiveBefore = threadRunNanoseconds("talk-receive");
    const std::uint64_t controlBefore = threadRunNanoseconds("talk-control");
    std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
    const std::uint64_t receive = threadRunNanoseconds("talk-receive") - receiveBefore;
    const std::uint64_t control = threadRunNanoseconds("talk-control") - controlBefore;
    a->endSession();
    b->endSession();
    if (!ok) state.SkipWithError("the sessions did not open");
    state.SetIterationTime(double(receive) / 2 / 1e9);
    state.counters["control_us"] = double(control) / 2 / 1e3;
  }
}

BENCHMARK(BM_TalkSenderToRecver)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();
BENCHMARK(BM_BareOpusOverUdp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();
BENCHMARK(BM_PacedBareOpusOverUdp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(bench::kRepetitions)->MeasureProcessCPUTime();
BENCHMARK(BM_IdleSessionThreads)->Unit(benchmark::kMicrosecond)->Iterations(1)->Repetitions(bench::kRepetitions)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printFigure("push-to-talk voice, 60 s through sender, session and receiver (CPU) vs bare libopus paced at 60 ms",
                     reporter.median("BM_TalkSenderToRecver"), reporter.median("BM_PacedBareOpusOverUdp"), "ms", 1.5);
  bench::printFigure("the same, against the bare loop unpaced (every frame at once)", reporter.median("BM_TalkSenderToRecver"),
                     reporter.median("BM_BareOpusOverUdp"), "ms", 0);
  if (const double idle = reporter.median("BM_IdleSessionThreads"); idle > 0)
    std::printf("idle receiving thread: %.0f us of CPU in 4 s without arrivals\n", idle);
  benchmark::Shutdown();
  return 0;
}
