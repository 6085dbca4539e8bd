/*
 * Holds the SELECTs behind the group lists, with the owner of the rows bound by name in each. The
 * getMyGroup reads take the signed-in user as owner, while most others take the user id the caller
 * passes. The reads differ mainly in how they filter type, verification and creator, and the list
 * reads share the condition that a row's status is settled.
 */
#include "TabrinCampusDatabase/DAO/GroupDAO.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

base::Value userParam(const std::string& user) {
  return base::Value::dictionary({{"user", base::Value(user)}});
}

// The parentheses keep the OR inside the AND chain it is appended to. The NULL test is needed
// because "= 0" is not true for a NULL status.
constexpr const char* kStatusSettled = "(_groups_status = 0 OR _groups_status IS NULL)";

}  // namespace

// Splits the same types with getMyGroupLeagueByType by "_groups_verify": 0 here, anything else
// there. A row whose verify is NULL satisfies neither comparison and is in neither list.
base::Value GroupDAO::getMyGroupDataByType(const base::Value&, int type) {
  return searchWithSQL(
      "SELECT * FROM _groups WHERE _groups_userId = :user AND _groups_type IN ('0', '1', '2', "
      "'201') AND _groups_verify = 0 AND (_groups_status = 0 OR _groups_status IS NULL)",
      userParam(CampusSingleton::signedInUserID()), type, true);
}

// No status condition here, so a group still being created is found too.
base::Value GroupDAO::getMyGroupDataByID(const std::string& groupId, int type, bool wait) {
  return search(base::Value::dictionary({{"_groups_userId", base::Value(CampusSingleton::signedInUserID())},
                                         {"_groups_id", base::Value(groupId)}}),
                type, wait);
}

base::Value GroupDAO::getMyGroupLeagueByType(const base::Value&, int type) {
  return searchWithSQL(
      "SELECT * FROM _groups WHERE _groups_userId = :user AND _groups_type IN ('0', '1', '2', "
      "'201') AND _groups_verify != 0 AND (_groups_status = 0 OR _groups_status IS NULL)",
      userParam(CampusSingleton::signedInUserID()), type, true);
}

// Type '202' is left out here but kept by getEnteredLeagueWithUserID, which drops only '2'. A NULL
// type fails both tests.
base::Value GroupDAO::getEnteredGroupsWithUserID(const std::string& userId) {
  return searchWithSQL(std::string("SELECT * FROM _groups WHERE _groups_userId = :user AND "
                                   "_groups_disabled = 'false' AND _groups_type NOT IN ('2', '202') "
                                   "AND ") + kStatusSettled,
                       userParam(userId), 0, true);
}

base::Value GroupDAO::getEnteredLeagueWithUserID(const std::string& userId) {
  return searchWithSQL(std::string("SELECT * FROM _groups WHERE _groups_userId = :user AND "
                                   "_groups_disabled = 'false' AND _groups_type != '2' AND ") +
                           kStatusSettled,
                       userParam(userId), 0, true);
}

// The owner is the signed-in user and `userId` is only the creator, so this finds the groups that
// user created among the signed-in user's own rows.
base::Value GroupDAO::getCreatedGroupListWithUserID(const std::string& userId) {
  return searchWithSQL(
      std::string("SELECT * FROM _groups WHERE _groups_userId = :user AND _groups_disabled = 'false' AND "
                  "_groups_user_id = :creator AND ") + kStatusSettled,
      base::Value::dictionary({{"user", base::Value(CampusSingleton::signedInUserID())}, {"creator", base::Value(userId)}}),
      0, true);
}

// The one bound :user serves as owner and as the creator to exclude, which makes this the user's
// groups created by others.
base::Value GroupDAO::getEnteredGroupListWithUserID(const std::string& userId) {
  return searchWithSQL(std::string("SELECT * FROM _groups WHERE _groups_userId = :user AND "
                                   "_groups_disabled = 'false' AND _groups_user_id != :user AND ") +
                           kStatusSettled,
                       userParam(userId), 0, true);
}

// The user test on the settings belongs in the ON clause: in the WHERE clause it would drop the
// groups that have no settings row. A type '201' casts to 201 and is left out.
base::Value GroupDAO::getAllMyGroupListWithUserID(const std::string& userId) {
  // The types are compared as numbers ("3" < "200" as text is false), and only the user's own
  // settings join, so another account's mute neither leaks nor doubles a group.
  return searchWithSQL(std::string("SELECT * FROM _groups LEFT JOIN _group_setting ON "
                                   "_group_setting_group_id = _groups_id AND "
                                   "_group_setting_user_id = :user WHERE _groups_userId = :user AND "
                                   "_groups_disabled = 'false' AND CAST(_groups_type AS INTEGER) < "
                                   "200 AND ") + kStatusSettled,
                       userParam(userId), 0, true);
}
