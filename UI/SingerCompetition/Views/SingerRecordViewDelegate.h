// What the song record-or-pick popup tells its owner, the song upload screen.
#pragma once

#include <string>

class SingerRecordViewDelegate {
 public:
  virtual ~SingerRecordViewDelegate() = default;
  // A recorded take is ready under this name.
  virtual void didRecordFinish(const std::string& path, float seconds, const std::string& name) = 0;
  // The user asks for the music library.
  virtual void openMusiceLibrary() = 0;
  // The user confirmed the picked song under this name (whether one was picked is the
  // owner's check).
  virtual void selectedMusicWithName(const std::string& name) = 0;
};
