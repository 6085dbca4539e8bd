// What the cloud-store picker hands the screen that opened it: the "_sync_files" row of the
// chosen file (a picture, song, video or voice clip, kept in the cloud or on the phone).
#pragma once

#include "Platform/Base/Value.h"

class StroageControllerDelegate {
 public:
  virtual ~StroageControllerDelegate() = default;
  virtual void passFile(const base::Value& row) = 0;
};
