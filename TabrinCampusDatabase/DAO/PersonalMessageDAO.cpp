/*
 * Sets up the two personal-message tables, runs the conversation and system-message queries, and
 * completes rows before they are stored. createTables comes before any other use: it brings older
 * tables under the key with the owner and publishes their actual columns to
 * DatabaseTablesSingleton. The queries are assembled from shared SQL fragments that expect the
 * message row under the alias pm and the account bound as :user. Rows to be saved go through
 * rowsToWrite and fillPMContent before BaseDAO::save gets them.
 */
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"

#include <set>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

// The column lists of both tables; the owner "…_userId" is part of each key, so two accounts
// on one device keep their own copy of one server message.
constexpr const char* kMessageColumns =
    "_personal_messages_message TEXT, "
    "_personal_messages_message_type TEXT, _personal_messages_content_type TEXT, "
    "_personal_messages_text TEXT, _personal_messages_delete TEXT, _personal_messages_dir TEXT, "
    "_personal_messages_other TEXT, _personal_messages_read TEXT, "
    "_personal_messages_attachment TEXT, _personal_messages_time TEXT, "
    "_personal_messages_userId TEXT, _personal_messages_name TEXT, "
    "_personal_messages_avatar TEXT, _personal_messages_mobile TEXT, "
    "_personal_messages_recomm_type INTEGER, _personal_messages_recomm_name TEXT, "
    "_personal_messages_recomm_avatar TEXT, _personal_messages_status TEXT, "
    "_personal_messages_extra_contents TEXT, _personal_messages_special_emo TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
    "PRIMARY KEY (_personal_messages_message, _personal_messages_message_type, "
    "_personal_messages_userId)";
// Unlike the table above, the key here has no message type, and there are no name, avatar, recomm
// or extra-contents columns.
constexpr const char* kSmsColumns =
    "_personal_messages_sms_message TEXT, _personal_messages_sms_message_type TEXT, "
    "_personal_messages_sms_content_type TEXT, _personal_messages_sms_text TEXT, "
    "_personal_messages_sms_delete TEXT, _personal_messages_sms_dir TEXT, "
    "_personal_messages_sms_other TEXT, _personal_messages_sms_read TEXT, "
    "_personal_messages_sms_attachment TEXT, _personal_messages_sms_time TEXT, "
    "_personal_messages_sms_userId TEXT, _personal_messages_sms_mobile TEXT, "
    "_personal_messages_sms_status TEXT, _personal_messages_sms_special_emo TEXT, "
    "_extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
    "PRIMARY KEY (_personal_messages_sms_message, _personal_messages_sms_userId)";

// `columns` goes as it stands between the parentheses of CREATE TABLE, so it includes the PRIMARY
// KEY clause.
struct TableSchema {
  const char* name;
  const char* columns;
};
constexpr TableSchema kTables[] = {{"_personal_messages", kMessageColumns},
                                   {"_personal_messages_sms", kSmsColumns}};

// The column names of a table as it is in the file (empty when it does not exist) and whether
// its owner column is part of its key.
struct LiveTable {
  std::vector<std::string> columns;
  bool ownerInKey = false;
};

LiveTable liveTable(TFDatabase& db, const std::string& table) {
  LiveTable live;
  // Table names here are the two constants above, never outside input.
  if (auto info = db.queryRows(base::format("PRAGMA table_info(%@)", table)).arrayRef()) {
    for (const auto& column : *info) {
      const std::string name = column["name"].stringValue();
      live.columns.push_back(name);
      // "pk" is 0 outside the key and otherwise the column's position in it, counted from 1. The
      // owner is third in one table and second in the other, hence the test for above 0.
      if (name == table + "_userId" && column["pk"].intValue() > 0) live.ownerInKey = true;
    }
  }
  return live;
}

// A table made before the owner joined the key is rebuilt under the new key; its rows come
// along column by common column. Rows of different accounts that shared one key could not be
// told apart before, so each was the last account's: they keep that owner.
void rebuildWithOwnerKey(TFDatabase& db, const TableSchema& schema, const LiveTable& live) {
  const std::string table = schema.name;
  const std::string old = table + "_before_owner_key";
  TLOG_INFO("%@: the owner joins the key; the stored rows are carried over", table);
  // A table already bearing this name would make the rename below fail.
  db.executeUpdate(base::format("DROP TABLE IF EXISTS %@", old));
  // When the rename fails, the table stays in place with its rows and its old key, and the
  // caller's CREATE TABLE IF NOT EXISTS then leaves it alone.
  if (!db.executeUpdate(base::format("ALTER TABLE %@ RENAME TO %@", table, old))) {
    TLOG_ERROR("personal message schema: %@", db.lastErrorMessage());
    return;
  }
  db.executeUpdate(base::format("CREATE TABLE %@(%@)", table, schema.columns));
  // Reads the columns back from the new table, which spares parsing them out of the schema text.
  const LiveTable fresh = liveTable(db, table);
  const std::set<std::string> freshColumns(fresh.columns.begin(), fresh.columns.end());
  // Only columns on both sides are carried. With a, b, x in the old table and a, b, c in the new
  // one the list is "a, b": x is dropped and c stays NULL.
  std::vector<std::string> common;
  for (const auto& c : live.columns)
    if (freshColumns.count(c)) common.push_back(c);
  const std::string list = base::join(common, ", ");
  // The same list names the target and the source columns, so values go by name even where the two
  // tables order their columns differently.
  if (!db.executeUpdate(base::format("INSERT OR REPLACE INTO %@(%@) SELECT %@ FROM %@", table,
                                     list, list, old))) {
    TLOG_ERROR("personal message schema: %@", db.lastErrorMessage());
  }
  db.executeUpdate(base::format("DROP TABLE %@", old));
}

// Builds a new dictionary on each call, so a query can add its own parameters to it.
base::Value accountParams() {
  return base::Value::dictionary(
      {{"user", base::Value(CampusSingleton::sharedInstance()->currentUserID())}});
}

// Takes a JSON boolean as well as the stored text. Text counts as true only when it is exactly
// "true"; "1" does not.
bool isTrueText(const base::Value& v) {
  if (v.isBool()) return v.boolValue();
  return v.stringValue() == "true";
}

// The latest conversation message of each party: `pm` is the outer row.
constexpr const char* kLatestOfParty =
    "pm.rowid = (SELECT p.rowid FROM _personal_messages AS p "
    "WHERE p._personal_messages_userId = :user AND p._personal_messages_message_type = '0' "
    "AND p._personal_messages_other = pm._personal_messages_other "
    "AND (p._personal_messages_other != '0' "
    "OR IFNULL(p._personal_messages_mobile, '') = IFNULL(pm._personal_messages_mobile, '')) "
    "ORDER BY CAST(p._personal_messages_time AS INTEGER) DESC, p.rowid DESC LIMIT 1)";

// One friend row per party of the account that passes the condition.
std::string friendsWhere(const char* condition) {
  // The grouping keeps a single row per friend, so joining it cannot list a message twice. The
  // parentheses are needed because the conditions passed in contain OR.
  return base::format(
      "(SELECT * FROM _friends WHERE _friends_user = :user AND (%s) GROUP BY _friends_friend)",
      condition);
}

// Not the exact opposite of the condition below. A friend with both states '1' and flag 3 passes
// neither, and one with a state '0' and flag 5 passes both. A NULL flag is enough to be listed.
constexpr const char* kListedFriend =
    "_friends_fstate = '2' OR _friends_ustate = '2' OR _friends_pmflag IS NULL "
    "OR CAST(_friends_pmflag AS INTEGER) IN (0, 5)";
constexpr const char* kTemporaryFriend =
    "(_friends_fstate = '0' OR _friends_ustate = '0') AND _friends_pmflag IS NOT NULL "
    "AND CAST(_friends_pmflag AS INTEGER) != 0";

// The message type is compared as text because the column is TEXT; '0' is a conversation message
// and '1', in the queries below, a system message.
constexpr const char* kOwnConversation =
    "pm._personal_messages_userId = :user AND pm._personal_messages_message_type = '0'";

// Unread, not deleted system messages that are no request, or whose request has begun on
// both sides (friendship or close friendship).
constexpr const char* kRecommUnread =
    "FROM _personal_messages AS pm LEFT JOIN "
    "(SELECT * FROM _friends WHERE _friends_user = :user GROUP BY _friends_friend) AS f "
    "ON f._friends_friend = pm._personal_messages_other "
    "WHERE pm._personal_messages_userId = :user AND pm._personal_messages_message_type = '1' "
    "AND pm._personal_messages_read = 'false' "
    "AND IFNULL(pm._personal_messages_delete, 'false') != 'true' "
    "AND (IFNULL(pm._personal_messages_recomm_type, -1) != 0 "
    "OR (f._friends_fstate > '0' AND f._friends_ustate > '0') "
    "OR (f._friends_usmsstate > '0' AND f._friends_fsmsstate > '0')) ";

// The text a request kind shows, by direction. `text`: 1 only for a row with a text of its
// own (the greeting goes behind a prefix), 0 only for one without, -1 for any.
struct RequestText {
  int contentType;
  int text;
  const char* received;
  const char* sent;
};
// Kinds 36 and 4 have a pair of entries, one for rows with text and one for rows without, so just
// one of the two fits a row. The other kinds have a single entry. Only the entries with `text` 1
// contain a %@ to fill.
constexpr RequestText kRequestTexts[] = {
    {38, -1, "对方已拒绝你的密友请求", "已拒绝对方的密友请求"},
    {36, 1, "[密友请求]:%@", "[密友请求]:%@"},
    {36, 0, "对方请求添加你为密友", "请求添加对方为密友"},
    {37, -1, "对方已接受你的密友请求", "已接受对方的密友请求"},
    {39, -1, "对方已关闭你的密友请求", "已关闭对方密友请求"},
    {4, 1, "[好友请求]:%@", "[好友请求]:%@"},
    {4, 0, "对方请求添加你为好友", "请求添加对方为好友"},
    {5, -1, "对方已接受你的好友请求", "已接受对方的好友请求"},
};

}  // namespace

// The steps for each table depend on their order: look at the table as it is, rebuild it if its
// key lacks the owner, then create it if it is missing.
void PersonalMessageDAO::createTables(TFDatabase& db) {
  for (const auto& schema : kTables) {
    const LiveTable live = liveTable(db, schema.name);
    if (!live.columns.empty() && !live.ownerInKey) rebuildWithOwnerKey(db, schema, live);
    if (!db.executeUpdate(base::format("CREATE TABLE IF NOT EXISTS %@(%@)", schema.name, schema.columns))) {
      TLOG_ERROR("personal message schema: %@", db.lastErrorMessage());
    }
    // Has to follow the rebuild. An index stays with its table through a rename and goes when that
    // table is dropped, so a rebuilt table needs it made again, and by now the name is free.
    if (std::string(schema.name) == kTableName &&
        !db.executeUpdate("CREATE INDEX IF NOT EXISTS pm_otherId_index ON "
                          "_personal_messages(_personal_messages_other)")) {
      TLOG_ERROR("personal message schema: %@", db.lastErrorMessage());
    }
  }
  // Publishes the columns read from the file, not those of the constants, since an existing table
  // may have a different set.
  auto tables = DatabaseTablesSingleton::sharedInstance();
  for (const auto& schema : kTables) {
    base::Value columns = base::Value::array();
    for (const auto& name : liveTable(db, schema.name).columns) columns.append(base::Value(name));
    tables->setMap(schema.name, columns);
  }
}

// Builds names from the object's own table: "mobile" gives "_personal_messages_mobile" here and
// "_personal_messages_sms_mobile" for PMSMSDAO.
std::string PersonalMessageDAO::column(const char* field) const {
  return tableName() + "_" + field;
}

// ---- conversation lists ----

base::Value PersonalMessageDAO::SearchPMListWithUserId(const std::string& userId, int) {
  // One row per party: kLatestOfParty compares rowids, so two messages with the same newest time
  // still give a single pick. Messages with other '0' are told apart by mobile number as well, so
  // two numbers under '0' make two conversations. The times are text and are cast so that they
  // sort as numbers.
  const std::string sql = base::format(
      "SELECT * FROM _personal_messages AS pm JOIN %@ AS f "
      "ON f._friends_friend = pm._personal_messages_other WHERE %s AND %s "
      "ORDER BY CAST(pm._personal_messages_time AS INTEGER) DESC",
      friendsWhere(kListedFriend), kOwnConversation, kLatestOfParty);
  // Does not wait, and passes the fixed 100017 whatever the caller gives as second argument.
  return searchWithSQL(sql, base::Value::dictionary({{"user", base::Value(userId)}}), 100017, false);
}

// The counterpart for temporary friends. It waits for the rows and sets no order, so a caller that
// needs one has to sort.
base::Value PersonalMessageDAO::searchTMPPMListWithUserId(const std::string& userId, int) {
  const std::string sql = base::format(
      "SELECT * FROM _personal_messages AS pm JOIN %@ AS f "
      "ON f._friends_friend = pm._personal_messages_other WHERE %s AND %s",
      friendsWhere(kTemporaryFriend), kOwnConversation, kLatestOfParty);
  return searchWithSQL(sql, base::Value::dictionary({{"user", base::Value(userId)}}), 0, true);
}

base::Value PersonalMessageDAO::searchMessagesByFriend(const UserInfo& user) {
  // The mobile number matters only for other '0': for user id "42" the first half of the OR is
  // already true, while for "0" the number has to match too.
  base::Value params = accountParams();
  params.set("other", base::Value(user.user_id));
  params.set("mobile", base::Value(user.mobile));
  return searchWithSQL(
      base::format("SELECT * FROM _personal_messages AS pm WHERE %s "
                   "AND pm._personal_messages_other = :other "
                   "AND (:other != '0' OR pm._personal_messages_mobile = :mobile) "
                   "ORDER BY CAST(pm._personal_messages_time AS INTEGER) DESC, pm.rowid DESC",
                   kOwnConversation),
      params, 0, true);
}

// One row for each party with unread messages; a party without any has no row. Friendship plays no
// part here, unlike in getUnReadPMCount.
base::Value PersonalMessageDAO::getUnReadPM() {
  return searchWithSQL(
      base::format("SELECT count(_personal_messages_message), _personal_messages_other "
                   "FROM _personal_messages AS pm WHERE %s AND pm._personal_messages_read = 'false' "
                   "GROUP BY pm._personal_messages_other",
                   kOwnConversation),
      accountParams(), 0, true);
}

// The message conditions stand in the ON clause, so friends without unread messages stay in the
// join. They all fall into one group with a NULL party and count 0: with three friends, one of
// whom has 2 unread messages, the rows are (2, that friend) and (0, NULL).
base::Value PersonalMessageDAO::getUnReadPMCount() {
  return searchWithSQL(
      "SELECT count(_personal_messages_message), _personal_messages_other FROM _friends "
      "LEFT JOIN _personal_messages AS pm ON pm._personal_messages_other = _friends_friend "
      "AND pm._personal_messages_userId = :user AND pm._personal_messages_message_type = '0' "
      "AND pm._personal_messages_read = 'false' "
      "WHERE _friends_user = :user GROUP BY pm._personal_messages_other",
      accountParams(), 0, true);
}

base::Value PersonalMessageDAO::getAllUnreadTmpPMCount() {
  const base::Value rows = searchWithSQL(
      base::format("SELECT count(*) FROM _personal_messages AS pm JOIN %@ AS f "
                   "ON f._friends_friend = pm._personal_messages_other "
                   "WHERE %s AND pm._personal_messages_read = 'false'",
                   friendsWhere(kTemporaryFriend), kOwnConversation),
      accountParams(), 0, true);
  // The fallback is the text "0", while the usual result is the count as the query returned it.
  if (rows.count() == 0 || !rows[0]["count(*)"].isPresent()) return base::Value("0");
  return rows[0]["count(*)"];
}

// The newest message over all temporary conversations together, read or unread; at most one row.
base::Value PersonalMessageDAO::getLatestTmpPM() {
  return searchWithSQL(
      base::format("SELECT * FROM _personal_messages AS pm JOIN %@ AS f "
                   "ON f._friends_friend = pm._personal_messages_other WHERE %s "
                   "ORDER BY CAST(pm._personal_messages_time AS INTEGER) DESC, pm.rowid DESC LIMIT 1",
                   friendsWhere(kTemporaryFriend), kOwnConversation),
      accountParams(), 0, true);
}

// The quoted alias gives the count the same key as in the other unread reads,
// "count(_personal_messages_message)". The outer SELECT exists to sort by the newest time without
// returning that helper column.
base::Value PersonalMessageDAO::getUnreadTmpPMCount() {
  // max() makes the bare columns those of the party's newest unread message.
  return searchWithSQL(
      base::format(
          "SELECT _friends_friend, _friends_name, _personal_messages_other, _personal_messages_text, "
          "\"count(_personal_messages_message)\", _personal_messages_time FROM ("
          "SELECT f._friends_friend, f._friends_name, pm._personal_messages_other, "
          "pm._personal_messages_text, count(pm._personal_messages_message) "
          "AS \"count(_personal_messages_message)\", pm._personal_messages_time, "
          "max(CAST(pm._personal_messages_time AS INTEGER)) AS newest "
          "FROM _personal_messages AS pm JOIN %@ AS f "
          "ON f._friends_friend = pm._personal_messages_other "
          "WHERE %s AND pm._personal_messages_read = 'false' GROUP BY pm._personal_messages_other) "
          "ORDER BY newest DESC",
          friendsWhere(kTemporaryFriend), kOwnConversation),
      accountParams(), 0, true);
}

// ---- by message type ----

base::Value PersonalMessageDAO::getPMWithPMType(const std::string& messageType, int type) {
  // Starts the query without waiting, with `type` as its report; the type reads below do the same.
  base::Value params = accountParams();
  params.set("type", base::Value(messageType));
  return searchWithSQL(
      "SELECT * FROM _personal_messages WHERE _personal_messages_userId = :user "
      "AND _personal_messages_message_type = :type",
      params, type, false);
}

base::Value PersonalMessageDAO::getLatestPMWithPMType(const std::string& messageType, int count,
                                                      int type) {
  // The rowid settles equal times, so the limit cuts at a definite place. A negative count means
  // no limit in SQLite.
  base::Value params = accountParams();
  params.set("type", base::Value(messageType));
  params.set("count", base::Value(count));
  return searchWithSQL(
      "SELECT * FROM _personal_messages WHERE _personal_messages_userId = :user "
      "AND _personal_messages_message_type = :type "
      "ORDER BY CAST(_personal_messages_time AS INTEGER) DESC, rowid DESC LIMIT :count",
      params, type, false);
}

base::Value PersonalMessageDAO::getPMUnreadCountWithPMType(const std::string& messageType, int type) {
  base::Value params = accountParams();
  params.set("type", base::Value(messageType));
  return searchWithSQL(
      "SELECT count(*) FROM _personal_messages WHERE _personal_messages_userId = :user "
      "AND _personal_messages_message_type = :type AND _personal_messages_read = 'false'",
      params, type, false);
}

// The left join keeps messages from parties who are not friends, with NULL friend columns, and
// IFNULL keeps rows that never had a delete flag. Sorting by party puts one party's messages next
// to each other.
base::Value PersonalMessageDAO::getRecommPMWithType(int type) {
  return searchWithSQL(
      "SELECT * FROM _personal_messages AS pm LEFT JOIN "
      "(SELECT * FROM _friends WHERE _friends_user = :user GROUP BY _friends_friend) AS f "
      "ON f._friends_friend = pm._personal_messages_other "
      "WHERE pm._personal_messages_userId = :user AND pm._personal_messages_message_type = '1' "
      "AND IFNULL(pm._personal_messages_delete, 'false') != 'true' "
      "ORDER BY pm._personal_messages_other",
      accountParams(), type, false);
}

// Returns a count for each pair of party and recomm type, not one total. Two messages of one type
// from A and one from B give the rows 2 and 1; with nothing unread there are no rows.
base::Value PersonalMessageDAO::getRecommPMUnreadCountWithType(int type) {
  return searchWithSQL(
      base::format("SELECT count(*) %s GROUP BY pm._personal_messages_other, "
                   "pm._personal_messages_recomm_type",
                   kRecommUnread),
      accountParams(), type, false);
}

base::Value PersonalMessageDAO::getRecommPMUnreadWithCount(int count, int type) {
  base::Value params = accountParams();
  params.set("count", base::Value(count));
  // Uses the grouping of getRecommPMUnreadCountWithType, so each row here stands for one count
  // there. max() makes SQLite take the other message columns from the newest row of the group, and
  // the limit therefore counts groups, not messages.
  return searchWithSQL(
      base::format("SELECT * FROM (SELECT pm.*, f.*, "
                   "max(CAST(pm._personal_messages_time AS INTEGER)) AS newest %s "
                   "GROUP BY pm._personal_messages_other, pm._personal_messages_recomm_type) "
                   "ORDER BY newest DESC LIMIT :count",
                   kRecommUnread),
      params, type, false);
}

base::Value PersonalMessageDAO::getAddFriendPMWithOtherID(const std::string& otherId,
                                                          const std::string& beforeTime) {
  // The query asks for recomm type 0 explicitly, so a row with a NULL type does not match. Rows
  // marked as deleted are not filtered out.
  base::Value params = accountParams();
  params.set("other", base::Value(otherId));
  params.set("time", base::Value(beforeTime));
  return searchWithSQL(
      "SELECT * FROM _personal_messages WHERE _personal_messages_userId = :user "
      "AND _personal_messages_message_type = '1' AND _personal_messages_recomm_type = 0 "
      "AND _personal_messages_other = :other AND _personal_messages_time < :time",
      params, 0, true);
}

base::Value PersonalMessageDAO::SearchTaskUserInfoPMListWithUserId(const std::string& complete, int) {
  // Gathered into one compact block rather than a dictionary each.
  TFCompactRows rows;
  // The lambda writes into the local `rows` by reference, so the read has to be complete before
  // take() empties it.
  readTaskUserLatestPMs(complete, [&rows](const TFResultSet& row) { rows.add(row); });
  return rows.take();
}

void PersonalMessageDAO::readTaskUserLatestPMs(const std::string& complete,
                                               const std::function<void(const TFResultSet&)>& row) {
  // The game's table comes with the game: until then there is no list, and no failing query.
  const base::Value exists = searchWithSQL(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name = '_task_userInfo'",
      base::Value::dictionary(), 0, true);
  // Without the table `row` is never called, and SearchTaskUserInfoPMListWithUserId returns what
  // an empty collector gives.
  if (exists.count() == 0) return;
  base::Value params = accountParams();
  params.set("complete", base::Value(complete));
  readRows(kTaskUserLatestPMSQL, params, row);
}

int PersonalMessageDAO::deleteConversation(const std::string& otherId, const std::string& mobile,
                                           int type, bool wait) {
  // With other "0" only the rows of that mobile number go, since several numbers can share the
  // "0"; with any other id the number is ignored. There is no condition on the message type, so
  // the party's system messages are deleted along with the conversation.
  base::Value params = accountParams();
  params.set("other", base::Value(otherId));
  params.set("mobile", base::Value(mobile));
  // Only this table object's own column names reach the statement.
  return update(base::format("DELETE FROM %@ WHERE %@ = :user AND %@ = :other "
                             "AND (:other != '0' OR %@ = :mobile)",
                             tableName(), column("userId"), column("other"), column("mobile")),
                params, type, wait);
}

// ---- writes ----

base::Value PersonalMessageDAO::fillPMContent(const base::Value& row) const {
  // Works on a copy, so the caller's row keeps its values. Anything but a dictionary becomes an
  // empty row.
  base::Value filled = row.isDictionary() ? row.copy() : base::Value::dictionary();
  // The server's flags are JSON booleans; the columns hold "true" or "false", which is what
  // the unread reads compare with.
  for (const char* name : {"dir", "read", "delete"}) {
    // A row may use the full column names or the short ones, so both spellings are converted.
    // Flags that are already text stay as they are.
    for (const std::string& key : {column(name), std::string(name)}) {
      const base::Value flag = filled[key];
      if (flag.isBool()) filled.set(key, base::Value(flag.boolValue() ? "true" : "false"));
    }
  }
  // The full column name wins when a row has both spellings.
  auto field = [&](const char* name) {
    const base::Value full = filled[column(name)];
    return full.isPresent() ? full : filled[name];
  };
  // A row without a direction counts as received.
  const bool received = !isTrueText(field("dir"));
  const int contentType = field("content_type").intValue();
  const base::Value textValue = field("text");
  const std::string text = textValue.isPresent() ? textValue.stringValue() : std::string();
  // The first entry that fits decides. A received kind 4 with the text "hi" becomes "[好友请求]:hi";
  // without text it falls to the next entry and gets the fixed sentence. A row should pass through
  // here only once: on a second pass the text is no longer empty, and kinds 36 and 4 would get the
  // prefix again.
  for (const auto& entry : kRequestTexts) {
    if (entry.contentType != contentType) continue;
    if ((entry.text == 1 && text.empty()) || (entry.text == 0 && !text.empty())) continue;
    const char* pattern = received ? entry.received : entry.sent;
    // Stored under the full column name even when the text came under the short one, because the
    // full name is the one that wins on reading.
    filled.set(column("text"), base::Value(entry.text == 1 ? base::format(pattern, text)
                                                           : std::string(pattern)));
    break;
  }
  return filled;
}

// Replaces the generic save for both message tables, so rows saved through either table object are
// completed first.
int PersonalMessageDAO::save(base::Value rows, int type, bool wait) {
  return BaseDAO::save(rowsToWrite(rows), type, wait);
}

base::Value PersonalMessageDAO::rowsToWrite(const base::Value& rows) const {
  base::Value list = base::Value::array();
  // A single row and a list are brought to the same form. Any other value leaves this empty, and
  // the result is then an empty list.
  std::vector<base::Value> given;
  if (rows.isDictionary()) {
    given.push_back(rows);
  } else if (auto items = rows.arrayRef()) {
    for (const auto& item : *items) given.push_back(item);
  }
  for (const auto& row : given) {
    if (!row.isDictionary()) continue;
    base::Value filled = fillPMContent(row);
    list.append(filled);
    // Looks in the completed row, where the flags are already text.
    auto field = [&](const char* name) {
      const base::Value full = filled[column(name)];
      return full.isPresent() ? full : filled[name];
    };
    // Presence is checked apart from the value, so that a row without a recomm type is not taken
    // for type 0.
    const base::Value recomm = field("recomm_type");
    const int contentType = field("content_type").intValue();
    // A received acceptance shows in the conversation with that party too.
    if (field("message_type").stringValue() == "1" && recomm.isPresent() && recomm.intValue() == 0 &&
        !isTrueText(field("dir")) && (contentType == 37 || contentType == 5)) {
      // A received message of type "1" with recomm type 0 and content type 5 thus yields two rows
      // with the same message id, one of type "1" and one of type "0". Both fit into
      // "_personal_messages" because the message type is part of its key.
      base::Value copy = filled.copy();
      copy.set("message_type", base::Value("0"));
      // The full name must change as well where it is present: it takes precedence over the short
      // one, and an old "1" there would contradict the new type.
      if (copy[column("message_type")].isPresent()) copy.set(column("message_type"), base::Value("0"));
      list.append(copy);
    }
  }
  return list;
}
