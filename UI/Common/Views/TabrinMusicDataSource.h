// What a TabrinMusicControl asks about its song.
#pragma once

#include <string>

#include "Platform/Base/Value.h"

class TabrinMusicControl;

class TabrinMusicDataSource {
 public:
  virtual ~TabrinMusicDataSource() = default;
  // A file name; the control shows it without its extension.
  virtual std::string musicName(TabrinMusicControl& control) = 0;
  // The URL to play; empty when there is none.
  virtual std::string musicURL(TabrinMusicControl& control) = 0;
  // Nil or a dictionary whose "duration" is the length in milliseconds.
  virtual base::Value musicMetaData(TabrinMusicControl& control) { (void)control; return base::Value(); }
};
