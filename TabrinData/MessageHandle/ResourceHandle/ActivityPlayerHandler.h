// The players of official activities in "_activity_player": a players reply saved (the
// activity's rows replaced on a refresh), the listed players of an activity read back in
// pinyin order, one row replaced, and rows deleted by their columns. Screens reach it only
// through task messages; a fresh handler serves each one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityStoreRows.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Database/RowList.h"

class ActivityPlayerDao;
class DMActivityPlayer;

class ActivityPlayerHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(ActivityPlayerHandler)

 public:
  // What a players reply holds for the store.
  struct Reply {
    std::string activityID;  // the number before "/compete/users" in the request URL; "" if none
    bool hasList = false;    // "competeUsers.users" is a list
    // One row per player object, in server order, under the bare names of the table's columns
    // (rowColumns()): what a save of the player's dictionary with the four set fields would bind.
    RowList rows{rowColumns()};
    // (user id, state) for each player with a non-blank "verifyState".
    activity_store_rows::VerifyStates verifyStates;
  };
  static Reply parseReply(const base::Value& reply);
  // "activity_id", "avatar", ..., "disabled": the players table's columns by their bare names.
  static const std::vector<std::string>& rowColumns();
  // The rows of one activity's player objects (non-objects skipped).
  static Reply parsePlayers(const base::Value& players, const std::string& activityID);
  // Capture 1 of "/(\d+)/compete/users" in `url`; "" when it does not occur.
  static std::string activityIDFromURL(const std::string& url);

  ActivityPlayerHandler();
  ~ActivityPlayerHandler() override;

  void saveActivityPlayer(const base::Value& reply, int type, bool refresh);
  void savePlayers(const base::Value& players, const std::string& activityID, int type,
                   bool refresh);
  // The listed players (disabled "false") of the activity, by pinyin.
  std::vector<std::shared_ptr<DMActivityPlayer>> playerListWithActivityID(
      const std::string& activityID);
  // Replaces the row with the same user and activity; completion 700236.
  void updateUser(const base::Value& row);
  // Deletes the rows whose columns equal every pair; completion 700236. An empty match (or a
  // key that is no column) deletes nothing.
  void deleteUser(const base::Value& match);

 private:
  void save(Reply parsed, int type, bool refresh);

  std::shared_ptr<ActivityPlayerDao> dao_;
};
