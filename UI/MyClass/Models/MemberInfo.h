// One member of a class group as the members list shows it: the user (id, name, avatar from the
// entry's "member" object, the display name from UserInfo) and the membership's own fields as
// the server sends them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Space/Models/UserInfo.h"

class MemberInfo : public UserInfo {
  BASE_DECLARE_CLASS(MemberInfo)

 public:
  std::string disable;
  std::string group_id;
  std::string memberId;  // the membership record's "id"
  std::string privilege;
  std::string time;
  std::string update_time;

  // One entry of "gmembers"."members"; anything but a dictionary gives an empty member.
  static std::shared_ptr<MemberInfo> fromEntry(const base::Value& entry);
  // The members of a members reply, in its order, disabled memberships included; none for a
  // reply without "gmembers"."members".
  static std::vector<std::shared_ptr<MemberInfo>> parseMembersDic(const base::Value& reply);
};
