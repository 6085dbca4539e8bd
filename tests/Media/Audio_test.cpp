// The audio interface: WAVE files of interface sounds (kept and refused), the file back end's
// pacing on the clock, the microphone's stand-in (a sound file a setting names), and the SDL back end through SDL's own disk driver, which records from
// and plays into files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Settings.h"
#include "Platform/Media/AmrClipReader.h"
#include "Platform/Media/AmrEncoder.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Media/SdlAudioBackend.h"
#include "Platform/Media/WavFile.h"
#include "Platform/Testing/WaitCeiling.h"

namespace audio_test {
namespace {

// Lowest byte first, as WAVE fields are stored: le(0xfffe, 2) gives FE FF, which reads back as the
// 16-bit sample -2. Keep `bytes` at 4 or less, since a 32-bit value can't be shifted by 32.
std::string le(std::uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char(v >> (8 * i));
  return s;
}

// The body is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the size written first. The byte rate and frame
// size are worked out for two-byte samples whatever `bits` says.
std::string fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  return "fmt " + le(16, 4) + le(encoding, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * 2, 4) +
         le(channels * 2, 2) + le(bits, 2);
}

// The RIFF size covers the "WAVE" tag as well as the chunks, hence the extra 4.
std::string riff(const std::string& chunks) { return "RIFF" + le(4 + std::uint32_t(chunks.size()), 4) + "WAVE" + chunks; }

TEST(WavFile, KeepsSixteenBitPcmAndRefusesTheRest) {
  const std::string data = "data" + le(8, 4) + le(1, 2) + le(0xfffe, 2) + le(3, 2) + le(4, 2);
  // An unknown chunk sits between format and data. Its size says 1, but chunks are padded to an
  // even length, so a parser that didn't skip the zero byte would look for "data" one byte too
  // early.
  auto stereo = media::WavFile::parse(riff(fmt(1, 2, 22050, 16) + "odd " + le(1, 4) + "x" + std::string(1, '\0') + data));
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->sampleRate, 22050);
  EXPECT_EQ(stereo->channels, 2);
  EXPECT_EQ(stereo->samples, (std::vector<std::int16_t>{1, -2, 3, 4}));

  // Apart from the first two, each entry is well formed but for one thing. The last size is the
  // largest the field can hold, so adding it to an offset in 32 bits would wrap round and seem to
  // fit.
  const std::vector<std::string> refused = {
      "",
      "RIFF",
      riff(fmt(3, 1, 8000, 16) + data),               // floating point
      riff(fmt(1, 1, 8000, 8) + data),                // 8 bits
      riff(fmt(1, 0, 8000, 16) + data),               // no channel
      riff(fmt(1, 1, 0, 16) + data),                  // no rate
      riff(data + fmt(1, 1, 8000, 16)),               // data before its format
      riff(fmt(1, 1, 8000, 16)),                      // no data
      riff(fmt(1, 1, 8000, 16) + "data" + le(800, 4) + "ab"),  // data past the end
      riff(fmt(1, 1, 8000, 16) + "junk" + le(0xffffffff, 4)),  // chunk past the end
  };
  for (std::size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(media::WavFile::parse(refused[i])) << i;
}

TEST(FileAudioBackend, CaptureAndPlaybackKeepTheClocksPace) {
  base::Clock::installVirtualTime();
  media::FileAudioBackend backend;
  backend.setCaptureSource({5, 6, 7});
  auto in = backend.openCapture({8000, 1});
  std::int16_t buf[100];
  // No time has passed, so nothing is due, though the source has samples waiting.
  EXPECT_EQ(in->read(buf, 100), 0u);
  base::Clock::advanceVirtualTime(0.001);  // 8 samples: the source, then silence
  ASSERT_EQ(in->read(buf, 100), 8u);
  EXPECT_EQ(std::vector<std::int16_t>(buf, buf + 8), (std::vector<std::int16_t>{5, 6, 7, 0, 0, 0, 0, 0}));

  auto out = backend.openPlayback({8000, 1});
  EXPECT_TRUE(out->write(buf, 80));
  EXPECT_EQ(out->queuedSamples(), 80u);
  // 0.005 s at 8000 Hz plays 40 of the 80 samples.
  base::Clock::advanceVirtualTime(0.005);
  EXPECT_EQ(out->queuedSamples(), 40u);
  base::Clock::advanceVirtualTime(1.0);
  EXPECT_EQ(out->queuedSamples(), 0u);
  // A queue that ran dry starts again from now, not from where it ran dry.
  EXPECT_TRUE(out->write(buf, 16));
  // Counted from the first write, 1.005 s would have played 8040 samples, far more than the 96
  // written, and the answer would be 0.
  EXPECT_EQ(out->queuedSamples(), 16u);
  base::Clock::uninstallVirtualTime();
}

// Where the desktop has no microphone, the file the setting names is heard: a WAVE file mixed
// to mono and brought to the capture's rate, or an AMR clip decoded; a setting that names no
// such file gives no microphone at all.
TEST(FileAudioBackend, TheMicrophoneStandInHearsTheFileTheSettingNames) {
  const std::string folder = ::testing::TempDir();
  // 16 kHz stereo: left 1000, right 3000, for 0.1 s.
  std::string frames;
  for (int i = 0; i < 1600; ++i) frames += le(1000, 2) + le(3000, 2);
  const std::string wav = folder + "stand-in.wav";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened for reading.
  std::ofstream(wav, std::ios::binary) << riff(fmt(1, 2, 16000, 16) + "data" + le(std::uint32_t(frames.size()), 4) + frames);
  // An AMR clip of 0.2 s (ten frames) of a tone.
  const std::string amr = folder + "stand-in.amr";
  {
    std::ofstream out(amr, std::ios::binary);
    out << media::AmrClipReader::kHeader;
    media::AmrEncoder encoder;
    std::int16_t pcm[160];
    for (int f = 0; f < 10; ++f) {
      // The phase runs on across frames through f * 160 + i, so the tone has no jump at frame
      // borders.
      for (int i = 0; i < 160; ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin((f * 160 + i) * 0.3));
      const auto packet = encoder.encode(pcm);
      out.write(reinterpret_cast<const char*>(packet.data()), static_cast<std::streamsize>(packet.size()));
    }
  }
  const std::string notSound = folder + "stand-in.txt";
  std::ofstream(notSound) << "no sound here";

  struct Case {
    const char* name;
    std::string setting;
    std::size_t samples;  // at 8 kHz mono, 0: no microphone
  };
  // The wave's 1600 frames at 16 kHz become 800 samples at 8 kHz; the clip's ten frames of 160
  // make 1600.
  const Case cases[] = {{"wave", wav, 800}, {"amr", amr, 1600}, {"not a sound file", notSound, 0},
                        {"missing file", folder + "gone.wav", 0}, {"nothing named", "", 0}};
  base::Clock::installVirtualTime();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    base::Settings::set(media::FileAudioBackend::kMicrophoneSetting, base::Value(c.setting));
    auto in = media::FileAudioBackend::openMicrophoneStandIn({8000, 1});
    ASSERT_EQ(in != nullptr, c.samples > 0);
    if (!in) continue;
    // One second makes exactly 8000 samples due, the size of the buffer, so a single read must
    // fill it.
    base::Clock::advanceVirtualTime(1.0);
    std::vector<std::int16_t> heard(8000);
    ASSERT_EQ(in->read(heard.data(), heard.size()), heard.size()) << "the capture's pace, then silence";
    std::size_t sound = 0;
    for (std::size_t i = 0; i < c.samples; ++i) sound += heard[i] != 0;
    if (c.setting == wav) {
      EXPECT_EQ(sound, c.samples);
      EXPECT_EQ(heard[10], 2000) << "the channels' mean";
    } else {
      // The codec is lossy and a tone passes through zero, so some decoded samples may be 0; half
      // is a bound that still tells sound from silence.
      EXPECT_GT(sound, c.samples / 2) << "the clip's sound";
    }
    for (std::size_t i = c.samples; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
  }
  base::Clock::uninstallVirtualTime();
  base::Settings::set(media::FileAudioBackend::kMicrophoneSetting, base::Value(""));
}

TEST(FileAudioBackend, PlaybackIsScaledByTheOutputVolumeAndCaptureIsNot) {
  base::Clock::installVirtualTime();
  const std::string sink = std::string(::testing::TempDir()) + "volume-sink.pcm";
  // A sink left from an earlier run could add to the byte count checked below.
  std::remove(sink.c_str());
  media::FileAudioBackend backend;
  backend.setPlaybackSink(sink);
  backend.setCaptureSource({1000, -1000});
  auto out = backend.openPlayback({8000, 1});
  const std::vector<std::int16_t> loud = {1000, -1000, 32767, -32768, 3};
  struct Case {
    float set;
    float volume;
    std::vector<std::int16_t> heard;
  };
  // The rows run in order on one shared volume: the NaN row expects 0 because the row before it
  // left 0. Halves are rounded, not cut: 32767 * 0.5 = 16383.5 gives 16384, and 3 * 0.5 = 1.5
  // gives 2.
  const std::vector<Case> cases = {
      {1.0f, 1.0f, loud},
      {0.5f, 0.5f, {500, -500, 16384, -16384, 2}},
      {-2.0f, 0.0f, {0, 0, 0, 0, 0}},                // clamped to silence
      {std::nanf(""), 0.0f, {0, 0, 0, 0, 0}},         // ignored: the level stays
      {7.0f, 1.0f, loud},                             // clamped to full
  };
  std::vector<std::int16_t> expected;
  for (const auto& c : cases) {
    // Set while the stream is open: the new level must apply to the next write without reopening.
    media::AudioBackend::setOutputVolume(c.set);
    EXPECT_FLOAT_EQ(media::AudioBackend::outputVolume(), c.volume);
    ASSERT_TRUE(out->write(loud.data(), loud.size()));
    expected.insert(expected.end(), c.heard.begin(), c.heard.end());
  }
  // The clock has not moved since the first write, so all 5 * 5 = 25 samples are still queued, the
  // silenced ones included.
  EXPECT_EQ(out->queuedSamples(), loud.size() * cases.size()) << "the queue counts every sample";
  std::ifstream file(sink, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Checked first, so the pointer range below stays inside the bytes read.
  ASSERT_EQ(bytes.size(), expected.size() * sizeof(std::int16_t));
  EXPECT_EQ(std::vector<std::int16_t>(reinterpret_cast<const std::int16_t*>(bytes.data()),
                                      reinterpret_cast<const std::int16_t*>(bytes.data()) + expected.size()),
            expected);

  // Scaled, the capture would read 250 and -250.
  media::AudioBackend::setOutputVolume(0.25f);
  auto in = backend.openCapture({8000, 1});
  base::Clock::advanceVirtualTime(0.00025);  // 2 samples
  std::int16_t buf[2];
  ASSERT_EQ(in->read(buf, 2), 2u);
  EXPECT_EQ(std::vector<std::int16_t>(buf, buf + 2), (std::vector<std::int16_t>{1000, -1000})) << "capture stays";
  // The volume is static, so it is put back to full for other tests.
  media::AudioBackend::setOutputVolume(1.0f);
  base::Clock::uninstallVirtualTime();
}

// Polls `done` until it holds or the ceiling passes.
template <class Pred>
bool waitFor(Pred done) {
  // Real time, not the virtual clock: SDL's device runs at its own pace.
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration<double>(base::test::waitCeiling(10));
  // The condition is tried before the deadline, so one that already holds succeeds without
  // sleeping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SdlAudioBackend, PlaysIntoAndRecordsFromTheDiskDriver) {
  char tmpl[] = "/tmp/sdl-audio-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  const std::string inPath = dir + "/in.raw", outPath = dir + "/out.raw";
  std::vector<std::int16_t> tone(4000);
  // A ramp of steps of 37, wrapped at 20000. No value repeats within 4000 samples, so a lost or
  // shifted sample shows. It starts at -10000, not 0, so the skip over leading silence can't eat
  // into it.
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::int16_t((i * 37) % 20000 - 10000);
  {
    std::ofstream in(inPath, std::ios::binary);
    in.write(reinterpret_cast<const char*>(tone.data()), std::streamsize(tone.size() * 2));
  }
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", outPath.c_str(), 1);
  ::setenv("SDL_DISKAUDIOFILEIN", inPath.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  // Asked after the variables are set, as SDL picks its audio driver from the environment when
  // audio starts.
  ASSERT_TRUE(media::SdlAudioBackend::available());
  media::SdlAudioBackend backend;
  {
    // The block ends the stream before the output file is read back.
    auto out = backend.openPlayback({8000, 1});
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->write(tone.data(), tone.size()));
    EXPECT_TRUE(waitFor([&] { return out->queuedSamples() == 0; }));
  }
  std::ifstream played(outPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(played)), {});
  // The device plays silence until the first samples reach its queue; the tone follows whole.
  std::size_t start = 0;
  while (start + 1 < bytes.size() && bytes[start] == 0 && bytes[start + 1] == 0) start += 2;
  // start never passes the size, so the unsigned subtraction can't wrap.
  ASSERT_GE(bytes.size() - start, tone.size() * 2);
  EXPECT_EQ(bytes.substr(start, tone.size() * 2),
            std::string(reinterpret_cast<const char*>(tone.data()), tone.size() * 2));

  auto in = backend.openCapture({8000, 1});
  ASSERT_TRUE(in);
  std::vector<std::int16_t> recorded;
  // Each poll also drains up to 512 samples into `recorded`, so the tone is gathered over several
  // calls.
  EXPECT_TRUE(waitFor([&] {
    std::int16_t buf[512];
    const std::size_t n = in->read(buf, 512);
    recorded.insert(recorded.end(), buf, buf + n);
    return recorded.size() >= tone.size();
  }));
  ASSERT_GE(recorded.size(), tone.size());
  EXPECT_EQ(std::vector<std::int16_t>(recorded.begin(), recorded.begin() + tone.size()), tone);
  // The stream is closed before its files are removed; the folder goes last, since remove takes a
  // directory only when it is empty.
  in.reset();
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(dir.c_str());
}

}  // namespace
}  // namespace audio_test
