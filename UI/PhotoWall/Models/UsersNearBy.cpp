/*
 * Turns one user dictionary of a server reply into plain fields and builds a UserInfo from three
 * of them on demand.
 */
#include "UI/PhotoWall/Models/UsersNearBy.h"

#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(UsersNearBy, base::Object)

namespace {

// Any other kind of value, such as a list, becomes empty text.
std::string nearByText(const base::Value& value) {
  if (value.isString()) return value.stringValue();
  if (value.isNumber()) return value.description();
  return {};
}

}  // namespace

UsersNearBy::UsersNearBy() = default;
UsersNearBy::~UsersNearBy() = default;

void UsersNearBy::convertFromServer(const base::Value& dic) {
  // Anything but a dictionary leaves the fields as they were.
  if (!dic.isDictionary()) return;
  avatar = nearByText(dic["avatar"]);
  distance = nearByText(dic["distance"]);
  enterprise_id = nearByText(dic["enterprise_id"]);
  user_id = nearByText(dic["id"]);
  name = nearByText(dic["name"]);
  school_name = nearByText(dic["school_name"]);
  time = nearByText(dic["time"]);
  audio = nearByText(dic["audio"]);
  sex = dic["sex"].intValue();
}

std::shared_ptr<UserInfo> UsersNearBy::user() const { return UserInfo::userInfoWithUserID(user_id, name, avatar); }
