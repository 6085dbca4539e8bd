// What a screen knows of a duel before its detail has arrived: the duel's id, the user whose
// space holds the post (the comment path names it) and the two preview pictures. The duel page
// shows the pictures while it asks for the detail.
#pragma once

#include <string>

#include "Platform/Base/Object.h"

class PKPreviewInfo : public base::Object {
  BASE_DECLARE_CLASS(PKPreviewInfo)

 public:
  PKPreviewInfo();
  ~PKPreviewInfo() override;

  std::string message_id;
  std::string owner_pic;  // may be relative to the download base
  std::string other_pic;  // empty while nobody has answered
  std::string owner;
};
