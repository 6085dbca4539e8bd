#include "UI/MyGroup/Controllers/GroupPictureFiles.h"

#include <filesystem>

#include "Platform/Base/Bundle.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"

const std::vector<std::string>& GroupPictureFiles::bundledCoverNames() {
  static const std::vector<std::string> names = {
      "my_group_select_wallpage_01", "my_group_select_wallpage_02", "my_group_select_wallpage_03"};
  return names;
}

std::optional<std::string> GroupPictureFiles::bundledCoverPath(const std::string& name) {
  return base::Bundle::pathForResource(name + "@2x", "png");
}

bool GroupPictureFiles::isBundledCover(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // Compared after resolving links and dots, so "…/Resources/../x" or a link to another file
  // never passes for a cover.
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return false;
  for (const std::string& name : bundledCoverNames()) {
    const auto cover = bundledCoverPath(name);
    if (!cover) continue;
    const std::filesystem::path own = std::filesystem::canonical(*cover, error);
    if (!error && own == file) return true;
  }
  return false;
}

void GroupPictureFiles::notePicked(const std::string& path) { MyGroupHandler::notePickedPicture(path); }

bool GroupPictureFiles::isAttachable(const std::string& path) {
  return MyGroupHandler::isPickedPictureFile(path) || isBundledCover(path);
}
