// What a SpaceMusicePlayerView asks about the space's song.
#pragma once

#include <string>

class SpaceMusicePlayerView;

class SpaceMusicePlayerViewDataSource {
 public:
  virtual ~SpaceMusicePlayerViewDataSource() = default;
  virtual std::string musicName(SpaceMusicePlayerView& view) = 0;
  // Empty when there is none.
  virtual std::string musicURL(SpaceMusicePlayerView& view) = 0;
};
