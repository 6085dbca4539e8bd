// A user as lists, chats and avatar buttons handle one: the base user plus the mobile number,
// the close-friend (SMS) invitation state and the friend entry when the user is a friend.
#pragma once

#include <memory>
#include <string>

#include "UI/Space/Models/UserEntity.h"

class DMFriend;
namespace gfx {
class Image;
}

class UserInfo : public UserEntity {
  BASE_DECLARE_CLASS(UserInfo)

 public:
  // "1" requested, "2" accepted, "3" refused, as "_sms_status_accept" keeps it.
  std::string smsStatus;
  // The user's mobile number, as "_sms_status_mobile" keeps it.
  std::string mobile;
  // Set only when the record was built from a row joined with "_friends".
  std::shared_ptr<DMFriend> friendRelationship;
  // A picture already loaded for display.
  std::shared_ptr<gfx::Image> img;

  // How every record builds the UserInfo of a related person.
  static std::shared_ptr<UserInfo> userInfoWithUserID(const std::string& userId,
                                                      const std::string& name,
                                                      const std::string& avatar);
  static std::shared_ptr<UserInfo> userInfoWithUserID(const std::string& userId,
                                                      const std::string& name,
                                                      const std::string& avatar,
                                                      const std::string& mobile,
                                                      const std::string& smsSatus);

  // The session's display name for this user: the current user's own name, a stored alias,
  // else `name`; "游客" without a user id.
  std::string displayName() const;
};
