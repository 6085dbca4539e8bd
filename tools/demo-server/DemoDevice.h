// demo::DemoDevice: what the phone of a demo user carries. The desktop has no photo album,
// music library, cameras or address book of its own, and maybe no microphone; their stand-ins
// are folders and files that the settings name ("photo_album", "music_library", "camera_image",
// "camera_video", "address_book", "microphone_sound"). For a user who named none of them, the demo environment fills a device
// folder from its sample files, so that the pickers open on real photos, a real song, a real
// video and real contacts.
//
//   demo::DemoDevice::prepare(base::AppFolders::ensureSubfolder(root, "demo") + "/device");
#pragma once

#include <string>

namespace demo {

class DemoDevice {
 public:
  DemoDevice() = delete;

  // Creates "<folder>/album" (sample photos), "<folder>/music" (a song), the camera's picture
  // and video, the microphone's clip and the address book "contacts.json" under <folder>, copying a sample only when
  // its file is missing (what the user added, removed or saved there stays as it is after the
  // first start). Then each of the six settings that is still empty is pointed at its folder
  // or file. False when the
  // folder cannot be made; the settings are then left alone.
  //
  // With `documents` (the app's Documents folder, what the cloud storage shows as the phone's
  // files) it also puts a few sample files there once: two photos in "Photo", the song in
  // "Music", a text in "Other", so there is something to upload; what the user removes from
  // there later stays removed.
  static bool prepare(const std::string& folder, const std::string& documents = std::string());

  // The sample files' folder of the source tree.
  static std::string samplesFolder();
};

}  // namespace demo
