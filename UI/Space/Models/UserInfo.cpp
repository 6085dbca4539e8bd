/*
 * Builds records for related people and resolves the name to show for them; the longer factory
 * goes through the shorter one, so the three base fields are filled in one place.
 */
#include "UI/Space/Models/UserInfo.h"

#include "Platform/Graphics/Image.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/RecordFields.h"

BASE_REGISTER_CLASS(UserInfo, UserEntity)

std::shared_ptr<UserInfo> UserInfo::userInfoWithUserID(const std::string& userId,
                                                       const std::string& name,
                                                       const std::string& avatar) {
  // Mobile number, SMS state, friend entry and picture stay empty on a record made this way.
  auto info = base::make<UserInfo>();
  info->user_id = userId;
  info->name = name;
  info->avatar = avatar;
  return info;
}

std::shared_ptr<UserInfo> UserInfo::userInfoWithUserID(const std::string& userId,
                                                       const std::string& name,
                                                       const std::string& avatar,
                                                       const std::string& mobile,
                                                       const std::string& smsSatus) {
  auto info = userInfoWithUserID(userId, name, avatar);
  info->mobile = mobile;
  info->smsStatus = smsSatus;
  return info;
}

std::string UserInfo::displayName() const {
  // The stored name is one input to the lookup by user id, so the result can differ from `name`.
  return record_fields::displayName(user_id, name);
}
