/*
 * Builds the song list by opening each plain file of the configured folder with the decoder and
 * keeping those with sound. Nothing is cached: every call of items() reads the folder and probes
 * the files again. loadItems() runs the same scan on a worker and hands the list over on the main
 * loop.
 */
#include "Platform/Media/MusicLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/DispatchQueue.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Media/MediaDecoder.h"

namespace media {

std::string MusicLibrary::folder() { return base::Settings::getString(kSettingName); }

std::string MusicLibrary::idForFileName(const std::string& fileName) {
  // Only the name is hashed, not the folder, so moving the whole library keeps the ids while
  // renaming a file changes its id.
  return base::Crypto::md5Hex(fileName).substr(0, 16);
}

std::vector<MusicLibrary::Item> MusicLibrary::items() {
  std::vector<Item> songs;
  const std::string dir = folder();
  if (dir.empty() || !base::FileUtil::isDirectory(dir)) return songs;
  for (const std::string& name : base::FileUtil::contentsOfDirectory(dir)) {
    if (name.empty() || name[0] == '.') continue;
    const std::string path = dir + "/" + name;
    // Only plain files are opened: a folder is no song, and a named pipe or a device in the folder
    // would block the decoder's open for ever.
    std::error_code ec;
    // With the error_code form a file that vanished since the listing is skipped instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    MediaDecoder decoder;
    if (decoder.open(path) != MediaDecoder::OpenResult::Opened || !decoder.hasAudio()) continue;
    Item item;
    item.persistentID = idForFileName(name);
    item.title = decoder.title();
    if (item.title.empty()) {
      const auto dot = name.rfind('.');
      // Only the last extension is cut: "a.b.mp3" becomes "a.b".
      item.title = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    }
    const double length = decoder.duration();
    // An unknown length may be NaN or infinite; both become 0, as does a negative one.
    item.playbackDuration = std::isfinite(length) && length > 0 ? length : 0;
    item.assetPath = path;
    songs.push_back(std::move(item));
  }
  std::stable_sort(songs.begin(), songs.end(), [](const Item& a, const Item& b) {
    // Equal titles fall back to the path, so the order does not depend on the directory listing.
    return a.title != b.title ? a.title < b.title : a.assetPath < b.assetPath;
  });
  return songs;
}

void MusicLibrary::loadItems(std::function<void(std::vector<Item>)> done) {
  base::DispatchQueue::global()->async([done = std::move(done)]() mutable {
    // Held by pointer because the posted lambda's captures are const; the list can still be moved
    // out to done.
    auto songs = std::make_shared<std::vector<Item>>(items());
    auto token = std::make_shared<base::PendingWork::Token>();
    base::MainLoop::current().post([token, songs, done = std::move(done)] {
      if (done) done(std::move(*songs));
    });
  });
}

}  // namespace media
