// A friend request through the outbox, telling the server from which list the user found the
// friend (the "from" query value).
#pragma once

#include <string>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class AddFriendHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(AddFriendHandler)

 public:
  AddFriendHandler();
  void initWithData(const std::string& friendId, int recommType = 0);
};
