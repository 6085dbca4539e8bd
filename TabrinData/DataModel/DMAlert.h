// One alert of the status-bar alert queue (a personal message, a friend request, a group
// message). Alerts with the same alertId and type are merged by adding their counts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"

class UserInfo;

class DMAlert : public base::Object {
  BASE_DECLARE_CLASS(DMAlert)

 public:
  // Kinds of alert (`type`).
  static constexpr int kPersonalMessage = 0;
  static constexpr int kFriendRequest = 1;
  static constexpr int kFriendRequestAnswer = 2;
  static constexpr int kStrangerList = 3;
  static constexpr int kSilent = 4;
  static constexpr int kGroupMessage = 5;

  std::string alertId;  // the other user ("0" for a phone number) or the group
  std::string content;  // the text shown
  int type = 0;
  std::shared_ptr<UserInfo> data;  // the sender
  int count = 0;                   // messages merged into this alert
};
