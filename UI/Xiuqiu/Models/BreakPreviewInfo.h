// What an opener of a hand-holding post knows before the post is read: its id, the user whose
// space holds it (the stored row and the comment path name that user) and the two pictures.
// The same four values as a duel's preview, so the detail screens share the record.
#pragma once

#include "UI/PK/Models/PKPreviewInfo.h"

class BreakPreviewInfo : public PKPreviewInfo {
  BASE_DECLARE_CLASS(BreakPreviewInfo)

 public:
  BreakPreviewInfo();
  ~BreakPreviewInfo() override;
};
