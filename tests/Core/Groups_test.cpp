// Group notices, groups and members: from the server's replies and pushes to rows, stored,
// and back to the records the group screens show; the group table's own queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinCampusDatabase/DAO/GroupMemberDAO.h"
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupMember.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "UI/Space/Models/UserInfo.h"
#include "StoreTestSupport.h"

namespace groups_test {
namespace {

using base::Value;
using store_test::StoreTest;

// The type handed to save() and waited for again in store(); both must use the same number, or the
// wait never sees the report.
constexpr int kSaved = 700381;

class GroupsTest : public StoreTest {
 protected:
  // The store is opened after the base set-up. The account "u1" is the id that parsed rows carry
  // as their user, and the student's name is what displayName() gives for a notice sent by "u1".
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "u1"}}));
    CampusSingleton::sharedInstance()->setStudent(
        Value::dictionary({{"user_id", "u1"}, {"name", "我自己"}}));
  }
  // Saves rows through a table object and waits for the save's report.
  void store(BaseDAO& dao, const Value& rows) {
    // The reports are counted from the start of the test, so the wait is for the total so far: the
    // first call waits for 1, a second would wait for 2. A failed ASSERT leaves only this helper;
    // the calling test goes on.
    dao.save(rows, kSaved, false);
    ASSERT_TRUE(waitForReports(kSaved, ++saves_));
  }
  // The table named for the DAO does not bind the statement: the query test creates and fills
  // _group_setting through this same helper.
  void exec(const std::string& sql) {
    offMain([&] { BaseDAO("_groups").excute(sql, 0, true); });
  }
  // Collects one column as a set, so neither row order nor a repeated row shows in the result; a
  // test that cares about duplicates has to compare count() as well. Anything but an array gives
  // the empty set.
  static std::set<std::string> ids(const Value& rows, const char* column) {
    std::set<std::string> out;
    if (auto list = rows.arrayRef())
      for (const auto& row : *list) out.insert(row[column].stringValue());
    return out;
  }
  std::size_t saves_ = 0;
};

Value json(const char* text) { return base::Json::parse(text); }

// ---- group notices ----

TEST_F(GroupsTest, NoticesFromAListAndAPushAreStoredAndReadBack) {
  // The three notices cover three forms of "object_data": n1 has every value inside it and
  // different ones outside, n2 lacks some of them inside, and n3 has text that cannot be parsed.
  // In n1 and n2 it is JSON within a JSON string, hence the escaped quotes.
  const Value reply = json(R"({"notices":{"notices":[
      {"id":"n1","user_id":"u7","user_name":"小王","avatar":"a7","time":"1400000000000",
       "type":11,"read":"0","status":2,"message":"own text","name":"sender-group",
       "object_data":"{\"id\":\"9\",\"group_id\":\"99\",\"name\":\"G9\",\"logo\":\"l9\",\"messages\":\"想加入\",\"objType\":3,\"old_name\":\"旧名\"}"},
      {"id":"n2","user_id":"u8","type":13,"message":"own text 2","logo":"own-logo",
       "object_data":"{\"group_id\":\"7\",\"name\":\"G7\"}"},
      {"id":"n3","user_id":"u9","type":14,"message":"m3","group_id":"5","object_data":"not json"}]}})");
  Value rows = DMGroupNotice::parserGroupNotices(reply);
  ASSERT_EQ(rows.count(), 3u);
  // A pushed notice goes through the same single-notice parser.
  const Value push = DMGroupNotice::parserSingleNotice(
      json(R"({"id":"n4","user_id":"u1","user_name":"old me","type":11,"object_data":{"id":"4"}})"));
  // The push gave its "object_data" as a real object, not as text. Its row joins the list's rows
  // and is stored by the same save, so both sources must yield the same columns.
  rows.append(push);
  GroupNoticeDAO dao;
  store(dao, rows);

  struct Expect {
    const char* id;
    const char* groupId;
    const char* groupName;
    const char* message;
    const char* logo;
    int type;
    int groupType;
    const char* oldName;
  };
  // Each line is what a record holds after the trip through the table. For n1 the group id is "9",
  // since "id" beats "group_id" 99; n2 has no "id" inside, so its "group_id" 7 is taken; n3 gets 5
  // from the notice itself. A missing group type reads as 0.
  const Expect expected[] = {
      {"n1", "9", "G9", "想加入", "l9", 11, 3, "旧名"},  // object data wins; "id" over "group_id"
      {"n2", "7", "G7", "own text 2", "own-logo", 13, 0, ""},  // falls back to the notice's keys
      {"n3", "5", "", "m3", "", 14, 0, ""},                   // object data not JSON
      {"n4", "4", "", "", "", 11, 0, ""},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.id);
    const Value stored = dao.search(Value::dictionary({{"_group_notice_id", e.id}}), 0, true);
    ASSERT_EQ(stored.count(), 1u);
    // This column is the signed-in user who received the notice, not its sender: n1 was sent by
    // "u7", yet its row belongs to "u1". The sender comes back as userId.
    EXPECT_EQ(stored[0]["_group_notice_userID"].stringValue(), "u1");
    auto notice = base::make<DMGroupNotice>();
    notice->convertFromDBDic(stored[0]);
    EXPECT_EQ(notice->noticeId, e.id);
    EXPECT_EQ(notice->groupId, e.groupId);
    EXPECT_EQ(notice->groupName, e.groupName);
    EXPECT_EQ(notice->message, e.message);
    // The record gives the same stored text under both names, so the two must not drift apart.
    EXPECT_EQ(notice->announcement, e.message);
    EXPECT_EQ(notice->logo, e.logo);
    EXPECT_EQ(notice->type, e.type);
    EXPECT_EQ(notice->groupType, e.groupType);
    EXPECT_EQ(notice->groupOldName, e.oldName);
  }
  auto first = base::make<DMGroupNotice>();
  first->convertFromDBDic(dao.search(Value::dictionary({{"_group_notice_id", "n1"}}), 0, true)[0]);
  EXPECT_EQ(first->userId, "u7");
  EXPECT_EQ(first->name, "小王");
  EXPECT_EQ(first->status, 2);
  EXPECT_FALSE(first->read);
  EXPECT_EQ(first->displayName(), "小王");
  // The object data is also kept as text, in which the Chinese characters stay readable and are
  // not turned into escapes.
  EXPECT_NE(first->object_dataStr.find("想加入"), std::string::npos);

  auto mine = base::make<DMGroupNotice>();
  mine->convertFromDBDic(dao.search(Value::dictionary({{"_group_notice_id", "n4"}}), 0, true)[0]);
  // The notice was sent by "u1" under the name "old me". Since that is the account's own id, the
  // name from setStudent() in SetUp() wins; for n1, from "u7", the name in the notice is shown.
  EXPECT_EQ(mine->displayName(), "我自己") << "the signed-in user's current name";

  // A reply without the inner list still gives an empty list that can be counted, while a single
  // notice that is no dictionary gives nil.
  EXPECT_EQ(DMGroupNotice::parserGroupNotices(json(R"({"notices":{}})")).count(), 0u);
  EXPECT_TRUE(DMGroupNotice::parserSingleNotice(Value("x")).isNil());
}

// Needs no store: the rows are built by hand, so only the reading of a row into a record is
// tested.
TEST(GroupNoticeRow, ReadFlagAndMissingGroupName) {
  const std::pair<Value, bool> cases[] = {
      {Value("1"), true}, {Value("true"), true}, {Value("YES"), true}, {Value("0"), false},
      {Value("false"), false}, {Value(), false},
  };
  for (const auto& [flag, read] : cases) {
    SCOPED_TRACE(flag.description());
    auto notice = base::make<DMGroupNotice>();
    // Filled beforehand to show that the conversion overwrites the field; a conversion that
    // skipped missing columns would leave "stale" in a reused record.
    notice->groupName = "stale";
    Value row = Value::dictionary({{"_group_notice_id", "n"}});
    row.set("_group_notice_read", flag);
    notice->convertFromDBDic(row);
    EXPECT_EQ(notice->read, read);
    EXPECT_EQ(notice->groupName, "") << "an absent name column reads as the empty text";
  }
}

// ---- groups ----

const char* kGroupsReply = R"({"groups":{"groups":[
    {"id":"g1","name":"摄影","type":"0","verify":0,"disabled":"false","user_id":"c1",
     "owner_id":"o1","description":"拍照","tags":["风景","人像"],"member_count":"12","status":1,
     "manager":{"id":"m1","name":"管理员","avatar":"ma"},
     "loc":{"x":120.5,"y":30.25,"loc_tag":"图书馆","distance":"3"}},
    {"id":"g2","name":"gone","type":"0","disabled":"true"},
    {"id":"g3","name":"三班","type":"201","disabled":"false","community_group_id":"c9"},
    {"id":"g4","name":"学生会","type":"1","verify":"2","disabled":"false","enterprise_id":"e"}]}})";

TEST_F(GroupsTest, GroupsReplyBecomesRowsOfTheUserAndRecordsAgain) {
  const Value rows = DMGroup::parseGroup(json(kGroupsReply));
  // Of the four groups g2 has "disabled" set to "true" and is dropped, so the rows move up: index
  // 1 is g3 and index 2 is g4.
  ASSERT_EQ(rows.count(), 3u) << "the disabled group is left out";
  EXPECT_EQ(rows[0]["id"].stringValue(), "g1");
  EXPECT_EQ(rows[1]["id"].stringValue(), "g3");
  EXPECT_EQ(rows[2]["id"].stringValue(), "g4");
  // The place is one text column, although the reply gives it as an object.
  EXPECT_EQ(rows[0]["_groups_location"].isString(), true);
  EXPECT_FALSE(rows[1]["_groups_location"].isPresent()) << "no place, no column";
  GroupDAO dao;
  store(dao, rows);

  // g1 sends the number 0 and g4 the text "2", and both are kept as text. g3 sends no "verify" at
  // all; its type 201 makes it "1".
  const std::pair<const char*, const char*> verifyCases[] = {{"g1", "0"}, {"g3", "1"}, {"g4", "2"}};
  for (const auto& [id, verify] : verifyCases) {
    SCOPED_TRACE(id);
    const Value stored = dao.getMyGroupDataByID(id, 0, true);
    ASSERT_EQ(stored.count(), 1u);
    EXPECT_EQ(stored[0]["_groups_verify"].stringValue(), verify);
    EXPECT_EQ(stored[0]["_groups_userId"].stringValue(), "u1");
  }

  auto group = base::make<DMGroup>();
  group->convertFromDBDic(dao.getMyGroupDataByID("g1", 0, true)[0]);
  EXPECT_EQ(group->name, "摄影");
  EXPECT_EQ(group->desc, "拍照");
  EXPECT_EQ(group->createrId, "c1");
  EXPECT_EQ(group->ownerId, "o1");
  EXPECT_EQ(group->memberCount, "12");
  EXPECT_EQ(group->status, 1);
  EXPECT_EQ(group->manager->user_id, "m1");
  EXPECT_EQ(group->manager->name, "管理员");
  EXPECT_EQ(group->manager->avatar, "ma");
  // The tags are stored as JSON text and joined with a space only for display.
  EXPECT_EQ(group->convertTagsJsonToString(), "风景 人像");
  ASSERT_TRUE(group->location);
  EXPECT_FLOAT_EQ(group->location->x, 120.5f);
  EXPECT_EQ(group->location->loc_tag, "图书馆");
  // The type name follows from verify: g1 with 0 is a plain group, while g3 below, stored with 1,
  // has the other name.
  EXPECT_EQ(group->getTypeName(), "小组");

  auto league = base::make<DMGroup>();
  league->convertFromDBDic(dao.getMyGroupDataByID("g3", 0, true)[0]);
  EXPECT_EQ(league->getTypeName(), "社团") << "a class group counts as verified";
  EXPECT_EQ(league->communityId, "c9");
  EXPECT_FALSE(league->location);

  // One group's own reply; the flag it tests is the reply's own "disabled".
  const Value one = DMGroup::parseResponseGroup(json(R"({"group":{"id":"g5","type":"2"}})"));
  ASSERT_EQ(one.count(), 1u);
  EXPECT_EQ(one[0]["_groups_userId"].stringValue(), "u1");
  // Here "disabled" stands beside "group" at the top of the reply. A disabled group gives nil,
  // whereas the list parser answers a reply without groups with an empty list.
  EXPECT_TRUE(DMGroup::parseResponseGroup(json(R"({"disabled":true,"group":{"id":"g5"}})")).isNil());
  EXPECT_EQ(DMGroup::parseGroup(json("{}")).count(), 0u);
  // A user id passed as the second argument takes the place of the signed-in user's in the rows.
  EXPECT_EQ(DMGroup::parseGroup(json(kGroupsReply), "u2")[0]["_groups_userId"].stringValue(), "u2");
}

// Follows one group from the server's form to a record, to a row and back to a record, without the
// table. It then checks which parts a copy shares with its source.
TEST_F(GroupsTest, ServerGroupRecordRowAndCopy) {
  const Value list = json(kGroupsReply)["groups"]["groups"];
  // The disabled g2 is left out here too, so records[2] further down is g4.
  const Value records = DMGroup::convertFromServerDicArr(list);
  ASSERT_EQ(records.count(), 3u);
  auto group = records[0].objectAs<DMGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->status, 0) << "a server group is never pending";
  EXPECT_EQ(group->convertTagsJsonToNSArr(), Value::array({"风景", "人像"}));
  EXPECT_EQ(group->manager->name, "管理员");
  // None of these three comes from the server's reply. They are set to see what becomes of them:
  // the attribute gets no column but is copied, the notice is shared, and shielded is 1 here but 0
  // in the copy.
  group->attribute = "attr";
  group->shielded = 1;
  group->dmNotice = base::make<DMGroupNotice>();

  const Value row = group->concertToGroupDictionary();
  // g1 has no enterprise id and g4, at the end of this test, has "e"; the column is "1" for both,
  // so it does not carry the record's own value.
  EXPECT_EQ(row["_groups_enterprise_id"].stringValue(), "1");
  EXPECT_EQ(row["_groups_userId"].stringValue(), "u1");
  // Numbers go into the row as text, so the comparison is with "0" and not with 0.
  EXPECT_EQ(row["_groups_status"], Value("0"));
  EXPECT_EQ(row["_groups_verify"], Value("0"));
  EXPECT_EQ(row["_groups_manager_id"].stringValue(), "m1");
  EXPECT_FALSE(row["_groups_attribute"].isPresent());
  const Value place = base::Json::parse(row["_groups_location"].stringValue());
  EXPECT_DOUBLE_EQ(place["y"].doubleValue(), 30.25);
  EXPECT_EQ(place["loc_tag"].stringValue(), "图书馆");
  EXPECT_FALSE(place["group_id"].isPresent());

  auto roundTrip = base::make<DMGroup>();
  roundTrip->convertFromDBDic(row);
  EXPECT_EQ(roundTrip->name, group->name);
  EXPECT_EQ(roundTrip->tags, group->tags);
  EXPECT_EQ(roundTrip->location->loc_tag, "图书馆");

  // The manager and the place are objects of their own in the copy, equal in content. Changing the
  // copy's place must therefore leave the source's tag as it was, which the next lines try.
  auto copy = group->copy();
  EXPECT_EQ(copy->groupId, "g1");
  EXPECT_EQ(copy->attribute, "attr");
  EXPECT_EQ(copy->dmNotice, group->dmNotice) << "the same notice object";
  EXPECT_NE(copy->manager, group->manager);
  EXPECT_EQ(copy->manager->user_id, "m1");
  EXPECT_NE(copy->location, group->location);
  copy->location->loc_tag = "changed";
  EXPECT_EQ(group->location->loc_tag, "图书馆");
  EXPECT_EQ(copy->shielded, 0);

  auto third = records[2].objectAs<DMGroup>();
  EXPECT_EQ(third->verify, 2);
  EXPECT_EQ(third->enterpriseId, "e");
  EXPECT_EQ(third->concertToGroupDictionary()["_groups_enterprise_id"].stringValue(), "1");
}

TEST(GroupRecord, TextsForTypesTagsAndPlaces) {
  // The class type 201 and a group without a type share the text of type 0.
  const std::pair<const char*, const char*> types[] = {
      {"0", "完全公开"}, {"1", "半公开"}, {"2", "私密"}, {"201", "完全公开"}, {"", "完全公开"}};
  for (const auto& [type, text] : types) {
    auto group = base::make<DMGroup>();
    group->type = type;
    EXPECT_EQ(group->convertTypeToString(), text) << type;
  }
  // No text and an empty list both give the prompt to choose tags. A blank inside a tag looks like
  // the blank between two: ["a","b c"] becomes "a b c", so the tags cannot be recovered from this
  // text.
  const std::pair<const char*, const char*> tags[] = {
      {"", "请选择标签"}, {"[]", "请选择标签"}, {R"(["a"])", "a"}, {R"(["a","b c"])", "a b c"}};
  for (const auto& [json, text] : tags) {
    auto group = base::make<DMGroup>();
    group->tags = json;
    EXPECT_EQ(group->convertTagsJsonToString(), text) << json;
  }

  auto group = base::make<DMGroup>();
  EXPECT_FALSE(group->location);
  // A new group has no place. Setting even an empty tag creates one, so after this call callers
  // can use location without a null check.
  group->setLocTag("");
  ASSERT_TRUE(group->location) << "an empty place is made";
  EXPECT_EQ(group->location->loc_tag, "");
  group->setLocTag("食堂");
  EXPECT_EQ(group->location->loc_tag, "食堂");
  auto notFromServer = base::make<DMGroup>();
  notFromServer->setLocTag("keep");
  notFromServer->convertFromServerDictionary(json(R"({"id":"g","name":"n"})"));
  EXPECT_EQ(notFromServer->location->loc_tag, "keep") << "no \"loc\": the place stays";
}

// ---- members ----

TEST_F(GroupsTest, MemberListBecomesRowsWithTheUsersKeys) {
  // Each entry is a membership with the user nested under "member", and both levels have "id" and
  // mostly "name". The entry's id stays the row's id, while the nested one becomes the user id.
  const Value reply = json(R"({"gmembers":{"members":[
      {"id":"mem1","group_id":"g1","privilege":"2","status":"0","time":"1","name":"membership",
       "member":{"id":42,"name":"张三","avatar":"av","school_name":"大学"}},
      {"id":"mem2","group_id":"g1","disable":"true","member":{"id":43}},
      {"id":"mem3","group_id":"g1","disabled":"true","member":{"id":44,"name":"李四"}}]}})");
  const Value rows = DMGroupMember::parseGroupMember(reply);
  ASSERT_EQ(rows.count(), 2u) << "only \"disable\" leaves a member out";
  GroupMemberDAO dao;
  store(dao, rows);
  const Value stored = dao.search(Value::dictionary({{"_group_members_id", "mem1"}}), 0, true);
  ASSERT_EQ(stored.count(), 1u);
  // The server sent the number 42; it is read back as text.
  EXPECT_EQ(stored[0]["_group_members_user_id"].stringValue(), "42");
  EXPECT_EQ(stored[0]["_group_members_name"].stringValue(), "张三") << "the user's keys win";
  EXPECT_EQ(stored[0]["_group_members_school_name"].stringValue(), "大学");
  EXPECT_EQ(stored[0]["_group_members_privilege"].stringValue(), "2");
  EXPECT_EQ(count("_group_members"), 2u);
}

// ---- the group table's queries ----

TEST_F(GroupsTest, GroupQueriesSelectTheUsersRows) {
  // Made by hand because the muting flag is joined from it. The key is group and user together, so
  // "a" can hold one setting for u1 and another for u2.
  exec("CREATE TABLE _group_setting(_group_setting_group_id TEXT, _group_setting_shield TEXT, "
       "_group_setting_user_id TEXT, PRIMARY KEY (_group_setting_group_id, _group_setting_user_id))");
  // id, owner of the copy, creator, type, verify, disabled, status (NULL when empty)
  const char* groups[][7] = {
      {"a", "u1", "u1", "0", "0", "false", "0"},   {"b", "u1", "c2", "1", "0", "false", ""},
      {"c", "u1", "c2", "2", "0", "false", "0"},   {"d", "u1", "c2", "201", "0", "false", "0"},
      {"e", "u1", "c2", "202", "1", "false", "0"}, {"f", "u1", "u1", "0", "1", "false", "0"},
      {"g", "u1", "c2", "0", "0", "true", "0"},    {"h", "u1", "c2", "0", "0", "false", "1"},
      {"i", "u2", "c2", "0", "0", "false", "0"},   {"a", "u2", "u1", "0", "0", "false", "0"},
  };
  Value rows = Value::array();
  for (const auto& g : groups) {
    Value row = Value::dictionary({{"_groups_id", g[0]}, {"_groups_userId", g[1]},
                                   {"_groups_user_id", g[2]}, {"_groups_type", g[3]},
                                   {"_groups_verify", g[4]}, {"_groups_disabled", g[5]}});
    // An empty status leaves the column out, so "b" has NULL there. It must still be listed like a
    // group with status "0"; a bare test for "not 1" would lose it, since in SQL a comparison with
    // NULL is not true.
    if (*g[6]) row.set("_groups_status", g[6]);
    rows.append(row);
  }
  GroupDAO dao;
  store(dao, rows);
  // Only u1 mutes "a". The rows of u2 are there to be ignored when u1's groups are read.
  exec("INSERT INTO _group_setting VALUES('a', '1', 'u1'), ('a', '0', 'u2'), ('b', '0', 'u2')");

  using Set = std::set<std::string>;
  struct Case {
    const char* name;
    Value rows;
    Set expected;
  };
  // The queries run here, while the table of cases is built, not in the loop. The near misses
  // matter: "g" is disabled and appears only in the first list, "e" with type 202 is among the
  // entered leagues but not the entered groups, and "i" belongs to u2, so the list created by c2
  // lacks it.
  const Case cases[] = {
      // "h" is still being created (status 1): no list holds it.
      {"groups of the user", dao.getMyGroupDataByType(Value(), 0), Set{"a", "b", "c", "d", "g"}},
      {"leagues of the user", dao.getMyGroupLeagueByType(Value(), 0), Set{"f"}},
      {"entered groups", dao.getEnteredGroupsWithUserID("u1"), Set{"a", "b", "d", "f"}},
      {"entered leagues", dao.getEnteredLeagueWithUserID("u1"), Set{"a", "b", "d", "e", "f"}},
      {"created by c2", dao.getCreatedGroupListWithUserID("c2"), Set{"b", "c", "d", "e"}},
      {"entered, not created", dao.getEnteredGroupListWithUserID("u1"), Set{"b", "c", "d", "e"}},
      {"all of u1", dao.getAllMyGroupListWithUserID("u1"), Set{"a", "b", "c", "f"}},
      {"another user's copy", dao.getEnteredGroupsWithUserID("u2"), Set{"a", "i"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(c.rows, "_groups_id"), c.expected);
  }

  // Muting comes from the user's own settings only, one row per group.
  const Value all = dao.getAllMyGroupListWithUserID("u1");
  // Counted because ids() would hide a repeat. "a" has two settings rows, so a join on the group
  // alone would return it twice and give 5.
  EXPECT_EQ(all.count(), 4u);
  for (const auto& row : *all.arrayRef()) {
    auto group = base::make<DMGroup>();
    group->convertFromDBDic(row);
    // "c" and "f" have no settings row at all and must read as not muted.
    EXPECT_EQ(group->shielded, group->groupId == "a" ? 1 : 0) << group->groupId;
  }
}

}  // namespace
}  // namespace groups_test
