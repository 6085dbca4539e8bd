// What the compact voice-introduction control hands to its owner: a finished recording.
#pragma once

#include <cstdint>
#include <string>

class SpaceDescriptionVoiceViewDelegate {
 public:
  virtual ~SpaceDescriptionVoiceViewDelegate() = default;
  // `path` is the clip's file, `type` the voice item type (6), `duration` whole seconds.
  virtual void passSyncFile(const std::string& path, std::int32_t type, float duration) = 0;
};
