#include "UI/Main/Model/CampusSpaceContent.h"

#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Model/School.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CampusSpaceContent, base::Object)

std::string CampusSpaceContent::displayName() const {
  return CampusSingleton::displayNameWithUserID(
      publisher.empty() ? base::Value() : base::Value(publisher), base::Value(name));
}

std::shared_ptr<UserInfo> CampusSpaceContent::user() const {
  return UserInfo::userInfoWithUserID(publisher, name, avatar);
}
