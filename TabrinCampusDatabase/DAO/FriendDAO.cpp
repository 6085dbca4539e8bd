/*
 * Answers friend, request and disciple queries over "_friends", several of them joined with
 * "_personal_messages", and deletes or updates rows by their full key. The SQL is put together
 * from shared fragments, while ids are bound as parameters. Most statements rely on
 * currentUserParams for :user, so a fragment that uses the name only works with those parameters.
 * A change to a fragment reaches each method that splices it in.
 */
#include "TabrinCampusDatabase/DAO/FriendDAO.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace {

// Builds a new dictionary on each call, so callers can add their own names to it.
base::Value currentUserParams() {
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::sharedInstance()->currentUserID())}});
}

// Holds only ANDed tests, so it can stand next to another AND without parentheses.
constexpr const char* kMutual = "_friends_fstate = '2' AND _friends_ustate = '2'";

// The disciple lists: the latest ordinary message of each party of the current user, joined
// with one friend row of flag 1 per party that passes `friendCondition`.
std::string discipleSQL(const char* friendCondition) {
  // The inner query picks one rowid per party. The cast makes times compare as numbers, as text
  // "9" would sort after "10", and equal times fall to the higher rowid, so exactly one message
  // remains. Grouping the friend rows by party keeps that message from appearing once per friend
  // row. The parentheses around the condition are needed for a caller that passes an OR.
  return base::format(
      "SELECT * FROM _personal_messages AS pm "
      "JOIN (SELECT * FROM _friends WHERE _friends_user = :user AND _friends_pmflag = '1' "
      "AND (%s) GROUP BY _friends_friend) AS f ON f._friends_friend = pm._personal_messages_other "
      "WHERE pm._personal_messages_userId = :user AND pm._personal_messages_message_type = '0' "
      "AND pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
      "WHERE p._personal_messages_userId = :user AND p._personal_messages_message_type = '0' "
      "AND p._personal_messages_other = pm._personal_messages_other "
      "ORDER BY CAST(p._personal_messages_time AS INTEGER) DESC, p.rowid DESC LIMIT 1) "
      "ORDER BY CAST(pm._personal_messages_time AS INTEGER) DESC",
      friendCondition);
}

// Friend requests to the current user with their latest request message.
constexpr const char* kStrangersFrom =
    "FROM _friends JOIN _personal_messages AS pm ON _friends_friend = pm._personal_messages_other "
    "WHERE _friends_user = :user AND _friends_fstate = '2' AND _friends_ustate = '0' "
    "AND pm._personal_messages_content_type = '4' "
    "AND pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
    "WHERE p._personal_messages_other = _friends_friend AND p._personal_messages_content_type = '4' "
    "ORDER BY CAST(p._personal_messages_time AS INTEGER) DESC, p.rowid DESC LIMIT 1) ";

// Incoming close-friend requests of the current user with their latest request message.
constexpr const char* kSMSRequestsFrom =
    "FROM _personal_messages AS pm JOIN _friends ON _friends_friend = pm._personal_messages_other "
    "AND _friends_user = pm._personal_messages_userId "
    "WHERE _friends_fsmsstate = '0' AND _friends_usmsstate = '1' "
    "AND pm._personal_messages_content_type = '36' AND pm._personal_messages_dir = 'false' "
    "AND pm._personal_messages_userId = :user "
    "AND pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
    "WHERE p._personal_messages_userId = :user AND p._personal_messages_other = _friends_friend "
    "AND p._personal_messages_content_type = '36' AND p._personal_messages_dir = 'false' "
    "ORDER BY CAST(p._personal_messages_time AS INTEGER) DESC, p.rowid DESC LIMIT 1) ";

}  // namespace

int FriendDAO::getFriendRelationFlag(const std::string& friendId) {
  base::Value params = currentUserParams();
  params.set("id", base::Value(friendId));
  // The mutual test is part of the query, so a one-sided friendship reads as flag 0 whatever its
  // row stores.
  base::Value rows = searchWithSQL(
      base::format("SELECT _friends_pmflag FROM _friends WHERE _friends_user = :user AND %s "
                   "AND _friends_id = :id",
                   kMutual),
      params, 0, true);
  auto list = rows.arrayRef();
  if (!list || list->empty()) return 0;
  return list->lastObject()["_friends_pmflag"].intValue();
}

base::Value FriendDAO::getRelationedDiscriple() {
  return searchWithSQL(discipleSQL(kMutual), currentUserParams(), 0, true);
}

base::Value FriendDAO::getUnrelationedDiscriple() {
  // IS NOT treats NULL as an ordinary value, so a row with states 2 and NULL counts as not mutual.
  // With <> that test would give NULL and the row would be lost.
  return searchWithSQL(
      discipleSQL("_friends_fstate IS NOT '2' OR _friends_ustate IS NOT '2'"), currentUserParams(), 0,
      true);
}

base::Value FriendDAO::getFinishedDiscriple() {
  return searchWithSQL(
      base::format("SELECT * FROM _friends WHERE _friends_user = :user AND %s "
                   "AND _friends_pmflag = '3'",
                   kMutual),
      currentUserParams(), 0, true);
}

base::Value FriendDAO::filterDiscriple() {
  // No user is bound, so rows kept by other accounts on the device come back too. A row whose flag
  // is NULL fails the first test and appears only if it is mutual.
  return searchWithSQL(
      base::format("SELECT * FROM _friends WHERE _friends_pmflag <> '0' OR (%s)", kMutual), 0,
      true);
}

base::Value FriendDAO::SearchStrangeList() {
  // The fragment ends with a space, which lets GROUP BY follow directly. Grouping leaves one row
  // for each "_friends_id".
  return searchWithSQL(std::string("SELECT * ") + kStrangersFrom + "GROUP BY _friends_id",
                       currentUserParams(), 0, true);
}

base::Value FriendDAO::SearchFriend(const std::string& friendUserId) {
  base::Value params = currentUserParams();
  params.set("friend", base::Value(friendUserId));
  return searchWithSQL(
      "SELECT * FROM _friends WHERE _friends_user = :user AND _friends_friend = :friend", params,
      0, true);
}

base::Value FriendDAO::SearchSMSRequest() {
  base::Value rows = searchWithSQL(std::string("SELECT * ") + kSMSRequestsFrom + "GROUP BY _friends_id",
                                   currentUserParams(), 0, true);
  // The content type is set on copies, so the rows the search returned stay as they were. A result
  // that is not an array gives an empty list.
  base::Value copies = base::Value::array();
  if (auto list = rows.arrayRef()) {
    for (const base::Value& row : *list) {
      base::Value copy = row.copy();
      copy.set("_personal_messages_content_type", base::Value("36"));
      copies.append(copy);
    }
  }
  return copies;
}

base::Value FriendDAO::SearchPeople(const std::string& friendUserId) {
  base::Value params = currentUserParams();
  params.set("friend", base::Value(friendUserId));
  // Rows of the same pair under different "_friends_id" values fold into one here, while
  // SearchFriend returns them all.
  return searchWithSQL(
      "SELECT * FROM _friends WHERE _friends_user = :user AND _friends_friend = :friend "
      "GROUP BY _friends_friend",
      params, 0, true);
}

int FriendDAO::getSMSAndFriendCount() {
  // UNION matches columns by position, so both halves must select this same list. It also drops
  // rows equal in all five columns: a person with two requests counts twice if the message texts
  // differ, and once if everything listed is the same.
  const std::string keyColumns =
      "SELECT _friends_id, _friends_user, _friends_friend, pm._personal_messages_message, "
      "pm._personal_messages_message_type ";
  const std::string sql = "SELECT count(*) FROM (" + keyColumns + kSMSRequestsFrom +
                          "GROUP BY _friends_id UNION " + keyColumns + kStrangersFrom +
                          "GROUP BY _friends_friend)";
  base::Value rows = searchWithSQL(sql, currentUserParams(), 0, true);
  // The count has no alias in the statement, so its column is read under the expression's own
  // text.
  return rows[0]["count(*)"].intValue();
}

void FriendDAO::deleteSeveralFriends(const std::vector<std::shared_ptr<DMFriend>>& friends,
                                     int type) {
  // Read once before the loop, so all deletions concern the same account.
  const std::string user = CampusSingleton::sharedInstance()->currentUserID();
  base::Value params = base::Value::array();
  for (const auto& entry : friends) {
    if (!entry) continue;
    // The record's friendId is the relation's "_friends_id", and its serverId is the other user in
    // "_friends_friend"; swapping them would match the wrong rows or none.
    params.append(base::Value::dictionary({{"user", base::Value(user)},
                                           {"id", base::Value(entry->friendId)},
                                           {"friend", base::Value(entry->serverId)}}));
  }
  // A list holding only null entries ends here as well, and then nothing is reported under the
  // type.
  if (params.count() == 0) return;
  update("DELETE FROM _friends WHERE _friends_user = :user AND _friends_id = :id "
         "AND _friends_friend = :friend",
         params, type, false);
}

int FriendDAO::updateFriend(const DMFriend& friendRecord, int type, bool wait) {
  // Both parts are required, since an empty one would leave the key unable to name the intended
  // row.
  if (friendRecord.friendId.empty() || friendRecord.serverId.empty()) {
    TLOG_WARN("friend change without its key (entry %@, friend %@) not written",
              friendRecord.friendId, friendRecord.serverId);
    return -1;
  }
  // The owner comes from the session and not from the record, so a change is aimed at the current
  // user's own row.
  base::Value key = base::Value::dictionary(
      {{"_friends_id", base::Value(friendRecord.friendId)},
       {"_friends_user", base::Value(CampusSingleton::sharedInstance()->currentUserID())},
       {"_friends_friend", base::Value(friendRecord.serverId)}});
  return updateByPrimeKeyValue(friendRecord.convertToDBDic(), key, type, wait);
}
