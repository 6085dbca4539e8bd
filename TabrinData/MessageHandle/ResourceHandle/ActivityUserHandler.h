// The users attached to activities in "_activity_user": sign-up and player list replies and
// result-category replies saved (one list replaced on a refresh), one list read back in the
// order stored, one user's row updated, and rows deleted by their columns. A list is one
// (activity, category, user type); saves never touch another list. A fresh handler serves each
// task message.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityStoreRows.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

class ActivityUserDao;

class ActivityUserHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ActivityUserHandler)

 public:
  static constexpr int kSignedUp = 0;
  static constexpr int kPlayer = 1;
  static constexpr int kRanked = 1000001;

  // What a reply holds for the store.
  struct Reply {
    std::string activityID;
    std::string catagoryID;
    int userType = 0;
    bool hasList = false;  // "users.users" is a list
    base::Value rows = base::Value::array();
    activity_store_rows::VerifyStates verifyStates;
  };
  // A sign-up or player list: the type from the URL's "type" query, category "0".
  static Reply parseUserListReply(const base::Value& reply);
  // A result category's users: the category from "users.message_id", type 1000001.
  static Reply parseResultReply(const base::Value& reply);
  static Reply parseUsers(const base::Value& users, const std::string& activityID,
                          const std::string& catagoryID, int userType);

  ActivityUserHandler();
  ~ActivityUserHandler() override;

  void saveActivityUserFromDic(const base::Value& reply, int type, bool refresh);
  void saveActivityResultUserFromDic(const base::Value& reply, int type);
  void saveResult(const base::Value& users, const std::string& activityID,
                  const std::string& catagoryID, int userType, int type, bool refresh);
  base::Value getActivityUsersWithActivityID(const std::string& activityID, int userType);
  // One list's rows (column-keyed dictionaries) in the order stored.
  base::Value getActivityUsersWithActivityID(const std::string& activityID, int userType,
                               const std::string& catagoryID);
  // Sets the columns the row names on the row with the same four key values; completion 700225.
  void updateUser(const base::Value& row);
  // Deletes the rows whose columns equal every pair; completion 700225. An empty match (or a
  // key that is no column) deletes nothing.
  void deleteUser(const base::Value& match);

  std::shared_ptr<ActivityUserDao> dao;

 private:
  void save(const Reply& parsed, int type, bool refresh);
};
