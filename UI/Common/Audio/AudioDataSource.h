// What a view or screen that shows a playback answers to the app-wide players: the key of the
// item it plays, and the player's state changes, progress and end. A player tells a source
// about its own item only (the player's playing identifier equals the source's identifier),
// unless the source asks to hear every state change. Several sources may carry one identifier:
// all of them then follow the same playback. Main thread only.
#pragma once

#include <string>

class AudioPlayerManager;

class AudioDataSource {
 public:
  virtual ~AudioDataSource() = default;

  // The key of the item this source plays; empty when it has none.
  virtual std::string identifier() const = 0;
  // The player's playing flag or load state changed.
  virtual void playStateChanged(AudioPlayerManager& player) = 0;
  // True makes the source hear every state change of the player, whatever it plays.
  virtual bool shouldPlayStateAllwaysBeNotified() const { return false; }
  // Seconds, while the item plays.
  virtual void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) {
    (void)player, (void)duration, (void)currentTime;
  }
  // The same with the buffered length; music only.
  virtual void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime,
                                   double bufferedTime) {
    (void)player, (void)duration, (void)currentTime, (void)bufferedTime;
  }
  // The item ended: `successfully` only when it ran to its end, never after a stop or a
  // replacement.
  virtual void playFinished(AudioPlayerManager& player, bool successfully, float duration) {
    (void)player, (void)successfully, (void)duration;
  }
};
