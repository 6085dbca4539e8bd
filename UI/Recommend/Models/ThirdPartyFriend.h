// A friend of the user's linked outside account, as the server lists it (one element of
// "authUserInfos"."infos"): the name and nickname on the service, the id there, the avatar's
// address and whether the user has invited the friend (2) or not (any other value).
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/Mapper/VXMappedObject.h"

class ThirdPartyFriend : public VXMappedObject {
  BASE_DECLARE_CLASS(ThirdPartyFriend)

 public:
  static constexpr int kInvited = 2;

  std::string name;
  std::string nick;
  std::string openid;
  std::string url;
  int inviteStatus = 0;

  // Null for anything but a dictionary.
  static std::shared_ptr<ThirdPartyFriend> friendWithDictionary(const base::Value& dictionary);
  const std::string& avatarURL() const { return url; }
  bool invited() const { return inviteStatus == kInvited; }

  const VXFieldTable& fieldTable() const override;
};
