// One line of the invitation reward list ("_invite_record"): a contact the user invited, the
// reward for it and whether it was collected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Space/Models/UserInfo.h"

class DMInviteRecord : public UserInfo {
  BASE_DECLARE_CLASS(DMInviteRecord)

 public:
  // Inherited: user_id, name, avatar, mobile (the row's key).
  std::string count;          // how many inviters share the reward
  std::string money;          // the reward in hundredths of a yuan (shown divided by 100)
  std::string receive;        // "true" once collected
  std::string currentUserId;  // the owner of the row
  std::string status;

  void convertSingleFromDBDic(const base::Value& row);
  static std::vector<std::shared_ptr<DMInviteRecord>> convertFromDBArr(const base::Value& rows);
};
