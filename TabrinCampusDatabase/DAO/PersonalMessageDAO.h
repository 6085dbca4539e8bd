// The table object of the personal messages "_personal_messages" (and, through PMSMSDAO, of
// the SMS personal messages). The tables belong to the personal-message plug-in, which creates
// them at start-up with createTables().
//
// A row belongs to one account: "_personal_messages_userId" is part of the key, so two
// accounts on one device keep their own copy of a message. Every read is limited to the
// current account (CampusSingleton::currentUserID) unless told otherwise, and every value in
// a query is bound.
//
// Synchronous reads return their rows (NULL columns absent; an empty array when the query
// fails). Asynchronous reads run on the database queue and broadcast their rows under the
// type given, with result 0; they return nil.
#pragma once

#include <functional>
#include <string>

#include "TabrinFoundation/Database/BaseDAO.h"

class TFDatabase;
class UserInfo;

class PersonalMessageDAO : public BaseDAO {
 public:
  static constexpr const char* kTableName = "_personal_messages";
  PersonalMessageDAO() : BaseDAO(kTableName) {}

  // Creates "_personal_messages" with its index on the other user, and
  // "_personal_messages_sms", when missing; a table made before the owner joined the key is
  // rebuilt with the new key and keeps its rows. Then enters both into the column map so that
  // the table objects can use them at once. Statement results are ignored (logged), as at
  // start-up.
  static void createTables(TFDatabase& db);

  // --- conversation lists ---
  // The newest conversation message per other party of `userId`, joined with that user's
  // friend row of the party (confirmed on either side, or master-and-disciple flag NULL, 0
  // or 5); newest first. Asynchronous, always broadcast as 100017; `type` is not used.
  base::Value SearchPMListWithUserId(const std::string& userId, int type);
  // Temporary conversations: the same selection joined with a friend row where one side is 0
  // and the flag is set. Synchronous.
  base::Value searchTMPPMListWithUserId(const std::string& userId, int type);
  // One conversation, newest first: by the user's id, or (id "0") by the mobile number.
  base::Value searchMessagesByFriend(const UserInfo& user);
  base::Value getUnReadPM();
  base::Value getUnReadPMCount();
  // The count as stored, or "0" when the query gives no row.
  base::Value getAllUnreadTmpPMCount();
  base::Value getLatestTmpPM();
  base::Value getUnreadTmpPMCount();

  // --- by message type (asynchronous) ---
  base::Value getPMWithPMType(const std::string& messageType, int type);
  base::Value getLatestPMWithPMType(const std::string& messageType, int count, int type);
  base::Value getPMUnreadCountWithPMType(const std::string& messageType, int type);
  base::Value getRecommPMWithType(int type);
  base::Value getRecommPMUnreadCountWithType(int type);
  base::Value getRecommPMUnreadWithCount(int count, int type);

  // The account's request notices from that party older (as text) than `beforeTime`.
  base::Value getAddFriendPMWithOtherID(const std::string& otherId, const std::string& beforeTime);
  // The master-and-disciple task list of the account: its own "_task_userInfo" rows of that
  // completion value, each with the last stored conversation message of its party. An empty
  // list while that table does not exist. Synchronous. Only the message's columns are read:
  // a task without a stored message gives a row without any.
  base::Value SearchTaskUserInfoPMListWithUserId(const std::string& complete, int type);
  // The same rows handed to `row` one at a time while the statement stands on each (none
  // without the game's table).
  void readTaskUserLatestPMs(const std::string& complete, const std::function<void(const TFResultSet&)>& row);
  static constexpr const char* kTaskUserLatestPMSQL =
      "SELECT pm.* FROM _task_userInfo AS t LEFT JOIN _personal_messages AS pm "
      "ON pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
      "WHERE p._personal_messages_userId = :user AND p._personal_messages_message_type = '0' "
      "AND p._personal_messages_other = t._task_userInfo_obj_id ORDER BY p.rowid DESC LIMIT 1) "
      "WHERE t._task_userInfo_complete = :complete AND t._task_userInfo_user_id = :user";

  // Deletes the account's rows of one conversation: other party `otherId`, and for a party
  // known only by its number (other "0") only the rows of that mobile number.
  int deleteConversation(const std::string& otherId, const std::string& mobile, int type, bool wait);

  // --- writes ---
  using BaseDAO::save;
  // REPLACE INTO after the request texts (fillPMContent) and the conversation copy of a
  // received acceptance; a dictionary or an array of them, anything else is no row (the type
  // is still reported).
  int save(base::Value rows, int type, bool wait);
  // A copy of the row with the fixed text of its request kind.
  base::Value fillPMContent(const base::Value& row) const;
  // What a save of `rows` (a dictionary or an array) writes: each row filled, and after a
  // received acceptance its copy as a conversation message. In memory.
  base::Value rowsToWrite(const base::Value& rows) const;

 protected:
  explicit PersonalMessageDAO(std::string tableName) : BaseDAO(std::move(tableName)) {}

  // "<table>_<field>" of this table object.
  std::string column(const char* field) const;
};
