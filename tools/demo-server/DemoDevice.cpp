#include "tools/demo-server/DemoDevice.h"

#include <utility>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"

#ifndef TABRIN_DEMO_FIXTURES
#define TABRIN_DEMO_FIXTURES "tools/demo-server/fixtures"
#endif

namespace demo {

namespace {

// (sample under the served files, name on the device). The album's names are the camera's
// own kind, so they sort as the days they were taken; the song's file name is its title.
const std::vector<std::pair<const char*, const char*>>& albumSamples() {
  static const std::vector<std::pair<const char*, const char*>> samples = {
      {"files/album/1.jpg", "IMG_20261201083000.jpg"}, {"files/album/2.jpg", "IMG_20261203173000.jpg"},
      {"files/album/3.jpg", "IMG_20261206121500.jpg"}, {"files/album/4.jpg", "IMG_20261210090000.jpg"},
      {"files/album/5.jpg", "IMG_20261215190000.jpg"},
  };
  return samples;
}

bool copyIfMissing(const std::string& from, const std::string& to) {
  if (!base::FileUtil::copyIfAbsent(from, to)) {
    TLOG_WARN("demo device: cannot copy %@ to %@", from, to);
    return false;
  }
  return true;
}

void pointAt(const char* setting, const std::string& path) {
  if (!base::Settings::getString(setting).empty()) return;  // the user's own choice wins
  base::Settings::set(setting, base::Value(path));
}

}  // namespace

std::string DemoDevice::samplesFolder() { return std::string(TABRIN_DEMO_FIXTURES) + "/files"; }

bool DemoDevice::prepare(const std::string& folder, const std::string& documents) {
  const std::string album = folder + "/album";
  const std::string music = folder + "/music";
  if (!base::FileUtil::createDirectory(album) || !base::FileUtil::createDirectory(music)) {
    TLOG_WARN("demo device: cannot create %@", folder);
    return false;
  }
  const std::string samples = samplesFolder();
  const std::string marker = folder + "/.filled";
  // The album is filled once: photos the user deletes from it stay deleted.
  if (!base::FileUtil::exists(marker)) {
    bool all = true;
    for (const auto& [from, name] : albumSamples()) all &= copyIfMissing(samples + "/" + from, album + "/" + name);
    if (all) base::FileUtil::writeFile(marker, "");
  }
  copyIfMissing(samples + "/files/media/song.mp3", music + "/校园的早晨.mp3");
  copyIfMissing(samples + "/files/album/camera.jpg", folder + "/camera.jpg");
  copyIfMissing(samples + "/files/media/video.mp4", folder + "/camera.mp4");
  // What the microphone hears where the desktop has none: a spoken clip.
  copyIfMissing(samples + "/files/media/voice1.amr", folder + "/microphone.amr");
  // The address book is the user's too once copied: people added to it or removed stay so.
  copyIfMissing(std::string(TABRIN_DEMO_FIXTURES) + "/device/contacts.json", folder + "/contacts.json");

  const std::string documentsMarker = folder + "/.documents-filled";
  if (!documents.empty() && !base::FileUtil::exists(documentsMarker)) {
    bool all = true;
    for (const char* kind : {"Photo", "Music", "Other"}) all &= base::FileUtil::createDirectory(documents + "/" + kind);
    all &= copyIfMissing(samples + "/files/album/1.jpg", documents + "/Photo/IMG_20261201083000.jpg");
    all &= copyIfMissing(samples + "/files/album/3.jpg", documents + "/Photo/IMG_20261206121500.jpg");
    all &= copyIfMissing(samples + "/files/media/song.mp3", documents + "/Music/校园的早晨.mp3");
    all &= copyIfMissing(samples + "/cloud/plan.txt", documents + "/Other/学习计划.txt");
    if (all) base::FileUtil::writeFile(documentsMarker, "");
  }

  pointAt("photo_album", album);
  pointAt("music_library", music);
  pointAt("camera_image", folder + "/camera.jpg");
  pointAt("camera_video", folder + "/camera.mp4");
  pointAt("microphone_sound", folder + "/microphone.amr");
  pointAt("address_book", folder + "/contacts.json");
  return true;
}

}  // namespace demo
