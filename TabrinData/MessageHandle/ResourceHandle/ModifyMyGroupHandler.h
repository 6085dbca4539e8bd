// Changes of a group's profile, sent as the group create is but with PUT to the group's
// "info" and without a local row before the server's answer.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"

class ModifyMyGroupHandler : public MyGroupHandler {
  BASE_DECLARE_CLASS(ModifyMyGroupHandler)

 public:
  void initWithGroupId(const std::string& groupId);

 protected:
  bool writesLocalRow() const override { return false; }
};
