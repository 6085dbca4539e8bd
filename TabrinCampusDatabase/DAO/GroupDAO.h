// The table object of "_groups". A row belongs to the user named in "_groups_userId" (each
// user keeps a copy of the groups their lists show); "_groups_user_id" is the creator.
// Every read here is synchronous. The lists read only confirmed rows (status 0 or none): a
// group being created is not the user's group until the server accepted it.
#pragma once

#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class GroupDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_groups";
  GroupDAO() : BaseDAO(kTableName) {}

  // The current user's groups (not associations) of the types 0, 1, 2 and 201.
  base::Value getMyGroupDataByType(const base::Value& unused, int type);
  base::Value getMyGroupDataByID(const std::string& groupId, int type, bool wait);
  // As getMyGroupDataByType, the associations.
  base::Value getMyGroupLeagueByType(const base::Value& unused, int type);
  base::Value getEnteredGroupsWithUserID(const std::string& userId);
  base::Value getEnteredLeagueWithUserID(const std::string& userId);
  base::Value getCreatedGroupListWithUserID(const std::string& userId);
  base::Value getEnteredGroupListWithUserID(const std::string& userId);
  // Joined with "_group_setting" (left join: groups without settings stay).
  base::Value getAllMyGroupListWithUserID(const std::string& userId);
};
