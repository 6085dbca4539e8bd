// Plays one AMR-NB voice clip file (see Recorder) through the audio device, decoding on the
// fly: up to three buffers of at most ten frames (200 ms) each are queued on the device, and
// each one that has played is refilled from the file.
//
//   player->setDelegate(self);
//   player->startPlay(path);   // ends the clip in progress first
//
// Start and end are told to the delegate and by the notification "kPlayFlag" (user info
// {"player": the player}), which is also posted when a clip has no frame at all or is refused.
// A file that cannot be opened or does not begin with "#!AMR\n" is refused: it is not read,
// startPlay() returns false and only "kPlayFlag" is posted. Playback ends by itself once every
// queued buffer has played and the file has no frame left. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

namespace base {
class Timer;
}
namespace media {
class AmrClipReader;
class AmrDecoder;
class AudioStream;
}  // namespace media
class AMRPlayerDelegate;

class AMRPlayer : public base::Object {
  BASE_DECLARE_CLASS(AMRPlayer)

 public:
  static constexpr int kBufferCount = 3;
  static constexpr int kFramesPerBuffer = 10;
  static constexpr int kFrameSamples = 160;

  AMRPlayer();
  ~AMRPlayer() override;

  static std::shared_ptr<AMRPlayer> sharedInstance();

  bool startPlay(const std::string& path);
  void stopPlay();

  // Level of the buffer being heard, linear 0..1 (root mean square).
  float averagePower() const;

  void setDelegate(std::weak_ptr<AMRPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isPlaying() const { return playing_; }
  const std::string& path() const { return path_; }
  // Bytes of the file read so far, header included.
  std::int64_t mHasReadSize() const { return hasReadSize_; }
  // Seconds up to the reading point (up to three buffers ahead of what is heard).
  float currentTime() const { return currentTime_; }
  float duration() const { return duration_; }

 private:
  struct Queued {
    std::size_t samples;
    float level;
  };

  // Decodes up to ten frames and queues them on the device; the number of frames.
  int fillBuffer();
  void pump();
  void stopQueue();
  void postPlayFlag();
  template <class Call>
  void tellDelegate(Call call);

  std::unique_ptr<media::AmrDecoder> decoder_;
  std::unique_ptr<media::AmrClipReader> reader_;
  std::unique_ptr<media::AudioStream> stream_;
  std::shared_ptr<base::Timer> timer_;
  std::weak_ptr<AMRPlayerDelegate> delegate_;
  std::deque<Queued> queued_;
  std::string path_;
  bool playing_ = false;
  std::int64_t hasReadSize_ = 0;
  float currentTime_ = 0;
  float duration_ = 0;
};
