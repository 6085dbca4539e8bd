/*
 * Adds the grab details to the base user record and hands id, name and avatar on as a UserInfo.
 */
#include "UI/MasterDisciple/Models/MARecommendUser.h"

#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MARecommendUser, UserEntity)

MARecommendUser::MARecommendUser() = default;
MARecommendUser::~MARecommendUser() = default;

void MARecommendUser::convertFromDictionary(const base::Value& dic) {
  UserEntity::convertFromDictionary(dic);
  // The base class has already been given the value; anything but a dictionary leaves this class's
  // own fields unchanged.
  if (!dic.isDictionary()) return;
  sex = dic["sex"].intValue();
  const base::Value school = dic["school_name"];
  school_name = school.isPresent() ? school.stringValue() : std::string();
  task_count = dic["task_count"].intValue();
}

std::shared_ptr<UserInfo> MARecommendUser::userInfo() const {
  return UserInfo::userInfoWithUserID(user_id, name, avatar);
}
