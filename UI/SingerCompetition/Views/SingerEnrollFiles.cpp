// The composers' FileData form of the enrolment record's post maker. It lives with the screens
// that hold FileData (a record may not include a screen-layer header); the record's own form
// does the work.
#include "UI/Common/Views/FileData.h"
#include "UI/SingerCompetition/Models/DMSingerEnrollInfo.h"

std::shared_ptr<DMSpace> DMSingerEnrollInfo::generatePersonalSpaceWithContentMessage(
    const std::string&, const std::vector<std::shared_ptr<FileData>>& files, int messageType) {
  std::vector<File> plain;
  for (const auto& file : files) {
    if (!file) continue;
    plain.push_back({file->fileId, file->fileUrl, file->name, file->fileType, file->duration});
  }
  return generatePersonalSpaceWithFiles(plain, messageType);
}
