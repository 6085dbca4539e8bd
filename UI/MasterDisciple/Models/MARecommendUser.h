// A junior offered for grabbing (from the grab list or a grab-board offer): the user, the sex
// mark (2 is female), the school and how many masters have grabbed the junior already.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Space/Models/UserEntity.h"

class UserInfo;

class MARecommendUser : public UserEntity {
  BASE_DECLARE_CLASS(MARecommendUser)

 public:
  MARecommendUser();
  ~MARecommendUser() override;

  // "id", "name", "avatar" as every user record, then "sex", "school_name" and "task_count".
  void convertFromDictionary(const base::Value& dic);
  std::shared_ptr<UserInfo> userInfo() const;

  int sex = 0;
  std::string school_name;
  int task_count = 0;
};
