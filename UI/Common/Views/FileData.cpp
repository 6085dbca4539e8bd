/*
 * Fills a record from a type, an address and a duration, and prints those three as text; fileId
 * and name stay empty until the caller sets them.
 */
#include "UI/Common/Views/FileData.h"

#include "Platform/Base/Format.h"

BASE_REGISTER_CLASS(FileData, base::Object)

FileData::FileData() = default;
FileData::~FileData() = default;

std::shared_ptr<FileData> FileData::create(std::int32_t fileType, const std::string& fileUrl,
                                           float duration) {
  auto data = base::make<FileData>();
  data->fileType = fileType;
  data->fileUrl = fileUrl;
  data->duration = duration;
  return data;
}

std::string FileData::description() const {
  // Two decimals: 3.5 seconds prints as 3.50.
  return base::format("FileData:<fileType:%d, fileUrl:%@, duration:%.2f>", fileType, fileUrl,
                      static_cast<double>(duration));
}
