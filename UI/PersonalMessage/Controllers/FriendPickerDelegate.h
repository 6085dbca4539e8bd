// The opener of a friend picker: it receives the ticked friends' rows on confirm and closes the
// picker itself (the picker never closes itself).
#pragma once

#include <vector>

#include "Platform/Base/Value.h"

class FriendPickerController;

class FriendPickerDelegate {
 public:
  virtual ~FriendPickerDelegate() = default;
  // The rows of the current friends that are ticked, in list order; empty when none is.
  virtual void friendPickerDidPickFriends(FriendPickerController& picker, const std::vector<base::Value>& friends) = 0;
};
