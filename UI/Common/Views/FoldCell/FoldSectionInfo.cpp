/*
 * Makes a section record from its title alone; the folded state and the unset content list come
 * from the member defaults.
 */
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"

BASE_REGISTER_CLASS(FoldSectionInfo, base::Object)

FoldSectionInfo::FoldSectionInfo() = default;
FoldSectionInfo::~FoldSectionInfo() = default;

std::shared_ptr<FoldSectionInfo> FoldSectionInfo::foldSectionInfoWithTitle(std::string title) {
  auto info = base::make<FoldSectionInfo>();
  info->setTitle(std::move(title));
  return info;
}
