// Asks to join a group, with a short message to its administrators, through the outbox.
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class EnterGroupHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(EnterGroupHandler)

 public:
  EnterGroupHandler();
  void initWithGroupId(const std::string& groupId);

  // The resource is the message text: {"message": text}.
  base::Value generateJson(const base::Value& resource) override;
};
