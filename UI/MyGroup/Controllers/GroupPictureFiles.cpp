/*
 * Passes the questions about covers and picked pictures on to MyGroupHandler; only a cover's
 * bundle path is worked out here.
 */
#include "UI/MyGroup/Controllers/GroupPictureFiles.h"

#include <filesystem>

#include "Platform/Base/Bundle.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"

const std::vector<std::string>& GroupPictureFiles::bundledCoverNames() { return MyGroupHandler::bundledCoverNames(); }

std::optional<std::string> GroupPictureFiles::bundledCoverPath(const std::string& name) {
  // The name "a" is looked up as "a@2x" of type "png".
  return base::Bundle::pathForResource(name + "@2x", "png");
}

bool GroupPictureFiles::isBundledCover(const std::string& path) { return MyGroupHandler::isBundledCoverFile(path); }

void GroupPictureFiles::notePicked(const std::string& path) { MyGroupHandler::notePickedPicture(path); }

bool GroupPictureFiles::isAttachable(const std::string& path) { return MyGroupHandler::isAttachablePictureFile(path); }
