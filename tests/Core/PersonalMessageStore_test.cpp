// The personal-message store: the request texts and acceptance copies of a save, the lists'
// choice of conversations by friend row, the owner in the key (and the rebuild of a table made
// before it was), fetched pages and pushes as the handler stores them, and deleting a
// conversation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/PMSMSDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/DataModel/DMPM.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/PersonalMessage/Handlers/DeletePMConversationHandler.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/Core/StoreTestSupport.h"

namespace personal_message_store_test {
namespace {

using base::Value;

// The account signed in before the store opens; its rows are the ones the searches and handlers
// below must find, change or delete.
constexpr const char* kUser = "u100";
// A second account whose rows lie in the same tables. Tests give its rows the same ids or parties,
// or later times, so that a query that forgets the owner returns a visibly wrong result.
constexpr const char* kOtherAccount = "u300";
// Report id passed to the helper saves. Reports pile up under it during a test, so a wait that
// names a fixed count must include the saves already made: one save() and one update make 2.
constexpr int kSaved = 700991;

Value json(const std::string& text) { return base::Json::parse(text); }

// Pages and pushes name no owner, so the rows made from them get this userID: a message with party
// u7 is stored as u100's.
void signIn(const std::string& user) {
  CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", user}}));
}

// A stored conversation row of `owner` with party `other`.
Value row(const std::string& id, const std::string& owner, const std::string& other,
          const std::string& status = "0", const std::string& time = "1400000000000",
          const std::string& type = "0") {
  // Values are texts, booleans included, and the keys are full column names. Id, type and owner
  // together tell rows apart, so two rows that agree in these three would be one row in the table.
  // The default time has 13 digits; tests that depend on order pass times of the same width, so
  // that comparing them as text gives the numeric order.
  return Value::dictionary({{"_personal_messages_message", id},
                            {"_personal_messages_message_type", type},
                            {"_personal_messages_userId", owner},
                            {"_personal_messages_other", other},
                            {"_personal_messages_status", status},
                            {"_personal_messages_time", time},
                            {"_personal_messages_read", "false"},
                            {"_personal_messages_dir", "false"},
                            {"_personal_messages_text", "t"}});
}

// A server message as the sync and the push channel give it.
Value serverMessage(const std::string& id, const std::string& other, const std::string& content,
                    const std::string& extra = "") {
  // The content is spliced in unquoted, so it must itself be JSON, a list of parts. The keys are
  // the server's short ones, with no owner among them. The fixed time ends in 100, which makes the
  // message newer than stored rows whose times end in 001 to 004.
  return json(R"({"enterprise_id":"1","message":")" + id + R"(","message_type":"0","dir":"false","other":")" +
              other + R"(","read":"false","time":"1400000000100","content":)" + content + extra + "}");
}

Value page(const std::vector<Value>& messages, const char* all = nullptr) {
  Value list = Value::array();
  for (const auto& m : messages) list.append(m);
  Value pm = Value::dictionary({{"messages", list}});
  // With a null `all` the key is left out, which is a different page from one that says false.
  if (all) pm.set("all", Value(std::string(all) == "true"));
  return Value::dictionary({{"pmessages", pm}});
}

// ---- in memory: the texts and copies a save writes ----

TEST(PersonalMessageSaveRows, RequestKindsGetTheirFixedTextsByDirection) {
  // `text` is what the message carries before filling; the last two fields are what the column
  // must hold afterwards. A null text and an empty one count alike: kind 36 with "" gets the same
  // fixed sentence as with none. Kinds 4 and 36 put a prefix before a text that is there, while 37
  // replaces it, so "x" is lost.
  struct Case {
    int contentType;
    const char* text;  // nullptr: none
    const char* received;
    const char* sent;
  } cases[] = {
      {38, nullptr, "对方已拒绝你的密友请求", "已拒绝对方的密友请求"},
      {36, "hello", "[密友请求]:hello", "[密友请求]:hello"},
      {36, nullptr, "对方请求添加你为密友", "请求添加对方为密友"},
      {36, "", "对方请求添加你为密友", "请求添加对方为密友"},
      {37, "x", "对方已接受你的密友请求", "已接受对方的密友请求"},
      {39, nullptr, "对方已关闭你的密友请求", "已关闭对方密友请求"},
      {4, "hi", "[好友请求]:hi", "[好友请求]:hi"},
      {4, nullptr, "对方请求添加你为好友", "请求添加对方为好友"},
      {5, nullptr, "对方已接受你的好友请求", "已接受对方的好友请求"},
      {0, "plain", "plain", "plain"},
      {7, nullptr, nullptr, nullptr},
  };
  PersonalMessageDAO dao;
  for (const auto& c : cases) {
    // Both directions are run for each kind because the fixed wording depends on who sent the
    // message. A plain text of kind 0 must come out unchanged both ways.
    for (bool sent : {false, true}) {
      SCOPED_TRACE(base::format("%d %@", c.contentType, sent ? "sent" : "received"));
      Value r = Value::dictionary({{"_personal_messages_content_type", base::format("%d", c.contentType)}});
      // The direction is read from the column, else from the server's short key.
      r.set(sent ? "dir" : "_personal_messages_dir", sent ? "true" : "false");
      if (c.text) r.set("_personal_messages_text", c.text);
      const Value filled = dao.fillPMContent(r);
      const char* want = sent ? c.sent : c.received;
      if (want) {
        EXPECT_EQ(filled["_personal_messages_text"].stringValue(), want);
      } else {
        // Kind 7 has no fixed text, so a message without one must stay without the column instead
        // of gaining an empty string.
        EXPECT_FALSE(filled["_personal_messages_text"].isPresent());
      }
    }
  }
  // The SMS table object fills its own column.
  PMSMSDAO sms;
  // The filling follows the table's own column prefix: type 5 and direction "false" are read from
  // the SMS columns, and the sentence is written to the SMS text column.
  const Value filled = sms.fillPMContent(
      json(R"({"_personal_messages_sms_content_type":"5","_personal_messages_sms_dir":"false"})"));
  EXPECT_EQ(filled["_personal_messages_sms_text"].stringValue(), "对方已接受你的好友请求");
}

// rowsToWrite turns one acceptance notice into two rows: the notice of type 1 and a copy of type 0
// for the conversation. They can share a message id because the type is part of the key. A copy
// needs four things at once: type 1, recommendation kind 0, direction false, and content type 5 or
// 37. The five cases that expect one row break one condition each.
TEST(PersonalMessageSaveRows, OnlyAReceivedAcceptanceNoticeGetsAConversationCopy) {
  // The recommendation kind is given once as text and once as a number, and both count as 0. A
  // missing kind does not count as 0, so that notice gets no copy.
  struct Case {
    const char* name;
    const char* row;
    std::size_t written;
  } cases[] = {
      {"received friend acceptance", R"({"message_type":"1","_personal_messages_recomm_type":"0","dir":"false","_personal_messages_content_type":"5"})", 2},
      {"received close-friend acceptance", R"({"message_type":"1","_personal_messages_recomm_type":0,"dir":"false","_personal_messages_content_type":"37"})", 2},
      {"sent acceptance", R"({"message_type":"1","_personal_messages_recomm_type":"0","dir":"true","_personal_messages_content_type":"5"})", 1},
      {"a request, not an answer", R"({"message_type":"1","_personal_messages_recomm_type":"0","dir":"false","_personal_messages_content_type":"4"})", 1},
      {"a recommendation", R"({"message_type":"1","_personal_messages_recomm_type":"2","dir":"false","_personal_messages_content_type":"5"})", 1},
      {"no recommendation kind", R"({"message_type":"1","dir":"false","_personal_messages_content_type":"5"})", 1},
      {"a conversation message", R"({"message_type":"0","_personal_messages_recomm_type":"0","dir":"false","_personal_messages_content_type":"5"})", 1},
  };
  PersonalMessageDAO dao;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value written = dao.rowsToWrite(json(c.row));
    ASSERT_EQ(written.count(), c.written);
    // The notice stays first and keeps its type; the copy is added behind it at index 1.
    EXPECT_EQ(written[0]["message_type"].stringValue(), json(c.row)["message_type"].stringValue());
    if (c.written == 2) {
      EXPECT_EQ(written[1]["message_type"].stringValue(), "0");
      EXPECT_EQ(written[1]["_personal_messages_text"], written[0]["_personal_messages_text"]);
    }
  }
  // Input that is no row gives an empty list. Inside a list, elements that are not dictionaries
  // are skipped: of the number, the text and the dictionary below, one row comes through.
  EXPECT_EQ(dao.rowsToWrite(Value("not rows")).count(), 0u);
  EXPECT_EQ(dao.rowsToWrite(json(R"([1, "x", {"message":"m"}])")).count(), 1u);
}

// ---- the store ----

class PMStore : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The handlers and searchMessagesByFriend are given no owner, so the account has to be set
    // before a test uses them.
    signIn(kUser);
    openStore();
  }

  // Saves and waits until the save has reported. Counting the reports first lets a test call this
  // repeatedly: with two reports on record it waits for the third. A failed ASSERT here leaves
  // this helper and not the calling test, which goes on but is marked as failed.
  void save(const Value& rows) {
    const std::size_t before = reportsOf(kSaved).size();
    PersonalMessageDAO().save(rows, kSaved, false);
    ASSERT_TRUE(waitForReports(kSaved, before + 1));
  }
  // The (id, owner, other) of every row, sorted.
  std::set<std::string> keys() {
    // The message type is left out of the entries, so two rows that differ in type alone collapse
    // into one. The rebuild test, which has such rows, counts them instead.
    std::set<std::string> out;
    // Held in a local so that the array stays alive for the whole loop.
    const Value all = rows("SELECT * FROM _personal_messages");
    for (const auto& r : *all.arrayRef()) {
      out.insert(r["_personal_messages_message"].stringValue() + "/" + r["_personal_messages_userId"].stringValue() +
                 "/" + r["_personal_messages_other"].stringValue());
    }
    return out;
  }
  // Stores a friend row of `owner` and waits for it. A null state or flag is not written at all,
  // so its column stays unset, which is how a friend row without a flag is made. The name is "N"
  // plus the party, which lets a test see which friend row a list was joined with.
  void friendRow(const std::string& owner, const std::string& other, const char* fstate, const char* ustate,
                 const char* pmflag) {
    Value f = Value::dictionary({{"_friends_id", other}, {"_friends_user", owner}, {"_friends_friend", other},
                                 {"_friends_name", "N" + other}});
    if (fstate) f.set("_friends_fstate", fstate);
    if (ustate) f.set("_friends_ustate", ustate);
    if (pmflag) f.set("_friends_pmflag", pmflag);
    const std::size_t before = reportsOf(kSaved).size();
    BaseDAO("_friends").save(f, kSaved, false);
    ASSERT_TRUE(waitForReports(kSaved, before + 1));
  }
};

TEST_F(PMStore, TwoAccountsKeepTheirOwnCopyOfOneMessage) {
  // The two rows agree in id, type and party and differ in owner; without the owner in the key the
  // second would replace the first.
  save(Value::array({row("m1", kUser, "u7"), row("m1", kOtherAccount, "u7")}));
  EXPECT_EQ(keys(), (std::set<std::string>{"m1/u100/u7", "m1/u300/u7"}));
  // A change of one account's copy leaves the other's.
  PersonalMessageDAO().updateByPrimeKeyValue(
      Value::dictionary({{"_personal_messages_read", "true"}}),
      Value::dictionary({{"_personal_messages_message", "m1"}, {"_personal_messages_userId", kUser}}), kSaved, false);
  // Two reports: one from save() above and one from this update, which uses the same report id.
  ASSERT_TRUE(waitForReports(kSaved, 2));
  // The condition names no owner, so a change that spilled over to u300's copy would make the
  // count 2.
  Value read = rows("SELECT _personal_messages_userId FROM _personal_messages WHERE _personal_messages_read = 'true'");
  ASSERT_EQ(read.count(), 1u);
  EXPECT_EQ(read[0]["_personal_messages_userId"].stringValue(), kUser);

  UserInfo party;
  party.user_id = "u7";
  // Both stored rows are with u7; the search has to return the signed-in account's one.
  EXPECT_EQ(PersonalMessageDAO().searchMessagesByFriend(party).count(), 1u);
}

TEST_F(PMStore, TablesMadeBeforeTheOwnerWasInTheKeyAreRebuiltWithTheirRows) {
  // The set-up has already opened the store and made the tables, so they are dropped and made
  // again in the old shape before rows go in.
  TFDatabase& db = DataBaseManager::sharedInstance()->mainThreadDB();
  // The layout of earlier versions: the owner is a plain column.
  for (const char* sql : {
           "DROP TABLE _personal_messages", "DROP TABLE _personal_messages_sms",
           "CREATE TABLE _personal_messages(_personal_messages_message TEXT, _personal_messages_message_type TEXT, "
           "_personal_messages_text TEXT, _personal_messages_other TEXT, _personal_messages_userId TEXT, "
           "_personal_messages_time TEXT, _personal_messages_status TEXT, "
           "PRIMARY KEY (_personal_messages_message, _personal_messages_message_type))",
           "CREATE INDEX pm_otherId_index ON _personal_messages(_personal_messages_other)",
           "INSERT INTO _personal_messages VALUES('m1', '0', 'hi', 'u7', 'u100', '5', '0')",
           "INSERT INTO _personal_messages VALUES('m1', '1', 'req', 'u7', 'u100', '6', '0')",
           "INSERT INTO _personal_messages VALUES('m2', '0', 'yo', 'u8', 'u300', '7', '201')",
           "CREATE TABLE _personal_messages_sms(_personal_messages_sms_message TEXT PRIMARY KEY, "
           "_personal_messages_sms_text TEXT, _personal_messages_sms_userId TEXT)",
           "INSERT INTO _personal_messages_sms VALUES('s1', 'sms', 'u100')",
       }) {
    ASSERT_TRUE(db.executeUpdate(sql)) << sql;
  }
  // The rebuild happens while the store opens, so closing and opening it plays the part of the
  // next start.
  closeStore();
  openStore();

  // Times 5, 6 and 7 fix the order: m1 of type 0, m1 of type 1, then u300's m2. They are stored as
  // text, where single digits sort as numbers do.
  Value kept = rows("SELECT _personal_messages_message, _personal_messages_message_type, _personal_messages_text, "
                    "_personal_messages_userId, _personal_messages_status, _personal_messages_read "
                    "FROM _personal_messages ORDER BY _personal_messages_time");
  ASSERT_EQ(kept.count(), 3u);
  EXPECT_EQ(kept[0]["_personal_messages_text"].stringValue(), "hi");
  EXPECT_EQ(kept[1]["_personal_messages_message_type"].stringValue(), "1");
  EXPECT_EQ(kept[2]["_personal_messages_userId"].stringValue(), kOtherAccount);
  // The status is carried over as it was; a rebuild that reset it to 0 would turn this row into a
  // settled one, which a fetched conversation may replace.
  EXPECT_EQ(kept[2]["_personal_messages_status"].stringValue(), "201");
  EXPECT_FALSE(kept[0]["_personal_messages_read"].isPresent()) << "columns of today, empty";
  Value sms = rows("SELECT * FROM _personal_messages_sms");
  ASSERT_EQ(sms.count(), 1u);
  EXPECT_EQ(sms[0]["_personal_messages_sms_text"].stringValue(), "sms");

  // The key now holds the owner, in both tables, and the index is there again.
  for (const char* table : {"_personal_messages", "_personal_messages_sms"}) {
    std::set<std::string> key;
    const Value info = rows(base::format("PRAGMA table_info(%s)", table));
    for (const auto& c : *info.arrayRef()) {
      // In SQLite's table_info, pk is 0 for a column outside the primary key and its position in
      // the key, counted from 1, for a column inside it.
      if (c["pk"].intValue() > 0) key.insert(c["name"].stringValue());
    }
    EXPECT_TRUE(key.count(std::string(table) + "_userId")) << table;
    EXPECT_TRUE(key.count(std::string(table) + "_message")) << table;
  }
  // SQLite drops a table's indexes together with the table, so replacing the table means creating
  // the index again.
  EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'pm_otherId_index'").count(), 1u);
  // The old table had 7 columns. The column map has to describe the rebuilt table with its 23.
  EXPECT_EQ(DatabaseTablesSingleton::sharedInstance()->columnsOf("_personal_messages").size(), 23u);

  // Under the old key of id and type this row would have hit u100's m1 of type 0. Now m1 is there
  // three times: types 0 and 1 of u100, and type 0 of u300.
  save(row("m1", kOtherAccount, "u7"));
  EXPECT_EQ(rows("SELECT * FROM _personal_messages WHERE _personal_messages_message = 'm1'").count(), 3u);

  // A second start finds the new key and changes nothing.
  closeStore();
  openStore();
  // Three rows carried over and the one saved after the rebuild make 4; a lower count would mean
  // that the second start lost rows.
  EXPECT_EQ(count("_personal_messages"), 4u);
}

TEST_F(PMStore, TheListsChooseConversationsByTheAccountsFriendRow) {
  // The two lists are not opposites: a conversation can be in both (f2, f5), in one, or in neither
  // (f7). With both states 0 the flag decides: 3 puts f3 in the temporary list alone, 5 puts f5 in
  // both, and no flag leaves f4 in the main list alone.
  struct Case {
    const char* other;
    const char* fstate;
    const char* ustate;
    const char* pmflag;
    bool noFriendRow;
    bool inList;
    bool inTemporary;
  } cases[] = {
      {"f1", "2", "2", "0", false, true, false},    // friends
      {"f2", "2", "0", "1", false, true, true},     // confirmed on one side, flag set: both
      {"f3", "0", "0", "3", false, false, true},    // nobody confirmed, flag set
      {"f4", "0", "0", nullptr, false, true, false},  // no flag
      {"f5", "0", "0", "5", false, true, true},     // flag 5
      {"f6", "0", "2", "0", false, true, false},
      {"f7", nullptr, nullptr, nullptr, true, false, false},  // no friend row
  };
  Value messages = Value::array();
  // Counts up over the messages, two for each case, so 14 messages get times ending in 00 to 13.
  // The two-digit padding keeps text order equal to time order: f1-old gets 00, f1-new 01 and
  // f7-new 13.
  int t = 0;
  for (const auto& c : cases) {
    if (!c.noFriendRow) {
      ASSERT_NO_FATAL_FAILURE(friendRow(kUser, c.other, c.fstate, c.ustate, c.pmflag));
    }
    // Two messages each: the newer one represents the conversation.
    messages.append(row(std::string(c.other) + "-old", kUser, c.other, "0", base::format("14000000000%02d", t++)));
    messages.append(row(std::string(c.other) + "-new", kUser, c.other, "0", base::format("14000000000%02d", t++)));
  }
  // Another account's friendship and messages change nothing for this one.
  ASSERT_NO_FATAL_FAILURE(friendRow(kOtherAccount, "f7", "2", "2", "0"));
  // The newest row of all belongs to u300 and is with f3. If the temporary list mixed accounts, x
  // would stand for that conversation in place of f3-new.
  messages.append(row("x", kOtherAccount, "f3", "0", "1500000000000"));
  save(messages);

  PersonalMessageDAO dao;
  dao.SearchPMListWithUserId(kUser, 0);
  // This search answers through a report, while the temporary one below returns its rows directly.
  ASSERT_TRUE(waitForReports(kTaskMsgReadPMList));
  const Value list = reportsOf(kTaskMsgReadPMList).back().arg;
  const Value temporary = dao.searchTMPPMListWithUserId(kUser, 0);
  auto ids = [](const Value& rows) {
    std::vector<std::string> out;
    for (const auto& r : *rows.arrayRef()) out.push_back(r["_personal_messages_message"].stringValue());
    return out;
  };
  std::vector<std::string> wantList, wantTemporary;
  for (const auto& c : cases) {
    // The cases are in order of time, so putting each at the front gives f6, f5, f4, f2, f1.
    if (c.inList) wantList.insert(wantList.begin(), std::string(c.other) + "-new");  // newest first
    if (c.inTemporary) wantTemporary.push_back(std::string(c.other) + "-new");
  }
  EXPECT_EQ(ids(list), wantList);
  std::vector<std::string> gotTemporary = ids(temporary);
  // The order of the temporary list is left open here. Both sides are compared in name order,
  // which the wanted ids f2-new, f3-new and f5-new already have.
  std::sort(gotTemporary.begin(), gotTemporary.end());
  EXPECT_EQ(gotTemporary, wantTemporary);
  // f6 is the newest conversation of the main list, and friendRow() built its name from the party.
  EXPECT_EQ(list[0]["_friends_name"].stringValue(), "Nf6") << "joined with the friend row";

  // The conversation itself is found whatever the friend row.
  UserInfo stranger;
  stranger.user_id = "f7";
  const Value conversation = dao.searchMessagesByFriend(stranger);
  // f7 has no friend row for u100, which kept it out of both lists, but its two messages can still
  // be read.
  ASSERT_EQ(conversation.count(), 2u);
  EXPECT_EQ(conversation[0]["_personal_messages_message"].stringValue(), "f7-new") << "newest first";
  // One method counts messages and the other conversations: f2, f3 and f5 are temporary with two
  // unread messages each, which gives 6 messages and 3 entries.
  EXPECT_EQ(dao.getAllUnreadTmpPMCount().intValue(), 6);
  EXPECT_EQ(dao.getUnreadTmpPMCount().count(), 3u);
}

TEST_F(PMStore, UnreadSystemMessagesCountRecommendationsAndRequestsBegunOnBothSides) {
  // A row of kind 2 counts without any friend row, as r1 shows. A row of kind 0 depends on the
  // friend row: r2 has states 2 and 0 and is left out, r3 has 1 and 1 and counts. Being read,
  // deleted or another account's takes a row out even with kind 2.
  struct Case {
    const char* id;
    const char* owner;
    const char* other;
    int recomm;
    const char* read;
    const char* deleted;
    bool counted;
  } cases[] = {
      {"weibo", kUser, "r1", 2, "false", "false", true},
      {"asked-only", kUser, "r2", 0, "false", "false", false},  // the other side has not begun
      {"both-begun", kUser, "r3", 0, "false", "false", true},
      {"read", kUser, "r4", 2, "true", "false", false},
      {"deleted", kUser, "r5", 2, "false", "true", false},
      {"theirs", kOtherAccount, "r6", 2, "false", "false", false},
  };
  ASSERT_NO_FATAL_FAILURE(friendRow(kUser, "r2", "2", "0", "0"));
  ASSERT_NO_FATAL_FAILURE(friendRow(kUser, "r3", "1", "1", "0"));
  Value messages = Value::array();
  int t = 0;
  for (const auto& c : cases) {
    // Type "1" makes the row a notice; the default of row() is a conversation message of type 0,
    // which is not what these counts are about.
    Value r = row(c.id, c.owner, c.other, "0", base::format("14000000000%02d", t++), "1");
    r.set("_personal_messages_recomm_type", c.recomm);
    r.set("_personal_messages_read", c.read);
    r.set("_personal_messages_delete", c.deleted);
    messages.append(r);
  }
  save(messages);
  PersonalMessageDAO dao;
  // Separate report ids tell the two answers apart, since both are asked for before either is
  // awaited.
  dao.getRecommPMUnreadCountWithType(700981);
  dao.getRecommPMUnreadWithCount(10, 700982);
  ASSERT_TRUE(waitForReports(700981));
  ASSERT_TRUE(waitForReports(700982));
  const Value counts = reportsOf(700981).back().arg;
  const Value unread = reportsOf(700982).back().arg;
  std::vector<std::string> want;
  for (const auto& c : cases)
    if (c.counted) want.insert(want.begin(), c.id);  // newest first
  // Each counted message has its own party, so the counts have one entry per counted message:
  // both-begun and weibo, 2 in all.
  ASSERT_EQ(counts.count(), want.size());
  std::vector<std::string> got;
  for (const auto& r : *unread.arrayRef()) got.push_back(r["_personal_messages_message"].stringValue());
  EXPECT_EQ(got, want);
}

TEST_F(PMStore, TheMasterAndDiscipleListIsEmptyWithoutItsTableAndOnlyThisAccountsOtherwise) {
  PersonalMessageDAO dao;
  EXPECT_EQ(dao.SearchTaskUserInfoPMListWithUserId("0", 0).count(), 0u);
  // Without the task table the answer is an empty list and not nil, so a caller can go through it
  // like any other result.
  EXPECT_TRUE(dao.SearchTaskUserInfoPMListWithUserId("0", 0).isArray());

  TFDatabase& db = DataBaseManager::sharedInstance()->mainThreadDB();
  ASSERT_TRUE(db.executeUpdate(
      "CREATE TABLE _task_userInfo(_task_userInfo_obj_id TEXT, _task_userInfo_complete TEXT, _task_userInfo_user_id TEXT)"));
  ASSERT_TRUE(db.executeUpdate(base::format("INSERT INTO _task_userInfo VALUES('u7', '0', '%@')", kUser)));
  // Another account's task on this phone is not this account's.
  ASSERT_TRUE(db.executeUpdate(base::format("INSERT INTO _task_userInfo VALUES('u8', '0', '%@')", kOtherAccount)));
  // Both messages are with u7, whose task is u100's. The newer one is u300's, so a join by party
  // alone would return "theirs" as the latest.
  save(Value::array({row("mine", kUser, "u7"), row("theirs", kOtherAccount, "u7", "0", "1500000000000")}));
  const Value list = dao.SearchTaskUserInfoPMListWithUserId("0", 0);
  ASSERT_EQ(list.count(), 1u);
  EXPECT_EQ(list[0]["_personal_messages_message"].stringValue(), "mine");
  PersonalMessageHandler handler;
  // The handler gives the same single conversation, as a DMPM record instead of a row.
  const Value records = handler.getTaskUserLatestPM("0", 0);
  ASSERT_EQ(records.count(), 1u);
  EXPECT_EQ(records[0].objectAs<DMPM>()->messageId, "mine");
}

// ---- fetched pages and pushes ----

TEST_F(PMStore, TwoPagesAreBothSavedAndEachIsBroadcast) {
  // The two pages are handed over without a wait between them, so the second may arrive while the
  // first is still being saved; neither may swallow the other. The last argument, false, leaves
  // rows already stored in place.
  auto handler = base::make<PersonalMessageHandler>();
  handler->saveResultFromDic(page({serverMessage("a1", "u7", R"([{"type":0,"message":"one"}])"),
                                   serverMessage("a2", "u8", R"([{"type":0,"message":"two"}])")},
                                  "false"),
                             kTaskMsgPersonalMessages, false);
  handler->saveResultFromDic(page({serverMessage("a3", "u7", R"([{"type":0,"message":"three"}])")}, "true"),
                             kTaskMsgPersonalMessages, false);
  ASSERT_TRUE(waitForReports(kTaskMsgPersonalMessages, 2));
  // Runs out the remaining work after the two awaited reports, so that a surplus third one would
  // show in the count below.
  env_.runUntilIdle();
  EXPECT_EQ(reportsOf(kTaskMsgPersonalMessages).size(), 2u);
  EXPECT_EQ(keys(), (std::set<std::string>{"a1/u100/u7", "a2/u100/u8", "a3/u100/u7"}));
}

TEST_F(PMStore, OpeningAConversationReplacesOnlyItsSettledRows) {
  // Among u7's conversation messages the status decides: "0" and "" are settled and go, while 1,
  // 201, 2 and 202 stay, since those rows hold a send or delete that has not been settled. The
  // last three rows test the other limits: a notice of type 1, another party and another account.
  save(Value::array({
      row("settled", kUser, "u7", "0"),
      row("empty", kUser, "u7", ""),
      row("sending", kUser, "u7", "1"),
      row("failed", kUser, "u7", "201"),
      row("deleting", kUser, "u7", "2"),
      row("undeleted", kUser, "u7", "202"),
      row("notice", kUser, "u7", "0", "1400000000000", "1"),
      row("otherParty", kUser, "u8", "0"),
      row("otherAccount", kOtherAccount, "u7", "0"),
  }));
  auto handler = base::make<PersonalMessageHandler>();
  // The last argument, true, asks for replacement. The party to clear is not passed to this fresh
  // handler, so it has to follow from the page, here from the message's `other`.
  handler->saveResultFromDic(page({serverMessage("fresh", "u7", R"([{"type":0,"message":"new"}])")}),
                             kTaskMsgSavePMConversation, true);
  ASSERT_TRUE(waitForReports(kTaskMsgSavePMConversation));
  // Nine rows went in, "settled" and "empty" are gone and "fresh" has come, which leaves 8.
  EXPECT_EQ(keys(), (std::set<std::string>{"fresh/u100/u7", "sending/u100/u7", "failed/u100/u7",
                                           "deleting/u100/u7", "undeleted/u100/u7", "notice/u100/u7",
                                           "otherParty/u100/u8", "otherAccount/u300/u7"}));
}

TEST_F(PMStore, BadRepliesAndPushesLoseNothing) {
  // This row is settled and with u7, so a bad reply taken for a valid page of u7 would delete it.
  save(Value::array({row("kept", kUser, "u7", "0")}));
  auto handler = base::make<PersonalMessageHandler>();
  struct Case {
    const char* name;
    const char* reply;
  } replies[] = {
      {"no pmessages", R"({"status":"0","messages":[{"enterprise_id":"1","message":"x","other":"u7"}]})"},
      {"messages not a list", R"({"pmessages":{"messages":{"message":"x"}}})"},
      {"pmessages a text", R"({"pmessages":"u7"})"},
      {"not an object", R"([1,2,3])"},
  };
  // Reports add up under one id, so the count grows with the cases: the third reply waits for 3
  // reports.
  int reported = 0;
  for (const auto& c : replies) {
    SCOPED_TRACE(c.name);
    // Replacement is switched on, the mode in which a misread reply could cost stored rows.
    handler->saveResultFromDic(json(c.reply), kTaskMsgSavePMConversation, true);
    ASSERT_TRUE(waitForReports(kTaskMsgSavePMConversation, ++reported)) << "the save still completes";
    EXPECT_EQ(keys(), (std::set<std::string>{"kept/u100/u7"}));
  }

  struct Push {
    const char* name;
    Value message;
  } pushes[] = {
      {"no sender", json(R"({"enterprise_id":"1","message":"p1","message_type":"0","dir":"false","time":"9",)"
                         R"("content":[{"type":0,"message":"hi"}]})")},
      {"no text nor anything else", serverMessage("p2", "u7", "[]")},
      {"no id", json(R"({"enterprise_id":"1","message_type":"0","dir":"false","other":"u7","time":"9",)"
                     R"("content":[{"type":0,"message":"hi"}]})")},
      {"own echo", serverMessage("p3", "u7", R"([{"type":0,"message":"hi"}])")},
      {"another enterprise", json(R"({"enterprise_id":"2","message":"p4","message_type":"0","other":"u7",)"
                                  R"("content":[{"type":0,"message":"hi"}]})")},
      {"not an object", Value("p5")},
  };
  // Chosen by position: index 3 is "own echo", a message that is sound except for its direction. A
  // new case put before it means changing this index too.
  pushes[3].message.set("dir", "true");
  for (const auto& p : pushes) {
    SCOPED_TRACE(p.name);
    // The same message goes to the static conversion and to the handler. The first must give no
    // row, and the second must neither store nor report anything; a stray report would raise the
    // exact count checked at the end.
    EXPECT_TRUE(PersonalMessageHandler::pushedRow(p.message).isNil());
    handler->saveResultFromPushDic(p.message, kTaskMsgSavePushPM, false);
  }
  // A sound push after them is stored, once.
  const Value good = serverMessage("p6", "u7", R"([{"type":0,"message":"hi"}])");
  handler->saveResultFromPushDic(good, kTaskMsgSavePushPM, false);
  // The second push has the same key as the first, so both saves report but one row p6 remains.
  handler->saveResultFromPushDic(good, kTaskMsgSavePushPM, false);
  ASSERT_TRUE(waitForReports(kTaskMsgSavePushPM, 2));
  env_.runUntilIdle();
  EXPECT_EQ(reportsOf(kTaskMsgSavePushPM).size(), 2u) << "only the good push was saved";
  EXPECT_EQ(keys(), (std::set<std::string>{"kept/u100/u7", "p6/u100/u7"}));
}

TEST_F(PMStore, APushedRequestAsksToDeleteTheOlderRequestsOfItsParty) {
  // r1 and r2 are notices of the new request's owner and party. r3 differs in owner and r4 in
  // party, so neither may be named for deletion.
  save(Value::array({row("r1", kUser, "u7", "0", "1400000000001", "1"), row("r2", kUser, "u7", "0", "1400000000002", "1"),
                     row("r3", kOtherAccount, "u7", "0", "1400000000003", "1"),
                     row("r4", kUser, "u8", "0", "1400000000004", "1")}));
  // row() leaves the recommendation kind out. The notices get kind 0, the kind a friend request
  // carries, because the search for older requests is about those.
  PersonalMessageDAO().update("UPDATE _personal_messages SET _personal_messages_recomm_type = 0", Value(), kSaved,
                              false);
  ASSERT_TRUE(waitForReports(kSaved, 2));
  auto handler = base::make<PersonalMessageHandler>();
  // The part of type 4 makes this a friend request, and the text part becomes its message, joined
  // to the fixed prefix when it is stored.
  Value request = serverMessage("r9", "u7", R"([{"type":0,"message":"add me"},{"type":4}])");
  handler->saveResultFromPushDic(request, kTaskMsgSavePushPM, false);
  ASSERT_TRUE(waitForReports(kTaskMsgSavePushPM));
  Value stored = rows("SELECT * FROM _personal_messages WHERE _personal_messages_message = 'r9'");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_personal_messages_text"].stringValue(), "[好友请求]:add me");
  // The older notices of this account and party were named for deletion (100033).
  std::set<std::string> named;
  // Asked with r9's own time, the search does not return r9, so the bound excludes an equal time.
  // r1 and r2 are still in the table at this point.
  const Value older = PersonalMessageDAO().getAddFriendPMWithOtherID("u7", "1400000000100");
  for (const auto& r : *older.arrayRef()) {
    named.insert(r["_personal_messages_message"].stringValue());
  }
  EXPECT_EQ(named, (std::set<std::string>{"r1", "r2"}));
  // The two deletes run on the bus's workers; they end before the store is let go, so none
  // of them opens this test's database again after it.
  EXPECT_TRUE(waitForReports(kTaskMsgDeletePM, 2));
}

TEST_F(PMStore, AnUploadedFileReplacesOnlyItsOwnLocalPathInTheRow) {
  Value r = row("u-1", kUser, "u7", "1");
  // The column holds a JSON list as text. Here item_url is still the local path, which is what the
  // update looks for.
  r.set("_personal_messages_attachment",
        R"([{"item_url":"/tmp/a.jpg","item_fileType":3},{"item_url":"/tmp/b.jpg","item_fileType":3}])");
  save(r);
  auto handler = base::make<PersonalMessageHandler>();
  // The arguments are row id, uploaded path and local path. The item is found by its local path,
  // so b.jpg changes while a.jpg in the same row stays.
  handler->updateAttachment("u-1", "/f/9001", "/tmp/b.jpg");
  handler->updateAttachment("u-1", "/f/9002", "/tmp/none.jpg");  // no such item: nothing changes
  handler->updateAttachment("no-such-row", "/f/9003", "/tmp/a.jpg");
  // updateAttachment is given no report id to wait for, so the test polls until the new path
  // appears in the table.
  ASSERT_TRUE(env_.runUntil([&] {
    return rows("SELECT * FROM _personal_messages WHERE _personal_messages_attachment LIKE '%9001%'").count() == 1;
  }));
  const Value stored = rows("SELECT _personal_messages_attachment FROM _personal_messages");
  // One row as before: the call with the unknown id must not have inserted one.
  ASSERT_EQ(stored.count(), 1u);
  // Both sides are parsed first, so the layout of the stored text does not matter.
  EXPECT_EQ(json(stored[0]["_personal_messages_attachment"].stringValue()),
            json(R"([{"item_url":"/tmp/a.jpg","item_fileType":3},{"item_url":"/f/9001","item_fileType":3}])"));
}

// ---- deleting a conversation ----

TEST_F(PMStore, ADeletedConversationTakesOnlyThisAccountsRowsOfThatParty) {
  // A party without an account has other "0", so such conversations are told apart by phone
  // number: deleting p1's must leave p2, although both have "0". A user is found by id, and m2
  // goes too although its status is 201. `left` lists what remains of the six rows.
  struct Case {
    const char* name;
    const char* other;
    const char* mobile;
    std::set<std::string> left;
  } cases[] = {
      {"a user", "u7", "", {"p1/u100/0", "p2/u100/0", "o1/u100/u8", "a1/u300/u7"}},
      {"a phone-only party", "0", "13800000001", {"m1/u100/u7", "m2/u100/u7", "p2/u100/0", "o1/u100/u8", "a1/u300/u7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the table so that each round starts from the same six rows and `left` describes one
    // deletion alone.
    offMain([] { PersonalMessageDAO().excute("DELETE FROM _personal_messages", 0, true); });
    Value p1 = row("p1", kUser, "0");
    p1.set("_personal_messages_mobile", "13800000001");
    Value p2 = row("p2", kUser, "0");
    p2.set("_personal_messages_mobile", "13800000002");
    save(Value::array({row("m1", kUser, "u7"), row("m2", kUser, "u7", "201"), p1, p2, row("o1", kUser, "u8"),
                       row("a1", kOtherAccount, "u7")}));

    const std::string url = base::format("http://api.test/%@/pm/%@/delete", kUser, c.other);
    // Marks the conversation as being deleted, under the party's id. Completing the deletion has
    // to take the mark away, which is checked at the end of the round.
    CampusSingleton::sharedInstance()->deletingPmConversation().set(c.other, 2);
    auto handler = base::make<DeletePMConversationHandler>();
    handler->initWithTableName("_personal_messages", Value(c.other), kTaskMsgConversationDeleteDone, url,
                               *c.mobile ? Value::dictionary({{"mobile", c.mobile}}) : Value());
    // The confirmation below gives the url and the table name but no phone number. The fresh
    // handler still has to spare p2, so the number must be found from what the first handler's
    // set-up left behind.
    const std::size_t before = reportsOf(kTaskMsgConversationDeleteDone).size();
    // The server's confirmation reaches a fresh handler, as after a restart of the screen.
    base::make<DeletePMConversationHandler>()->sentTaskSuccessed(
        Value::dictionary({{"VxUploadModule_url", url},
                           {"key_task", Value::dictionary({{"_task_table_name", "_personal_messages"}})}}),
        0);
    ASSERT_TRUE(waitForReports(kTaskMsgConversationDeleteDone, before + 1));
    EXPECT_EQ(keys(), c.left);
    EXPECT_FALSE(CampusSingleton::sharedInstance()->deletingPmConversation()[c.other].isPresent());
  }
  // The statement binds every value.
  const std::string sql = DeletePMConversationHandler().getDeleteSql("_personal_messages", "u7'; DROP TABLE x;--");
  // Looks for the beginning of the party id and not the whole text, so a copy written with its
  // quote escaped would be found as well.
  EXPECT_EQ(sql.find("u7"), std::string::npos);
}

}  // namespace
}  // namespace personal_message_store_test
