// Short interface sounds by number, played through the audio back end (AudioBackend):
// a sound is created from a 16-bit PCM WAVE file, played as a system sound or as an alert
// sound, and reports each finished play to its completion, on the main loop.
//
// kVibrate is the vibration. A desktop has no vibrator: it "plays" for kVibrationSeconds in
// silence and completes, so a ring that repeats with vibration keeps its rhythm. An alert
// sound is the sound alone for the same reason. Playing a number that names no sound (0, a
// disposed one) does nothing and completes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace media {

class SystemSound {
 public:
  using ID = std::uint32_t;
  static constexpr ID kVibrate = 4095;
  static constexpr double kVibrationSeconds = 0.4;

  SystemSound() = delete;

  // A new sound from a WAVE file; 0 when the file is missing or not 16-bit PCM.
  static ID create(const std::string& path);
  // Forgets a sound, its completion and any play of it in progress.
  static void dispose(ID id);
  static void play(ID id);
  static void playAlert(ID id);
  // Called (posted on the main loop) after each play of `id` has finished; empty removes it.
  static void setCompletion(ID id, std::function<void()> done);

  // Plays in progress (for tests and the idle check).
  static int activePlays();
};

}  // namespace media
