// One user attached to an activity (signed up, a player, or ranked in a result category) as
// the local "_activity_user" table holds it. Made from stored rows only, or field by field by
// a screen; the activity, category and user type stay in the table.
#pragma once

#include <cstdint>
#include <string>

#include "UI/Space/Models/UserEntity.h"

class ActivityUser : public UserEntity {
  BASE_DECLARE_CLASS(ActivityUser)

 public:
  std::string activity_record_id;  // the user's entry in the activity
  std::int32_t vote_count = 0;

  void convertFromDBDictionary(const base::Value& row);
  // Records of this class never come from the server's form: the dictionary as it is given.
  static base::Value parseFromServerDictionary(const base::Value& dic) { return dic; }
};
