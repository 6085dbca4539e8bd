// One file attached to a post being written: what the composers build from their pickers and
// the toolbar's voice clips, carry on the attachment strip's cells and read back on sending.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class FileData : public base::Object {
  BASE_DECLARE_CLASS(FileData)

 public:
  // Item types of an attached file.
  static constexpr std::int32_t kOtherFile = 2;
  static constexpr std::int32_t kImage = 3;
  static constexpr std::int32_t kMusic = 4;
  static constexpr std::int32_t kVideo = 5;
  static constexpr std::int32_t kVoice = 6;

  FileData();
  ~FileData() override;
  static std::shared_ptr<FileData> create(std::int32_t fileType, const std::string& fileUrl,
                                          float duration = 0);

  std::string description() const override;

  std::string fileId;    // set for a file already on the server (from the cloud store)
  std::string fileUrl;   // the server URL, or the local path
  std::string name;      // display name, when the caller has one
  std::int32_t fileType = 0;
  float duration = 0;    // seconds of a voice, music or video file
};
