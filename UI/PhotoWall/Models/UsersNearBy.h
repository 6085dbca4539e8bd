// One user of the photo wall as the server lists them (nearby or newest): the picture, the
// distance in metres, the school, the voice introduction and the user's id and name. Values
// the reply gives as numbers are kept in their decimal text form.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class UserInfo;

class UsersNearBy : public base::Object {
  BASE_DECLARE_CLASS(UsersNearBy)

 public:
  UsersNearBy();
  ~UsersNearBy() override;

  // One user dictionary of the reply; a missing key leaves its field empty.
  void convertFromServer(const base::Value& dic);
  // A new record of the user for the name label and the space.
  std::shared_ptr<UserInfo> user() const;

  std::string avatar;
  std::string distance;
  std::string enterprise_id;
  std::string user_id;
  std::string name;
  std::string school_name;
  std::string time;
  std::string audio;
  int sex = 0;
};
