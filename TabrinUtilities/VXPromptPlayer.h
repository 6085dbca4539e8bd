// Plays a short interface sound (a ring tone, an alert, the vibration) a number of times with
// a pause between plays, optionally as an alert sound that vibrates. Push-to-talk rings an
// incoming call with a player made from the bundle's "ringing.wav", playWithVibrate on and
// repeatCount 0, stopped with stopImmediately(true) when the call alert closes.
//
// repeatCount: 0 plays until stopped, n > 0 plays n times per start, below 0 plays nothing.
// A stop lets a play already scheduled in the gap sound once more; its completion then ends
// the cycle. isPlaying() stays true after the last repetition until stop. Completions reach
// only players that are still registered. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class VXPromptPlayer : public base::Object {
  BASE_DECLARE_CLASS(VXPromptPlayer)

 public:
  using SoundID = std::uint32_t;

  VXPromptPlayer() = default;
  ~VXPromptPlayer() override;

  static std::shared_ptr<VXPromptPlayer> vibratePromptPlayer();
  static std::shared_ptr<VXPromptPlayer> initWithSystemSoundID(SoundID id);
  // A player for a WAVE file; a file that is not a sound leaves it silent.
  static std::shared_ptr<VXPromptPlayer> initWithURL(const std::string& path);

  void start();
  void stop() { stopImmediately(false); }
  // With `immediately`, also unregisters the sound (a file's sound is made again on start).
  void stopImmediately(bool immediately);

  bool isPlaying() const { return playing_; }
  bool isRegistered() const { return registered_; }
  bool playWithVibrate() const { return playWithVibrate_; }
  void setPlayWithVibrate(bool on) { playWithVibrate_ = on; }
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int count) { repeatCount_ = count; }
  double repeatGapInterval() const { return repeatGapInterval_; }
  void setRepeatGapInterval(double seconds) { repeatGapInterval_ = seconds; }
  // Plays since the last start.
  int counter() const { return counter_; }
  SoundID soundID() const { return soundID_; }

 private:
  void registerSound();
  void unregisterSound();
  void play();
  void handleCompletion();

  SoundID soundID_ = 0;
  std::string soundURL_;
  bool registered_ = false;
  bool playing_ = false;
  bool playWithVibrate_ = false;
  double repeatGapInterval_ = 0;
  int repeatCount_ = 1;
  int counter_ = 0;
};
