// Keeps the local friend table "_friends" in step with the server and answers the friend
// queries of the screens.
//
// Saves: the friend list fetched after login (700177) and pushed friend changes (700178), both
// {"friends": {"friends": [entry, ...]}}; an entry whose two states are "0" without a
// master-and-disciple flag ends the friendship and its row goes.
//
// Writes (700471, 700472, 700571, 700572): one friend's changed states through the outbox.
// Before the request only the row's "_friends_status" changes; the states change once the
// server agrees, and the request messages the change answers are deleted. Every write gets a
// task id of its own ("<friendship id>|<type>|<sequence>"), so two writes of one friendship
// never share job rows and each success step reads back the body it sent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinData/MessageHandle/ResourceHandler.h"

class DMFriend;
class FriendDAO;
class PersonalMessageDAO;

class FriendHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(FriendHandler)

 public:
  FriendHandler();
  ~FriendHandler() override;

  // ---- saves and writes ----
  void saveResultFromDic(const base::Value& dic, int type, bool refresh) override;
  void setTask(TaskEntity& task, const base::Value& resource, int type) override;
  // The friendship record id the task was written for (the row's key), from "key_task".
  std::string getTaskId(const base::Value& result) const override;
  base::Value generateJson(const base::Value& resource) override;
  void saveToDataBase(const base::Value& resource, int type) override;
  void sentTaskSuccessed(const base::Value& result, int type) override;
  int getRefreshMessageType(const base::Value& result) override;

  // Sets "_friends_pmflag" of the current user's row for that friend (700308 when written).
  void updateFriend(const std::string& friendUserId, const std::string& pmFlag);

  // ---- synchronous reads, one row per friend, ordered by "_friends_pinyin" ----
  // Mutual friends of the user that are not close friends.
  base::Value getFriendsWithUserId(const std::string& userId);
  // All mutual friends of the user.
  base::Value getAllFriendsWithUserId(const std::string& userId);
  // Rows the user confirmed and the other side did not.
  base::Value getStrangersWithUserId(const std::string& userId);
  // Close friends of the current user (the argument is not used).
  base::Value getsmsFriendsWithUserId(const std::string& ignored);
  // The current user's row for that friend, or nil.
  base::Value getMyFriendWithFriendId(const std::string& friendUserId);
  // The user's row for `friendUserId` when the two are friends on both sides, else nil.
  base::Value getMutualFriend(const std::string& userId, const std::string& friendUserId);
  base::Value getStrangeList();
  base::Value getSMSrequest();
  int getStrangeAndSMSCount();
  int getFriendPMFlag(const std::string& friendshipId);
  base::Value getDisciple();
  base::Value getUndisciple();
  base::Value getFinishedDisciple();
  base::Value getFilterDisciple();

  // A friend list or pushed change taken apart: the rows to save (entry keys, with "user" and
  // "pinyin" added) and the friendships that ended. `hasList` is false for a reply without
  // "friends"."friends" as an array.
  struct FriendChanges {
    bool hasList = false;
    base::Value saves;
    std::vector<std::shared_ptr<DMFriend>> ended;
  };
  static FriendChanges parseFriendList(const base::Value& reply, const std::string& userId);

  // The parts of a friend write's task id; the friendship id is "" for another shape.
  static std::string makeTaskId(const std::string& friendshipId, int type);
  static std::string friendshipIdOfTask(const std::string& taskId);

 private:
  base::Value readFriends(const std::string& where, const std::string& userId);

  std::shared_ptr<FriendDAO> friendDao;
  std::shared_ptr<PersonalMessageDAO> pmDao;
};
