// One user's entry of a user ranking, as the server sends it and as `_rank` stores it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/Mapper/BaseDM.h"

class UserInfo;

class DMRank : public BaseDM {
  BASE_DECLARE_CLASS(DMRank)

 public:
  std::string avatar;        // "avatar"        / "_rank_avatar"
  std::string name;          // "name"          / "_rank_name"
  std::string userId;        // "id"            / "_rank_id"
  std::string shoolName;     // "school_name"   / "_rank_school_name"
  std::string departName;    // "depart_name"   / "_rank_depart_name"
  std::string enterpriseId;  // "enterprise_id" / "_rank_enterprise_id"
  std::string praiseNum;     // "praiseNum"     / "_rank_praiseNum" (an integer column)
  int boyCount = 0;          // "boy_count"     / "_rank_boy_count"
  int girlCount = 0;         // "girl_count"    / "_rank_girl_count"

  // The `_rank` rows of a "userranks" reply, in the reply's order: each user entry copied,
  // with "_rank_type" set to the ranking's "type"; the other columns come from the entry's
  // plain keys. An empty list when the reply holds no users.
  static base::Value parseObjects(const base::Value& reply);

  void convertServerDicToDMRank(const base::Value& dic);
  void convertFromDBDictionary(const base::Value& row);

  std::shared_ptr<UserInfo> convertToUserInfo() const;
  // "牵手帖 %d" of the praise count for rank type 7, else the count as decimal text.
  std::string rankDescriptionForType(int type) const;
  std::string displayName() const;
};
