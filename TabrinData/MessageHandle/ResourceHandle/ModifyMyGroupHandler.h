// Changes of a group's profile, sent as the group create is but with PUT to the group's
// "info" and without a local row before the server's answer.
//
// The body is the whole record, "verify" included as the record has it. A logo file goes with
// it only when the record's logo names a file that the photo picker handed over in this run
// inside the app's image folder (isPickedPictureFile): a logo path that came from the server,
// or any other local path, never makes the edit read and upload a file. No other file is
// attached.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"

class ModifyMyGroupHandler : public MyGroupHandler {
  BASE_DECLARE_CLASS(ModifyMyGroupHandler)

 public:
  void initWithGroupId(const std::string& groupId);
  void handleCommonResource(base::Value resource, int type) override;

 protected:
  bool writesLocalRow() const override { return false; }
};
