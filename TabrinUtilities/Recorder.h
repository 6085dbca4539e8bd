// Records the microphone into an AMR-NB voice clip while the user holds or taps a record
// control. The clip file is "#!AMR\n" followed by one 32-byte frame (12.2 kbit/s) per 20 ms of
// sound; its duration follows from its size.
//
//   recorder_ = base::make<Recorder>();
//   recorder_->toggleRecording("msg_42", nullptr);           // starts
//   ... averagePower() on a timer for the level meter ...
//   recorder_->toggleRecording("msg_42", [this] { send(Recorder::redordDuration("msg_42")); });
//
// A stop takes effect 0.5 s after it is asked for (the last half second still goes into the
// clip); a second stop asked for during that grace is ignored, so the clip is closed once and
// only the first completion runs. A clip file that cannot be created refuses the start.
// Main thread only; the audio device is polled on the main loop every 20 ms.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

namespace base {
class Timer;
}
namespace media {
class AmrEncoder;
class AudioStream;
}  // namespace media

class Recorder : public base::Object {
  BASE_DECLARE_CLASS(Recorder)

 public:
  static constexpr int kSampleRate = 8000;
  static constexpr int kFrameSamples = 160;  // 20 ms, one AMR frame
  static constexpr double kStopGrace = 0.5;

  using Completion = std::function<void()>;

  // What a record control says at once when nothing can record (no capture device, no clip
  // file), instead of seeming to record.
  static constexpr const char* kCannotRecordText = "无法录音";
  // What it says when that is for want of a microphone: no capture device, and no sound file
  // standing in for one (the setting media::FileAudioBackend::kMicrophoneSetting names it).
  static constexpr const char* kNoMicrophoneText = "没有可用的麦克风（设置 microphone_sound 可指定代替它的声音文件）";

  Recorder();
  ~Recorder() override;

  // Starts a recording into the clip `name` + ".amr" of the "voice" folder, or stops the
  // running one (calling `done` once the clip is closed; a start does not keep it).
  void toggleRecording(const std::string& name, Completion done);
  void toggleRecordingByFilePath(const std::string& path, Completion done);

  // False (and not recording) when the clip file or the audio device cannot be opened.
  bool startRecording(const std::string& path);
  // Stops after the grace period, then calls `done`.
  void stopRecording(const std::string& path, Completion done);
  // Stops now: the samples already captured are encoded, the device and the clip are closed.
  void reallyStopRecording(const std::string& path);

  bool isRecording() const { return recording_; }
  // Why the last start refused: kNoMicrophoneText when no capture opened, else kCannotRecordText.
  const char* cannotRecordText() const { return noMicrophone_ ? kNoMicrophoneText : kCannotRecordText; }
  // Levels of the last 20 ms captured, linear 0..1 (root mean square and peak).
  float averagePower() const { return averagePower_; }
  float peakPower() const { return peakPower_; }

  // The clip path of a name in the "voice" folder ("" when the folder cannot be had).
  static std::string clipPath(const std::string& name);
  // Seconds of a clip by its size: (size - 6) / 32 * 0.02; a missing file counts as size 0.
  static float redordDuration(const std::string& name);
  static float redordDurationByFilePath(const std::string& path);

 private:
  void pump();
  void encodeFrame(const std::int16_t* samples);
  void release();

  bool recording_ = false;
  bool stopping_ = false;
  bool noMicrophone_ = false;
  float averagePower_ = 0;
  float peakPower_ = 0;
  std::unique_ptr<media::AudioStream> stream_;
  std::unique_ptr<media::AmrEncoder> encoder_;
  std::FILE* file_ = nullptr;
  std::shared_ptr<base::Timer> timer_;
  // Captured samples short of a whole frame.
  std::vector<std::int16_t> pending_;
};
