// What an AMRPlayer tells its delegate; each call arrives on the main loop, posted (never from
// inside the player's own call).
#pragma once

class AMRPlayer;

class AMRPlayerDelegate {
 public:
  virtual ~AMRPlayerDelegate() = default;
  virtual void amrDidBeginPlayingWithPlayer(AMRPlayer&) {}
  virtual void amrDidEndPlayingWithPlayer(AMRPlayer&) {}
  // After each played buffer (up to 200 ms of sound).
  virtual void amrDidPlayOneTurnWithPlayer(AMRPlayer&) {}
};
