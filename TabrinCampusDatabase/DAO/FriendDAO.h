// The table object of "_friends". A row describes one relation as one user keeps it:
// "_friends_user" owns the row, "_friends_friend" is the other user; "_friends_id",
// "_friends_user" and "_friends_friend" together are its key. "_friends_fstate" and
// "_friends_ustate" are the two sides of the friendship (2 on both: mutual friends),
// "_friends_fsmsstate" and "_friends_usmsstate" those of an SMS invitation, and
// "_friends_pmflag" the master-and-disciple flag.
//
// Every read waits and returns its rows; the current user is the session's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TabrinFoundation/Database/BaseDAO.h"

class DMFriend;

class FriendDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_friends";
  FriendDAO() : BaseDAO(kTableName) {}

  // "_friends_pmflag" of the last of the current user's mutual rows with that "_friends_id";
  // 0 when there is none.
  int getFriendRelationFlag(const std::string& friendId);
  // One row per other party of the current user's ordinary personal messages (the latest
  // message of each), joined with that party's mutual friend row of flag 1; newest first.
  base::Value getRelationedDiscriple();
  // The same, joined with a friend row of flag 1 that is not mutual.
  base::Value getUnrelationedDiscriple();
  // The current user's mutual rows of flag 3.
  base::Value getFinishedDiscriple();
  // The rows of any user whose flag is not 0, or that are mutual.
  base::Value filterDiscriple();
  // Friend requests to the current user (fstate 2, ustate 0) with their latest request
  // message (content type 4), one per "_friends_id".
  base::Value SearchStrangeList();
  // The current user's rows of that other user.
  base::Value SearchFriend(const std::string& friendUserId);
  // Incoming close-friend requests (fsmsstate 0, usmsstate 1) with their latest request
  // message (content type 36), one per "_friends_id"; each row's content type reads "36".
  base::Value SearchSMSRequest();
  // The current user's rows of that other user, one per friend.
  base::Value SearchPeople(const std::string& friendUserId);
  // Distinct rows of the close-friend requests and the friend requests (one per friend).
  int getSMSAndFriendCount();
  // Deletes the current user's row of each record ("_friends_id" and "_friends_friend"), in
  // one transaction, reported once under `type`; an empty list does nothing.
  void deleteSeveralFriends(const std::vector<std::shared_ptr<DMFriend>>& friends, int type);
  // Writes a friend record's changes into the current user's row of the record's full key:
  // only the columns the record carries change (an alias, flag or sort key it does not carry
  // stays), and no row is created. -1 when the record lacks its key.
  int updateFriend(const DMFriend& friendRecord, int type, bool wait);
};
