// What the cloud-store picker hands the screen that opened it: the "_sync_files" row of the
// chosen file (a picture, song, video or voice clip, kept in the cloud or on the phone).
#pragma once

#include <memory>

#include "Platform/Base/Value.h"

class ContentInfo;

class StroageControllerDelegate {
 public:
  virtual ~StroageControllerDelegate() = default;
  virtual void passFile(const base::Value& row) = 0;

  // The content item the chat openers make of a picked row: a phone row ("_sync_files_locate"
  // "local") by its local path and without an item id, any other row by its file id and server
  // address; the thumbnail address, duration "0" and the row's kind either way.
  static std::shared_ptr<ContentInfo> contentItemWithSyncFile(const base::Value& row);
};
