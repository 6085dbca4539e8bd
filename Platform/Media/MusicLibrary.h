// media::MusicLibrary: the device's music library, which on this platform is the folder named
// by the setting "music_library". Every file in it (not below it) that FFmpeg opens with a sound
// stream is a song: its title is the container's "title" tag, else the file name without its
// extension; its length comes from the container. A song's id is a plain token made from its
// file name (the same file always has the same id), so it can name a file of ours.
//
//   media::MusicLibrary::loadItems([](std::vector<media::MusicLibrary::Item> songs) { ... });
//
// Reading probes each file, so loadItems does it on a worker and answers on the main loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace media {

class MusicLibrary {
 public:
  static constexpr const char* kSettingName = "music_library";

  struct Item {
    std::string persistentID;  // plain token: [0-9a-f]{16}
    std::string title;         // display text only
    double playbackDuration = 0;  // seconds; 0 when the file tells none
    std::string assetPath;     // the song's file
  };

  MusicLibrary() = delete;

  // The folder of the setting; "" when none is set.
  static std::string folder();
  // The songs of the folder, by title then file name; empty without a folder. Blocking.
  static std::vector<Item> items();
  // items() on a worker; `done` runs on the main loop.
  static void loadItems(std::function<void(std::vector<Item>)> done);
  // The id of a file name.
  static std::string idForFileName(const std::string& fileName);
};

}  // namespace media
