// A plain user record that only holds values.
#pragma once

#include <string>

#include "Platform/Base/Object.h"

// Apart from the delete flag every field is text, ids and times included; a new record starts with
// empty texts and isDelete false.
class DMUser : public base::Object {
  BASE_DECLARE_CLASS(DMUser)

 public:
  bool isDelete = false;
  std::string userID;
  std::string userMobile;
  std::string userName;
  std::string userAvatar;
  std::string userVcard;
  std::string status;
  std::string loginTime;
  std::string updateTime;
  std::string userCountry;
  std::string userCreateTime;
  std::string userTemplateId;
  std::string password;
};
