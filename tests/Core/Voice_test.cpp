// Voice clips end to end on the file audio back end: a recording from generated PCM that an
// outside decoder reads and that plays back with the same number of samples, the stop grace
// and its single release, clips the player refuses, and playbacks that end by themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/AMRPlayer.h"
#include "TabrinUtilities/AMRPlayerDelegate.h"
#include "TabrinUtilities/Recorder.h"

namespace voice_test {
namespace {

// Runs a shell command and returns its standard output. A command that cannot be started or exits
// with anything but 0 gives nullopt, so partial output of a failed command is not taken for a
// result.
std::optional<std::string> run(const std::string& command) {
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = ::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return ::pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// Root mean square of 16-bit samples [first, last) of raw PCM bytes.
double rms(const std::string& pcm, std::size_t first, std::size_t last) {
  const auto* s = reinterpret_cast<const std::int16_t*>(pcm.data());
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += double(s[i]) * s[i];
  // The range must hold at least one sample, as the sum is divided by last - first.
  return std::sqrt(sum / double(last - first));
}

// Begin and end go into one string so that tests can check their order; turns are only counted,
// which keeps the log the same for every clip length.
struct Events : AMRPlayerDelegate {
  std::string log;
  int turns = 0;
  void amrDidBeginPlayingWithPlayer(AMRPlayer&) override { log += "begin;"; }
  void amrDidEndPlayingWithPlayer(AMRPlayer&) override { log += "end;"; }
  void amrDidPlayOneTurnWithPlayer(AMRPlayer&) override { ++turns; }
};

class VoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The back end gets its sink and becomes the current one before the player is made, so
    // playback ends up in a file that tests can measure.
    backend_ = std::make_shared<media::FileAudioBackend>();
    sink_ = base::AppFolders::tmp() + "/played.pcm";
    backend_->setPlaybackSink(sink_);
    media::AudioBackend::setCurrent(backend_);
    flagToken_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, "kPlayFlag", nullptr, [this](const base::Notification&) { ++playFlags_; });
    player_ = base::make<AMRPlayer>();
    player_->setDelegate(events_);
  }
  void TearDown() override { media::AudioBackend::setCurrent(nullptr); }

  // Speech-like test sound: a 440 Hz tone swelling four times a second.
  static std::vector<std::int16_t> tone(double seconds) {
    // 8000 samples a second, so tone(0.5) holds 4000.
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / 8000;
      // The swell factor runs from 0.2 to 1.0, so peaks lie between 2400 and 12000 and fit into 16
      // bits.
      s[i] = static_cast<std::int16_t>(12000 * (0.6 + 0.4 * std::sin(2 * M_PI * 4 * t)) *
                                       std::sin(2 * M_PI * 440 * t));
    }
    return s;
  }

  // Records `seconds` of the capture source into the clip `name`; its path.
  std::string record(const std::string& name, double seconds) {
    auto recorder = base::make<Recorder>();
    bool done = false;
    // The same call starts and stops: the first toggle begins the clip, the second asks for the
    // stop. The completion runs only once the grace is over, hence the wait on done before the
    // path is returned.
    recorder->toggleRecording(name, nullptr);
    EXPECT_TRUE(recorder->isRecording());
    env_.fastForwardBy(seconds);
    recorder->toggleRecording(name, [&] { done = true; });
    EXPECT_TRUE(env_.runUntil([&] { return done; }));
    EXPECT_FALSE(recorder->isRecording());
    return Recorder::clipPath(name);
  }

  // Plays a clip to its end; the samples that reached the device.
  std::size_t playToEnd(const std::string& path) {
    // Removing the old output makes the file size count this playback alone; half of it is the
    // number of 16-bit samples.
    base::FileUtil::removeItem(sink_);
    EXPECT_TRUE(player_->startPlay(path));
    // The wait looks for "end;" anywhere in the log, so a caller playing several clips must clear
    // the log before each, or this returns at once.
    EXPECT_TRUE(env_.runUntil([&] { return events_->log.find("end;") != std::string::npos; }));
    return base::FileUtil::fileSize(sink_).value_or(0) / 2;
  }

  // Writes a 6-byte header and frames of 32 bytes: one lead byte, 7 << 3 | 4 = 0x3c, and 31 bytes
  // of filler. The result has the right structure but no meaningful sound.
  static void writeClip(const std::string& path, int frames) {
    std::string bytes = "#!AMR\n";
    for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
    base::FileUtil::writeFile(path, bytes);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  base::test::TaskEnvironment env_;
  std::shared_ptr<media::FileAudioBackend> backend_;
  std::string sink_;
  base::NotificationCenter::ObserverToken flagToken_;
  int playFlags_ = 0;
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
  std::shared_ptr<AMRPlayer> player_;
};

TEST_F(VoiceTest, RecordedClipDecodesOutsideAndPlaysBackWithTheSameSampleCount) {
  backend_->setCaptureSource(tone(1.0));  // then silence, as from a quiet microphone
  const std::string clip = record("msg_1", 1.0);
  EXPECT_EQ(clip, base::AppFolders::caches() + "/voice/msg_1.amr");

  // One 32-byte frame per 20 ms, the last half second of grace included.
  const std::string bytes = base::FileUtil::readFile(clip).value_or("");
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 6), "#!AMR\n");
  ASSERT_EQ((bytes.size() - 6) % 32, 0u);
  const std::size_t frames = (bytes.size() - 6) / 32;
  // One second of tone and half a second of grace make 1.5 s / 0.02 s = 75 frames.
  EXPECT_EQ(frames, 75u);
  for (std::size_t f = 0; f < frames; ++f) ASSERT_EQ(bytes[6 + f * 32], char(0x3c)) << f;
  EXPECT_FLOAT_EQ(Recorder::redordDuration("msg_1"), float(frames) * 0.02f);

  // Without ffmpeg the test ends here: the header, frame and duration checks have run, the
  // decoding and playback ones are skipped.
  if (!run("command -v ffmpeg >/dev/null"))
    GTEST_SKIP() << "ffmpeg is needed as the outside decoder (scripts/install-deps)";
  auto pcm = run("ffmpeg -v error -i '" + clip + "' -f s16le -acodec pcm_s16le -ac 1 -ar 8000 -");
  ASSERT_TRUE(pcm);
  // A 20 ms frame is 160 samples at 8000 Hz, so 75 frames decode to 75 * 160 * 2 = 24000 bytes.
  ASSERT_EQ(pcm->size(), frames * 160 * 2);
  // The tone is there in the first second and gone in the grace.
  EXPECT_GT(rms(*pcm, 1600, 6400), 1000.0);
  // The loud window is 0.2 to 0.8 s and the quiet one starts at 1.2 s. Both keep clear of the
  // change at 1.0 s, where codec ringing could blur the comparison.
  EXPECT_LT(rms(*pcm, 9600, frames * 160), rms(*pcm, 1600, 6400) / 10);

  EXPECT_EQ(playToEnd(clip), frames * 160);
  EXPECT_EQ(player_->mHasReadSize(), std::int64_t(bytes.size()));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(events_->log, "begin;end;");
  EXPECT_EQ(playFlags_, 1);
}

// Timeline: stop at 0.3 s, second stop at 0.5 s, end of the grace at 0.8 s. The second call must
// neither lengthen the grace nor start a new clip, and its completion is dropped.
TEST_F(VoiceTest, ASecondStopDuringTheGraceIsIgnored) {
  backend_->setCaptureSource(tone(0.5));
  auto recorder = base::make<Recorder>();
  const std::string path = base::AppFolders::tmp() + "/twice.amr";
  int first = 0, second = 0;
  recorder->toggleRecordingByFilePath(path, nullptr);
  env_.fastForwardBy(0.3);
  recorder->toggleRecordingByFilePath(path, [&] { ++first; });
  env_.fastForwardBy(0.2);
  EXPECT_TRUE(recorder->isRecording());  // still inside the grace
  recorder->toggleRecordingByFilePath(path, [&] { ++second; });
  // Runs well past the grace, so that a second release would show up in the counts.
  env_.fastForwardBy(2.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(recorder->isRecording());
  const auto size = base::FileUtil::fileSize(path).value_or(0);
  // 0.8 s / 0.02 s = 40 frames, 1286 bytes with the header; a grace restarted by the second stop
  // would give 50 frames.
  EXPECT_EQ(size, 6u + 40 * 32);  // 0.3 s + 0.5 s of grace

  // A new recording after the stop starts a new clip.
  recorder->toggleRecordingByFilePath(path, nullptr);
  EXPECT_TRUE(recorder->isRecording());
}

TEST_F(VoiceTest, AClipFileThatCannotBeCreatedRefusesTheStart) {
  auto recorder = base::make<Recorder>();
  EXPECT_FALSE(recorder->startRecording(base::AppFolders::tmp() + "/no/such/folder/x.amr"));
  EXPECT_FALSE(recorder->isRecording());
  // The expected value equals (0 - 6) / 32 * 0.02: a missing file gives a small negative length,
  // not zero.
  EXPECT_FLOAT_EQ(Recorder::redordDurationByFilePath(base::AppFolders::tmp() + "/missing.amr"),
                  -0.00375f);
}

TEST_F(VoiceTest, ClipsThatAreNotVoiceClipsAreRefusedUnread) {
  const std::string dir = base::AppFolders::tmp();
  // This header shares its first five characters with "#!AMR\n" and differs in the sixth, and the
  // bytes after it look like valid lead bytes. Only a comparison of all six refuses it.
  base::FileUtil::writeFile(dir + "/wide.amr", "#!AMR-WB\n" + std::string(64, '\x3c'));
  base::FileUtil::writeFile(dir + "/wave.amr", "RIFF" + std::string(64, '\0'));
  // Four bytes, fewer than the header itself.
  base::FileUtil::writeFile(dir + "/short.amr", "#!AM");
  for (const std::string name : {"missing.amr", "wide.amr", "wave.amr", "short.amr"}) {
    SCOPED_TRACE(name);
    const int flags = playFlags_;
    EXPECT_FALSE(player_->startPlay(dir + "/" + name));
    env_.runUntilIdle();
    // A refused start still posts the flag once, though the delegate hears nothing, so code
    // waiting for the flag is released.
    EXPECT_EQ(playFlags_, flags + 1);
    EXPECT_FALSE(player_->isPlaying());
  }
  EXPECT_EQ(events_->log, "");
  EXPECT_EQ(base::FileUtil::fileSize(sink_).value_or(0), 0u);
}

TEST_F(VoiceTest, PlaybackEndsByItselfWhateverTheClipLength) {
  struct Case {
    int frames;
    int turns;  // buffers played: ten frames each
  };
  // Turns are frames / 10 rounded up: 25 frames fill two buffers and half a third, 50 exactly
  // five, and 51 need a sixth for one frame.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{25, 3}, Case{50, 5}, Case{51, 6}}) {
    SCOPED_TRACE(c.frames);
    const std::string path = base::AppFolders::tmp() + "/clip.amr";
    writeClip(path, c.frames);
    events_->log.clear();
    events_->turns = 0;
    const int flags = playFlags_;
    if (c.frames == 0) {
      // A header and no frame: nothing to play, only the flag.
      EXPECT_TRUE(player_->startPlay(path));
      env_.runUntilIdle();
      EXPECT_EQ(events_->log, "");
    } else {
      // A partly filled last buffer is not padded: 51 frames give 8160 samples, not the 9600 of
      // six full buffers.
      EXPECT_EQ(playToEnd(path), std::size_t(c.frames) * 160);
      EXPECT_EQ(events_->log, "begin;end;");
      EXPECT_EQ(events_->turns, c.turns);
    }
    EXPECT_EQ(playFlags_, flags + 1);
    EXPECT_EQ(player_->mHasReadSize(), 6 + 32 * c.frames);
    EXPECT_FLOAT_EQ(player_->duration(), float(c.frames) * 0.02f);
  }
}

TEST_F(VoiceTest, StartingAnotherClipEndsTheOneInProgressFirst) {
  const std::string a = base::AppFolders::tmp() + "/a.amr", b = base::AppFolders::tmp() + "/b.amr";
  // Clip a lasts 100 * 0.02 = 2 s, so it is still playing after 0.5 s; b lasts 0.4 s.
  writeClip(a, 100);
  writeClip(b, 20);
  ASSERT_TRUE(player_->startPlay(a));
  env_.fastForwardBy(0.5);
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_GT(player_->currentTime(), 0.4f);
  ASSERT_TRUE(player_->startPlay(b));
  // Waits on isPlaying because the log already holds the "end;" of the first clip.
  EXPECT_TRUE(env_.runUntil([&] { return !player_->isPlaying(); }));
  env_.runUntilIdle();
  EXPECT_EQ(events_->log, "begin;end;begin;end;");
  EXPECT_EQ(player_->path(), b);
  // One flag for each clip, the interrupted one included.
  EXPECT_EQ(playFlags_, 2);
}

}  // namespace
}  // namespace voice_test
