// Which local picture files a group's create or modify body may carry. A group record's logo
// and cover are plain texts that also come from the server (download paths) and from older
// runs, so a sender attaches a file only when it is
//   - a picture this run's photo picker made inside the app's image folder (noted through
//     notePicked when the picker hands it over), or
//   - one of the covers that come with the app (the bundle's "<name>@2x.png").
// Anything else is sent as the text it is and never read from disk.
#pragma once

#include <optional>
#include <string>
#include <vector>

class GroupPictureFiles {
 public:
  GroupPictureFiles() = delete;

  // The covers that come with the app, in the cover picker's order.
  static const std::vector<std::string>& bundledCoverNames();
  // The bundle file of a built-in cover ("<name>@2x.png"); nullopt when the app lacks it.
  static std::optional<std::string> bundledCoverPath(const std::string& name);
  static bool isBundledCover(const std::string& path);

  // Records a file the photo picker has just handed over.
  static void notePicked(const std::string& path);
  // A picked file of this run inside the image folder, or a built-in cover.
  static bool isAttachable(const std::string& path);
};
