// What a friend list tells its opener when the user confirms a non-empty choice.
#pragma once

#include "Platform/Base/Value.h"

class InviteFriendDelegate {
 public:
  virtual ~InviteFriendDelegate() = default;
  // The list's own choice is a dictionary keyed by friend user id; lists derived from it may
  // hand other dictionaries.
  virtual void confirmInviteFriend(const base::Value& dic) = 0;
  // A derived list that takes over the back item says this just before it leaves without a
  // choice.
  virtual void willPopController() {}
};
