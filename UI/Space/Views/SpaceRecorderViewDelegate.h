// What the voice-introduction panel hands to its owner: a finished recording to upload.
#pragma once

#include <cstdint>
#include <string>

class SpaceRecorderViewDelegate {
 public:
  virtual ~SpaceRecorderViewDelegate() = default;
  // `path` is the clip's file, `type` the voice item type (6), `duration` whole seconds.
  virtual void passSyncFile(const std::string& path, std::int32_t type, float duration) = 0;
};
