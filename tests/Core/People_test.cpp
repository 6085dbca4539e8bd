// People records: users, student profiles, the login account, friends and relations,
// invitations and SMS states, the push registration; their three forms (server dictionary,
// stored row, object), the values derived from them, and the friends table's queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/KeyedArchive.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/SecureStore.h"
#include "TabrinCampusDatabase/DAO/AccountDAO.h"
#include "TabrinCampusDatabase/DAO/FriendDAO.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMApplePush.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMSMSStatus.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMTelecomInfo.h"
#include "TabrinUtilities/Constellation.h"
#include "UI/Space/Models/UserInfo.h"
#include "StoreTestSupport.h"

namespace people_test {
namespace {

using base::Value;
using store_test::StoreTest;

// The account is handed over as a plain dictionary rather than a DMAccount, with the mobile left
// as empty text when not given. It sits in a process-wide singleton, so a test that must not hand
// its account on to the next has to call releaseInstance itself.
void signIn(const std::string& userId, const std::string& mobile = "") {
  CampusSingleton::sharedInstance()->setAccount(
      Value::dictionary({{"userID", Value(userId)}, {"userMobile", Value(mobile)}}));
}

// A server dictionary giving every key of `fields` a value of its own ("v-<key>").
template <class T>
Value distinctValues(const std::vector<std::pair<std::string T::*, const char*>>& fields) {
  // Because each value names its key, a conversion that swaps two members or reads a neighbouring
  // key shows up at once: "avatar" travels as "v-avatar" and can only match the member paired with
  // that key. Equal values would hide such a mix-up.
  Value dic = Value::dictionary();
  for (const auto& [member, key] : fields) dic.set(key, Value(std::string("v-") + key));
  return dic;
}

// Counterpart of distinctValues: passed the same table, it rebuilds the expected text from the key
// and reads the member through its pointer. Members left out of the table are not compared, so a
// new field needs a row there to be covered.
template <class T>
void expectFields(const T& record,
                  const std::vector<std::pair<std::string T::*, const char*>>& fields) {
  for (const auto& [member, key] : fields) {
    EXPECT_EQ(record.*member, std::string("v-") + key) << "field of server key " << key;
  }
}

// ---------------------------------------------------------------------------------------
// Users

TEST(UserRecords, ServerFormWithMissingAndNumericValues) {
  // Numbers from the server become text and keys that are missing become empty text. On the way
  // back an empty member is left out altogether, so the number 12345 returns as the text "12345"
  // and no "avatar" key appears.
  auto user = base::make<UserEntity>();
  user->convertFromDictionary(Value::dictionary({{"id", Value(12345)}, {"name", Value("Li")}}));
  EXPECT_EQ(user->user_id, "12345");  // compares equal to the same id read from a row
  EXPECT_EQ(user->avatar, "");
  EXPECT_EQ(user->serverDictionary(),
            Value::dictionary({{"id", Value("12345")}, {"name", Value("Li")}}));

  // The same object is filled a second time, so this also shows that nothing survives from the
  // first reply: the null id clears "12345", the missing name clears "Li", and only the avatar is
  // written back.
  user->convertFromDictionary(Value::dictionary({{"id", Value::null()}, {"avatar", Value("a")}}));
  EXPECT_EQ(user->serverDictionary(), Value::dictionary({{"avatar", Value("a")}}));
}

// A copy carries over id, name and avatar; everything else is as in a newly made object of the
// class. Code that needs the mobile, the SMS state or the friendship after copying has to set them
// again.
TEST(UserRecords, CopiesKeepOnlyTheUserAndTheirOwnClassDefaults) {
  auto info = UserInfo::userInfoWithUserID("7", "Wang", "http://a/7.png", "13800000000", "2");
  info->friendRelationship = base::make<DMFriend>();
  auto copy = std::dynamic_pointer_cast<UserInfo>(info->copy());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isMemberOfClass(UserInfo::staticClass()));
  EXPECT_EQ(copy->user_id, "7");
  EXPECT_EQ(copy->name, "Wang");
  EXPECT_EQ(copy->avatar, "http://a/7.png");
  EXPECT_EQ(copy->mobile, "");
  EXPECT_EQ(copy->smsStatus, "");
  EXPECT_FALSE(copy->friendRelationship);

  auto student = base::make<DMStudent>();
  student->user_id = "8";
  student->school_group_id = "55";
  student->data = R"({"constellation":1})";
  auto studentCopy = std::dynamic_pointer_cast<DMStudent>(student->copy());
  ASSERT_TRUE(studentCopy);
  EXPECT_EQ(studentCopy->user_id, "8");
  // The source holds "55", yet the copy has "0", which is the value a new DMStudent starts with.
  // An empty text here would mean that the copy had skipped the class's own initialiser value.
  EXPECT_EQ(studentCopy->school_group_id, "0");
  EXPECT_EQ(studentCopy->data, "");
}

// The archive keeps the same three user fields as a copy does, but the rest ends differently:
// school_group_id comes back as empty text, not as the "0" that a new or copied student has. Code
// reading an unarchived student must cope with both.
TEST(UserRecords, ArchivedStudentComesBackWithTheThreeUserFieldsOnly) {
  auto student = base::make<DMStudent>();
  student->user_id = "8";
  student->name = "Zhao";
  student->avatar = "av";
  student->level = "3";
  base::Bytes bytes = base::KeyedArchive::archive(Value(student));
  ASSERT_FALSE(bytes.empty());
  auto back = base::KeyedArchive::unarchive(bytes).objectAs<DMStudent>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->user_id, "8");
  EXPECT_EQ(back->name, "Zhao");
  EXPECT_EQ(back->avatar, "av");
  EXPECT_EQ(back->level, "");
  EXPECT_EQ(back->school_group_id, "");
}

TEST(UserRecords, DisplayNames) {
  // Aliases live in the shared singleton. Releasing it first keeps an alias left by an earlier
  // test from replacing "Sun" in the second check, which expects the plain name.
  CampusSingleton::releaseInstance();
  auto nobody = UserInfo::userInfoWithUserID("", "Ghost", "");
  // An empty user id decides the result before the name is considered: "Ghost" is ignored and the
  // guest label is shown.
  EXPECT_EQ(nobody->displayName(), "游客");
  auto someone = UserInfo::userInfoWithUserID("9", "Sun", "");
  EXPECT_EQ(someone->displayName(), "Sun");
  // The alias is looked up when displayName is called, not when the record is made: the object
  // that just answered "Sun" now answers "Sunny". DMRelation goes by the same dictionary, keyed by
  // user id.
  CampusSingleton::sharedInstance()->setAliasDictionary(Value::dictionary({{"9", Value("Sunny")}}));
  EXPECT_EQ(someone->displayName(), "Sunny");
  auto relation = base::make<DMRelation>();
  relation->user_id = "9";
  relation->name = "Sun";
  EXPECT_EQ(relation->displayName(), "Sunny");
  CampusSingleton::releaseInstance();
}

// ---------------------------------------------------------------------------------------
// Friends and relations

TEST(FriendRecord, FriendshipAndCloseFriendStates) {
  struct Case {
    const char *fstate, *ustate, *fsms, *usms;
    bool isFriend, isClose;
  };
  // A friendship needs both fstate and ustate at 2, or both SMS states at 2; the latter pair alone
  // also makes a close friend. So 0/0 with 2/2 is a friend and a close one, while 2/0 is neither.
  // One side at 2 is not enough in either pair.
  const Case cases[] = {
      {"2", "0", "", "", false, false},       // a pending request
      {"2", "2", "", "", true, false},        // accepted
      {"0", "0", "2", "2", true, true},       // close friends only
      {"0", "0", "2", "1", false, false},     // close-friend invitation waiting
      {"", "", "", "", false, false},         // empty states count as 0
      {"02", "2.0", "", "", true, false},     // integer values of the texts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fstate << "/" << c.ustate << "/" << c.fsms << "/" << c.usms);
    DMFriend f;
    f.fstate = c.fstate;
    f.ustate = c.ustate;
    f.fsmsstate = c.fsms;
    f.usmsstate = c.usms;
    EXPECT_EQ(f.isFriend(), c.isFriend);
    EXPECT_EQ(f.isCloseFriend(), c.isClose);
  }
}

TEST(FriendRecord, RowRoundTripKeepsEveryColumnButTheMessageFlag) {
  Value row = Value::dictionary({
      {"_friends_avatar", Value("av")},      {"_friends_id", Value("f1")},
      {"_friends_mobile", Value("138")},     {"_friends_name", Value("Qian")},
      {"_friends_friend", Value("u2")},      {"_friends_alias", Value("Q")},
      {"_friends_fsmsstate", Value("1")},    {"_friends_fstate", Value("2")},
      {"_friends_ustate", Value("2")},       {"_friends_usmsstate", Value("3")},
      {"_friends_carrier", Value("1")},      {"_friends_verified", Value("true")},
      {"_friends_pmflag", Value("1")},       {"_personal_messages_text", Value("joined")},
  });
  // The text entry in the array is no row and is skipped without ending the parse, so one friend
  // comes out of two entries. Callers must not expect the results to line up with the input by
  // index.
  auto friends = DMFriend::parseFromDBDicArr(Value::array({row, Value("not a row")}));
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]->pmFlag, "1");
  // friendUserId has no column in this row. Setting it by hand and converting again shows that a
  // refresh from a row leaves it alone instead of clearing it.
  friends[0]->friendUserId = "kept";
  friends[0]->convertFromDBDic(row);
  EXPECT_EQ(friends[0]->friendUserId, "kept");

  Value written = DMFriend::convertToDBDicAr(friends)[0];
  // The expected result is the input row less the two columns that are read but not written: the
  // flag and the message text, the latter carrying the prefix of the personal-message table. The
  // deep comparison then proves that the other twelve are unchanged.
  Value expected = row.copy();
  expected.removeKey("_friends_pmflag");
  expected.removeKey("_personal_messages_text");
  EXPECT_EQ(written, expected);
  // Dictionary equality does not tell the order of the keys, so it is compared separately. Adding
  // a column to convertToDBDic means adding it at the matching place here.
  const std::vector<std::string> order = written.dictionaryRef()->keys();
  EXPECT_EQ(order, (std::vector<std::string>{
                       "_friends_avatar", "_friends_id", "_friends_mobile", "_friends_name",
                       "_friends_friend", "_friends_alias", "_friends_fsmsstate", "_friends_fstate",
                       "_friends_ustate", "_friends_usmsstate", "_friends_carrier",
                       "_friends_verified"}));

  // An empty alias is left out of the row rather than written as empty text. That is what lets an
  // update from a record without an alias keep the alias already stored.
  DMFriend noAlias;
  noAlias.friendId = "f1";
  noAlias.alias = "";
  EXPECT_FALSE(noAlias.convertToDBDic()["_friends_alias"]);
}

// ---------------------------------------------------------------------------------------
// Stored forms (a database per test)

class PeopleStoreTest : public StoreTest {
 protected:
  // The store has to be open before the tests touch a table, and "u1" becomes the current user.
  // The fixtures derived from this one rely on that id: rows of "u1" are the user's own, rows of
  // "u9" belong to somebody else.
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
    signIn("u1");
  }
  // The statement may name a table other than _friends; the friend query tests use this to create
  // and fill _personal_messages. The arguments are captured by reference and callers read the
  // table right afterwards, so this relies on offMain having run the work before it returns.
  void exec(const std::string& sql, const Value& params = Value()) {
    offMain([&] { BaseDAO("_friends").update(sql, params, 0, true); });
  }
  // Takes one dictionary or an array of them, with keys either in server form such as "id" or as
  // full column names such as "_friends_id". The assertion returns from the lambda only, which is
  // why callers check the stored row count before they index into the rows.
  void saveRows(const char* table, const Value& rows) {
    offMain([&] { ASSERT_EQ(BaseDAO(table).save(rows, 0, true), 0); });
  }
};

TEST_F(PeopleStoreTest, RelationServerRowAndObjectAgree) {
  const std::vector<std::pair<std::string DMRelation::*, const char*>> fields = {
      {&DMRelation::relation_id, "id"},  {&DMRelation::avatar, "avatar"},
      {&DMRelation::name, "name"},       {&DMRelation::state, "state"},
      {&DMRelation::update, "update"},   {&DMRelation::user_id, "user_id"},
      {&DMRelation::count, "count"},     {&DMRelation::all_credit, "all_credit"},
  };
  // One table of members and keys drives both directions. The same server dictionary is converted
  // directly and also sent through the store, so a key whose column name disagrees with what
  // convertFromDBDic reads fails in the second comparison while the first still passes.
  Value server = distinctValues(fields);
  DMRelation fromServer;
  fromServer.convertFromDic(server);
  expectFields(fromServer, fields);

  // Stored with the generic column mapping, then read back.
  saveRows("_relation", server);
  Value stored = rows("SELECT * FROM _relation");
  ASSERT_EQ(stored.count(), 1u);
  DMRelation fromRow;
  fromRow.convertFromDBDic(stored[0]);
  expectFields(fromRow, fields);

  // A reply with the id alone gives a usable record: the number 5 is turned into "5" and the
  // members without a key are empty text.
  DMRelation partial;
  partial.convertFromDic(Value::dictionary({{"id", Value(5)}}));
  EXPECT_EQ(partial.relation_id, "5");
  EXPECT_EQ(partial.state, "");
}

TEST_F(PeopleStoreTest, FriendEntryStoredFromTheServerReadsBack) {
  // The names are easy to mix up: friendId is the id of the entry itself, from "id", while
  // serverId is the other user, from "friend". The distinct values catch an exchange of the two.
  const std::vector<std::pair<std::string DMFriend::*, const char*>> fields = {
      {&DMFriend::avatar, "avatar"},       {&DMFriend::friendId, "id"},
      {&DMFriend::mobile, "mobile"},       {&DMFriend::name, "name"},
      {&DMFriend::serverId, "friend"},     {&DMFriend::alias, "alias"},
      {&DMFriend::carrier, "carrier"},     {&DMFriend::fsmsstate, "fsmsstate"},
      {&DMFriend::fstate, "fstate"},       {&DMFriend::usmsstate, "usmsstate"},
      {&DMFriend::ustate, "ustate"},       {&DMFriend::verified, "verified"},
      {&DMFriend::pmFlag, "pmflag"},
  };
  Value server = distinctValues(fields);
  // The owner of the entry has no member in the table above, so it is added to the reply by hand.
  // It goes into the row but is not part of the comparison.
  server.set("user", Value("u1"));
  saveRows("_friends", server);
  auto friends = DMFriend::parseFromDBDicArr(rows("SELECT * FROM _friends"));
  ASSERT_EQ(friends.size(), 1u);
  expectFields(*friends[0], fields);
}

TEST_F(PeopleStoreTest, FriendChangesUpdateOnlyTheirColumnsOfTheOwnersRow) {
  // Both rows share the entry id "f1" and differ in their owner, so an update that went by the
  // entry id alone would change the row of "u9" as well. The first row also fills the flag, pinyin
  // and pmflag columns, which a DMFriend does not write back.
  saveRows("_friends",
           Value::array({Value::dictionary({{"_friends_id", Value("f1")}, {"_friends_user", Value("u1")},
                                            {"_friends_friend", Value("u2")}, {"_friends_alias", Value("Q")},
                                            {"_friends_flag", Value("x")}, {"_friends_pinyin", Value("qian")},
                                            {"_friends_pmflag", Value("1")}, {"_friends_fstate", Value("2")},
                                            {"_friends_ustate", Value("0")}}),
                         // The same entry as another user keeps it.
                         Value::dictionary({{"_friends_id", Value("f1")}, {"_friends_user", Value("u9")},
                                            {"_friends_friend", Value("u2")}, {"_friends_ustate", Value("0")}})}));
  auto accepted = DMFriend::parseFromDBDicArr(
      rows("SELECT * FROM _friends WHERE _friends_user = 'u1'"))[0];
  accepted->alias = "";  // a record that does not carry the alias
  accepted->ustate = "2";
  FriendDAO dao;
  // Only ustate goes from "0" to "2". The alias stays "Q" because the emptied member is left out
  // of the written columns, and the columns that DMFriend does not write stay because the row is
  // updated in place, not replaced.
  offMain([&] { EXPECT_EQ(dao.updateFriend(*accepted, 0, true), 0); });

  Value mine = rows("SELECT * FROM _friends WHERE _friends_user = 'u1'");
  ASSERT_EQ(mine.count(), 1u);
  EXPECT_EQ(mine[0]["_friends_ustate"].stringValue(), "2");
  EXPECT_EQ(mine[0]["_friends_alias"].stringValue(), "Q");
  EXPECT_EQ(mine[0]["_friends_flag"].stringValue(), "x");
  EXPECT_EQ(mine[0]["_friends_pinyin"].stringValue(), "qian");
  EXPECT_EQ(mine[0]["_friends_pmflag"].stringValue(), "1");
  EXPECT_EQ(rows("SELECT * FROM _friends WHERE _friends_user = 'u9'")[0]["_friends_ustate"].stringValue(), "0");
  EXPECT_EQ(count("_friends"), 2u);

  // A record of an entry the user does not have changes nothing and adds no row; one
  // without its key is refused.
  DMFriend unknown;
  // This record has its key but no matching row, so the row count has to stay at two: an update
  // must not turn into an insert. Its return value is left unchecked, unlike the -1 of the record
  // without a key.
  unknown.friendId = "f5";
  unknown.serverId = "u5";
  unknown.ustate = "2";
  DMFriend keyless;
  keyless.ustate = "2";
  offMain([&] {
    dao.updateFriend(unknown, 0, true);
    EXPECT_EQ(dao.updateFriend(keyless, 0, true), -1);
  });
  EXPECT_EQ(count("_friends"), 2u);
}

TEST_F(PeopleStoreTest, StudentServerRowAndObjectAgree) {
  // Several members are not named after their key: studentId comes from "id", which is separate
  // from "user_id", title from "honorary_title" and audioUrl from "audio_url". The list serves the
  // server reply and the stored row alike.
  const std::vector<std::pair<std::string DMStudent::*, const char*>> fields = {
      {&DMStudent::user_id, "user_id"},
      {&DMStudent::name, "name"},
      {&DMStudent::avatar, "avatar"},
      {&DMStudent::studentId, "id"},
      {&DMStudent::savatar, "savatar"},
      {&DMStudent::update_time, "update_time"},
      {&DMStudent::privilege, "privilege"},
      {&DMStudent::data, "data"},
      {&DMStudent::pdata, "pdata"},
      {&DMStudent::fdata, "fdata"},
      {&DMStudent::group_id, "group_id"},
      {&DMStudent::data_type, "data_type"},
      {&DMStudent::school_group_id, "school_group_id"},
      {&DMStudent::school_short_name, "school_short_name"},
      {&DMStudent::city_name, "city_name"},
      {&DMStudent::visible, "visible"},
      {&DMStudent::coverResId, "coverResId"},
      {&DMStudent::coverUrl, "coverUrl"},
      {&DMStudent::school_logo_url, "school_logo_url"},
      {&DMStudent::title, "honorary_title"},
      {&DMStudent::level, "level"},
      {&DMStudent::audioUrl, "audio_url"},
      {&DMStudent::verifyState, "verifyState"},
      {&DMStudent::school_customized_url, "school_customized_url"},
  };
  Value server = distinctValues(fields);
  auto fromServer = base::make<DMStudent>();
  // Both members are given values beforehand to show that a server conversion resets what the
  // reply does not carry: friend_id becomes absent and relation_id 0. With untouched members the
  // checks would pass even if nothing were reset.
  fromServer->relation_id = 4;
  fromServer->friend_id = "x";
  fromServer->convertFromDic(server);
  expectFields(*fromServer, fields);
  EXPECT_FALSE(fromServer->friend_id);
  EXPECT_EQ(fromServer->relation_id, 0);

  saveRows("_student", server);
  Value stored = rows("SELECT * FROM _student");
  ASSERT_EQ(stored.count(), 1u);
  auto fromRow = base::make<DMStudent>();
  fromRow->convertFromDBDic(stored[0]);
  expectFields(*fromRow, fields);
  EXPECT_FALSE(fromRow->friend_id);  // no joined friends row
  EXPECT_EQ(fromRow->relation_id, 0);

  // A query that joins the friends and relation tables brings these extra columns; the copy stands
  // in for such a row and leaves the stored one untouched. The text "31" becomes the number 31.
  Value joined = stored[0].copy();
  joined.set("_friends_id", Value("f7"));
  joined.set("_relation_id", Value("31"));
  fromRow->convertFromDBDic(joined);
  EXPECT_EQ(fromRow->friend_id, std::optional<std::string>("f7"));
  EXPECT_EQ(fromRow->relation_id, 31);
  // A join without a matching friend yields null in this column. The same object still holds "f7",
  // so the conversion must clear it, or a reused record would go on showing a friendship that is
  // gone.
  joined.set("_friends_id", Value::null());
  fromRow->convertFromDBDic(joined);
  EXPECT_FALSE(fromRow->friend_id);
}

TEST(StudentRecord, InitialiserDefaultAndRefreshFromRows) {
  auto student = base::make<DMStudent>();
  EXPECT_EQ(student->school_group_id, "0");
  student->convertFromDic(Value::dictionary({{"user_id", Value("8")}, {"name", Value("Zhou")}}));
  // The "0" is only the value a new object starts with. A server reply without the key overwrites
  // it with empty text, so "0" and empty both occur for a student without a school group.
  EXPECT_EQ(student->school_group_id, "");

  // A refresh is accepted only for the same user. Id "9" does not match "8", so the call returns
  // false and leaves the name alone; the numeric 8 in the next row is compared as text and
  // matches.
  EXPECT_FALSE(student->updateFromDBDic(
      Value::dictionary({{"_student_user_id", Value("9")}, {"_student_name", Value("Other")}})));
  EXPECT_EQ(student->name, "Zhou");
  EXPECT_TRUE(student->updateFromDBDic(
      Value::dictionary({{"_student_user_id", Value(8)}, {"_student_name", Value("Zhou Yi")}})));
  EXPECT_EQ(student->name, "Zhou Yi");
}

TEST(StudentRecord, SchoolFromTheDetailTexts) {
  struct Case {
    const char* name;
    const char *data, *fdata, *pdata;
    std::optional<std::string> schoolID, schoolName;
    int schoolType;
  };
  // School id and name come from the first entry of pdata's list, and either is absent if its key
  // is. The type is searched for in data, then fdata, then pdata, and the last entry of a list
  // wins: types 1 and "3" give 3. Text that does not parse, an empty list or a non-list leaves the
  // ids absent and the type 0.
  const Case cases[] = {
      {"no details", "", "", "", std::nullopt, std::nullopt, 0},
      {"not JSON", "{", "[1,", "nope", std::nullopt, std::nullopt, 0},
      {"empty school list", "", "", R"({"sdatas":[]})", std::nullopt, std::nullopt, 0},
      {"first entry's school, last entry's type", "", "",
       R"({"sdatas":[{"school_serverId":"11","school_name":"A","type":1},)"
       R"({"school_serverId":"22","school_name":"B","type":"3"}]})",
       "11", "A", 3},
      {"type from data before fdata and pdata", R"({"sdatas":[{"type":2}]})",
       R"({"sdatas":[{"type":4}]})", R"({"sdatas":[{"school_serverId":5,"type":6}]})", "5",
       std::nullopt, 2},
      {"a null type falls through", R"({"sdatas":[{"type":null}]})", R"({"sdatas":[{"type":4}]})",
       "", std::nullopt, std::nullopt, 4},
      {"sdatas not a list", R"({"sdatas":{"type":4}})", "", R"({"sdatas":"x"})", std::nullopt,
       std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DMStudent s;
    s.data = c.data;
    s.fdata = c.fdata;
    s.pdata = c.pdata;
    EXPECT_EQ(s.schoolID(), c.schoolID);
    EXPECT_EQ(s.schoolName(), c.schoolName);
    EXPECT_EQ(s.schoolType(), c.schoolType);
  }
}

TEST(StudentRecord, StarSignFromDetailsOrBirthday) {
  struct Case {
    const char* name;
    const char *data, *fdata, *pdata;
    int expected;  // -1: none
  };
  // A valid sign is 0 to 11 and beats a birthday in the same text; anything else passes the search
  // on from data to fdata to pdata. Birthdays count only as text, in milliseconds since 1970:
  // "798307200000" is 16:00 UTC on 19 April 1995, which is midnight of the 20th in Shanghai. That
  // case therefore depends on the zone the test runs in.
  const Case cases[] = {
      {"sign wins over the birthday", R"({"constellation":3,"birthday":"0"})", "", "", 3},
      {"sign as text", R"({"constellation":"7"})", "", "", 7},
      {"out-of-range sign falls to fdata", R"({"constellation":12})", R"({"constellation":5})", "", 5},
      {"empty sign text is no sign", R"({"constellation":""})", "", R"({"constellation":0})", 0},
      // 1995-04-20 00:00 in Shanghai (sign 3) is still 19 April (sign 2) in UTC.
      {"birthday in the device's zone", "", "", R"({"birthday":"798307200000"})", 3},
      {"epoch birthday: 1 January east of UTC", "", "", R"({"birthday":"0"})", 11},
      {"birthday with a fraction", R"({"birthday":"798307200000.5"})", "", "", 3},
      {"empty birthday falls through", R"({"birthday":""})", R"({"birthday":"0"})", "", 11},
      {"birthday as a number is none", R"({"birthday":798307200000})", "", "", -1},
      {"nothing", "{}", "", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DMStudent s;
    s.data = c.data;
    s.fdata = c.fdata;
    s.pdata = c.pdata;
    const Constellation* sign = s.constellation();
    // No sign is reported as a null pointer, so the case is split here: the pointer has to be
    // checked before its type is read.
    if (c.expected < 0) {
      EXPECT_EQ(sign, nullptr);
    } else {
      ASSERT_NE(sign, nullptr);
      EXPECT_EQ(sign->type, c.expected);
    }
  }
  EXPECT_EQ(DMStudent::constellationWithType(Value()), nullptr);
  EXPECT_EQ(DMStudent::constellationWithType(Value::null()), nullptr);
  EXPECT_EQ(DMStudent::constellationWithType(Value(-1)), nullptr);
}

TEST(Constellations, CodesTypesAndBirthdays) {
  // The code is month times 100 plus day, so 219 is 19 February. Type 0 starts at 120, and type 11
  // spans the turn of the year, from 1222 to 1231 and from 101 to 119. A code that is no date,
  // such as -5, also ends in type 11 instead of null.
  const std::pair<int, int> codes[] = {{0, 11},   {101, 11}, {119, 11},  {120, 0},   {218, 0},
                                       {219, 1},  {321, 2},  {1023, 8},  {1221, 10}, {1222, 11},
                                       {1231, 11}, {-5, 11}};
  for (const auto& [code, row] : codes) EXPECT_EQ(constellationFromCode(code)->type, row) << code;
  EXPECT_EQ(constellationWithType(12), nullptr);
  EXPECT_EQ(constellationWithType(-1), nullptr);
  EXPECT_STREQ(constellationWithType(0)->name, "水瓶座");

  // A type that is not blank decides alone: "12" gives null although the date is valid, and "abc"
  // reads as 0, the first sign. Only with a blank type is the date used, and then an unreadable
  // date still gives the sign of type 11. Null is returned when both are blank.
  EXPECT_STREQ(constellationFromDateStringAndType("1990-05-01", "3")->name, "金牛座");
  EXPECT_EQ(constellationFromDateStringAndType("1990-05-01", "12"), nullptr);
  EXPECT_STREQ(constellationFromDateStringAndType("", "abc")->name, "水瓶座");
  EXPECT_STREQ(constellationFromDateStringAndType("1995-12-25", " ")->name, "魔羯座");
  EXPECT_STREQ(constellationFromDateStringAndType("not a date", "")->name, "魔羯座");
  EXPECT_EQ(constellationFromDateStringAndType(" \n", ""), nullptr);
}

// ---------------------------------------------------------------------------------------
// The login account

class AccountTest : public PeopleStoreTest {
 protected:
  void SetUp() override {
    PeopleStoreTest::SetUp();
    // A store in memory keeps the passwords of these tests out of the app's own store. The log
    // sink gathers the lines written from here on, so a test can search them for a password.
    store_ = base::SecureStore::inMemory();
    DMAccount::setKeyChain(store_);
    base::Logger::setSink([this](base::LogLevel, const std::string& line) { logLines_.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it has to be taken out before the fixture is
    // destroyed; a later log line would otherwise write into a dead object. The null key chain
    // brings back the default store for the following tests.
    base::Logger::setSink({});
    DMAccount::setKeyChain(nullptr);
    PeopleStoreTest::TearDown();
  }
  std::shared_ptr<base::SecureStore> store_;
  std::vector<std::string> logLines_;
};

TEST_F(AccountTest, LoginReplyTakesOverTheSecretsOfTheAccountItWasMadeWith) {
  // The reply carries no password and no student number, so these have to come from the account
  // that is current while the login runs. It must be placed in the singleton before convertFromDic
  // is called on the new one.
  auto current = base::make<DMAccount>();
  current->userID = "100";
  current->setPassword("s3cret-pw");
  current->studentNO = "2011001";
  current->isZaZaStuent = true;
  CampusSingleton::sharedInstance()->setAccount(Value(current));

  auto account = base::make<DMAccount>();
  account->convertFromDic(Value::dictionary({
      {"id", Value(200)}, {"mobile", Value("02_weibo")}, {"name", Value("Wu")},
      {"account_names", Value::array({Value("13912345678"), Value("02_weibo")})},
      {"city_id", Value("60")}, {"carrier", Value("1")}, {"flag", Value(1)},
  }));
  // The ids differ, 100 against 200, and the secrets are still taken over. The type 2 is read from
  // the "02_" at the front of the mobile, and the carrier text "1" with city "60" makes the
  // Jiangsu check true.
  EXPECT_EQ(account->userID, "200");
  EXPECT_EQ(account->userMobile, "02_weibo");
  EXPECT_EQ(account->accountType, 2);
  EXPECT_EQ(account->name, "Wu");
  EXPECT_EQ(account->flag, 1);
  EXPECT_EQ(account->carrier, 1);
  EXPECT_TRUE(account->isJiangsuTelecomCarrier());
  EXPECT_EQ(account->password(), std::optional<std::string>("s3cret-pw"));
  EXPECT_EQ(account->studentNO, "2011001");
  EXPECT_TRUE(account->isZaZaStuent);
}

TEST_F(AccountTest, PasswordLivesInTheSecureStoreNeverInTheRowOrTheLog) {
  const std::string secret = "s3cret-pw";
  DMAccount account;
  account.setPassword(secret);
  account.storePasswordToKeyChain();  // no user id: nothing stored
  EXPECT_TRUE(store_->allItems(DMAccount::keyChainService()).empty());

  account.userID = "100";
  account.userMobile = "13912345678";
  // The entry is filed under the user id, not under the mobile, so a password can be stored and
  // found only once userID is set.
  account.storePasswordToKeyChain();
  EXPECT_EQ(store_->password(DMAccount::keyChainService(), "100"), std::optional(secret));

  // The login save: the reply's user as the account row, whatever password it was given.
  AccountDAO dao;
  // The row mixes server keys and column names on purpose: the password is offered as "password"
  // and as "_account_password", and neither spelling may get through. The column itself stays in
  // the row and holds empty text.
  Value row = Value::dictionary({{"id", Value("100")}, {"mobile", Value("13912345678")},
                                 {"password", Value(secret)}, {"_account_password", Value(secret)},
                                 {"_account_carrier", Value(1)}, {"_account_iswuxi", Value("1")},
                                 {"_account_zaza_sno", Value("2011001")}});
  offMain([&] { EXPECT_EQ(dao.saveAccount(row, 0, true), 0); });
  Value stored = rows("SELECT * FROM _account");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_account_password"], Value(""));
  EXPECT_EQ(stored[0]["_account_mobile"], Value("13912345678"));

  // Automatic login: the password comes from the store, not from the row.
  DMAccount restored;
  // Converting the row also fetches the password from the secure store under the row's user id.
  // The row's own password column is empty by now, so a match can only have come from the store.
  restored.convertFromDBDictionary(stored[0]);
  EXPECT_EQ(restored.userID, "100");
  EXPECT_EQ(restored.carrier, 1);
  EXPECT_TRUE(restored.isZaZaStuent);
  EXPECT_EQ(restored.studentNO, "2011001");
  EXPECT_EQ(restored.accountType, 0);
  EXPECT_EQ(restored.password(), std::optional(secret));

  // An old row that still holds a clear-text password does not bring it back.
  Value old = stored[0].copy();
  // User "300" has no entry in the store, so the password stays absent even though the row offers
  // one. Had the id stayed "100", the stored password would have hidden whether the row's text was
  // used.
  old.set("_account_id", Value("300"));
  old.set("_account_password", Value("old-clear-text"));
  DMAccount stale;
  stale.convertFromDBDictionary(old);
  EXPECT_EQ(stale.password(), std::nullopt);

  // A newer password of the same user replaces the stored one.
  account.setPassword("n3w-pw");
  account.storePasswordToKeyChain();
  // The account restored earlier does not follow the store by itself; it takes the newer password
  // only when asked to read it again.
  restored.restorePasswordFromKeyChain();
  EXPECT_EQ(restored.password(), std::optional<std::string>("n3w-pw"));

  for (const auto& line : logLines_) {
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(line.find("n3w-pw"), std::string::npos) << line;
  }
}

TEST_F(AccountTest, DefaultStoreIsTheAppsSecureStoreOfTheCurrentAppRoot) {
  // SetUp installed the store in memory; passing null undoes that, so the account writes to its
  // default store. The password is then read through a store opened separately, which shows that
  // it was really kept there and not just held by the account.
  DMAccount::setKeyChain(nullptr);
  DMAccount account;
  account.userID = "100";
  account.setPassword("pw-in-file");
  account.storePasswordToKeyChain();
  EXPECT_EQ(base::SecureStore::openAppStore()->password(DMAccount::keyChainService(), "100"),
            std::optional<std::string>("pw-in-file"));
}

TEST(AccountRecord, AccountTypeFromTheLoginName) {
  struct Case {
    const char* mobile;
    int before, after;
  };
  // The digits before the underscore give the type: "02_abc" becomes 2 and "01_" becomes 1. A name
  // without an underscore leaves the type as it was, so 3 stays 3, while "a_b_c" has no number in
  // front and resets 5 to 0.
  const Case cases[] = {{"02_abc", 0, 2}, {"13912345678", 0, 0}, {"13912345678", 3, 3},
                        {"a_b_c", 5, 0},  {"01_", 0, 1}};
  for (const auto& c : cases) {
    DMAccount a;
    a.userMobile = c.mobile;
    a.accountType = c.before;
    a.fixAccountType();
    EXPECT_EQ(a.accountType, c.after) << c.mobile;
  }
}

TEST(AccountRecord, LinkedAccountsAndCarrier) {
  DMAccount a;
  // The entry with the country code comes first on purpose: phoneNumber passes over it and returns
  // the plain one. A third-party entry is the two-digit type, an underscore and the name, so
  // "01_qq" matches name "qq" with type 1 only.
  a.account_names = {"+8613912345678", "13912345678", "01_qq"};
  EXPECT_EQ(a.phoneNumber(), std::optional<std::string>("13912345678"));
  EXPECT_TRUE(a.HasBindMobile());
  EXPECT_TRUE(a.isBindWithAccountType(0));
  EXPECT_TRUE(a.isBindWithAccountType(1));
  EXPECT_FALSE(a.isBindWithAccountType(2));
  EXPECT_TRUE(a.isBindWithThirdPartyAccount("qq", 1));
  EXPECT_FALSE(a.isBindWithThirdPartyAccount("qq", 2));
  EXPECT_FALSE(a.isBindWithThirdPartyAccountType(0));  // "00_", not a phone number
  EXPECT_FALSE(a.isBindAllAccounts());
  // Before the loop a phone number and a type 1 entry are present, which is not enough for all
  // accounts to count as bound. The "00_x" entry also turns the third-party check for type 0 true,
  // which the phone number alone did not.
  for (const char* entry : {"02_wb", "03_rr", "00_x"}) a.addBindAccount(entry);
  EXPECT_TRUE(a.isBindAllAccounts());
  EXPECT_TRUE(a.isBindWithThirdPartyAccountType(0));

  DMAccount plus;
  plus.account_names = {"+8613912345678"};
  EXPECT_FALSE(plus.HasBindMobile());

  struct Carrier {
    int carrier;
    const char* city;
    bool jiangsu;
  };
  // The offer needs carrier 1 and a city id from 57 to 69, both ends included: 56 and 70 are just
  // outside. A city inside the range with carrier 2 fails, and so does an empty city.
  const Carrier carriers[] = {{1, "56", false}, {1, "57", true}, {1, "69", true},
                              {1, "70", false}, {2, "60", false}, {1, "", false}};
  for (const auto& c : carriers) {
    DMAccount t;
    t.carrier = c.carrier;
    t.city_id = c.city;
    EXPECT_EQ(t.isJiangsuTelecomCarrier(), c.jiangsu) << c.carrier << "/" << c.city;
  }
}

// ---------------------------------------------------------------------------------------
// Invitations, SMS states, the carrier offer, the push registration

TEST_F(PeopleStoreTest, InvitationRecordsReadFromTheirRows) {
  saveRows("_invite_record",
           Value::array({Value::dictionary({{"mobile", Value("139")}, {"id", Value("5")},
                                            {"name", Value("Ma")}, {"avatar", Value("av")},
                                            {"count", Value("2")}, {"money", Value("1.5")},
                                            {"receive", Value("true")}, {"status", Value("0")},
                                            {"current_userId", Value("u1")}})}));
  // Two names change on the way: the column of "id" fills user_id, the invited person, and
  // "current_userId" fills currentUserId, the user who owns the record. An empty result set gives
  // an empty list.
  auto records = DMInviteRecord::convertFromDBArr(rows("SELECT * FROM _invite_record"));
  ASSERT_EQ(records.size(), 1u);
  const DMInviteRecord& r = *records[0];
  EXPECT_EQ(r.mobile, "139");
  EXPECT_EQ(r.user_id, "5");
  EXPECT_EQ(r.name, "Ma");
  EXPECT_EQ(r.avatar, "av");
  EXPECT_EQ(r.count, "2");
  EXPECT_EQ(r.money, "1.5");
  EXPECT_EQ(r.receive, "true");
  EXPECT_EQ(r.status, "0");
  EXPECT_EQ(r.currentUserId, "u1");
  EXPECT_TRUE(DMInviteRecord::convertFromDBArr(Value::array()).empty());
}

TEST_F(PeopleStoreTest, SMSStatesFromMessageKindsAndIntoTheirTable) {
  // Only the kinds 36, 37 and 38 carry an accept state, "1", "2" and "3" in that order. Any other
  // kind tried here still gives an object, with the state left empty, so callers have to look at
  // accept and not at the pointer.
  const std::pair<int, const char*> kinds[] = {{36, "1"}, {37, "2"}, {38, "3"}, {39, ""}, {0, ""}};
  for (const auto& [kind, accept] : kinds) {
    EXPECT_EQ(DMSMSStatus::initWithContentTypeSMS(kind)->accept, accept) << kind;
  }

  DMSMSStatus onlyMobile;
  // Empty members are left out of the dictionary, while the current user's id is always added in
  // this fixture, where "u1" is signed in. The record itself has no need to be told its owner.
  onlyMobile.mobile = "139";
  EXPECT_EQ(onlyMobile.convertToSeverDic(),
            Value::dictionary({{"mobile", Value("139")}, {"current_user_id", Value("u1")}}));

  auto status = DMSMSStatus::initWithContentTypeSMS(37);
  // In a private message the other person comes under "other" and becomes user_id, with the number
  // 42 turned into text. The accept state "2" set from kind 37 is not in the message and survives
  // the conversion.
  status->convertFromServerPM(Value::dictionary(
      {{"other", Value(42)}, {"mobile", Value("139")}, {"time", Value("1400000000000")}}));
  Value dic = status->convertToSeverDic();
  EXPECT_EQ(dic.dictionaryRef()->keys(),
            (std::vector<std::string>{"user_id", "mobile", "time", "accept", "current_user_id"}));
  saveRows("_sms_status", dic);
  Value stored = rows("SELECT * FROM _sms_status");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0], Value::dictionary({{"_sms_status_mobile", Value("139")},
                                          {"_sms_status_user_id", Value("42")},
                                          {"_sms_status_accept", Value("2")},
                                          {"_sms_status_time", Value("1400000000000")},
                                          {"_sms_status_current_user_id", Value("u1")}}));
}

TEST(CarrierOffer, TelecomNumbersAndTheOfferReply) {
  // A leading "+86" or "86" is removed before the prefix of the number is judged. "0086" is not:
  // the number behind it would count, as the plain 13312345678 further down does, but the whole
  // text is refused.
  const std::pair<const char*, bool> numbers[] = {
      {"18912345678", true}, {"+8618012345678", true}, {"8615312345678", true},
      {"18112345678", false}, {"008613312345678", false}, {"", false}};
  for (const auto& [mobile, telecom] : numbers) {
    signIn("u1", mobile);
    EXPECT_EQ(DMTelecomInfo::isChinaTelecomNumber(), telecom) << mobile;
  }
  // signIn above stores the account as a dictionary; here it is a DMAccount object. The check has
  // to read the mobile from either form.
  auto account = base::make<DMAccount>();
  account->userMobile = "13312345678";
  CampusSingleton::sharedInstance()->setAccount(Value(account));
  EXPECT_TRUE(DMTelecomInfo::isChinaTelecomNumber());
  CampusSingleton::releaseInstance();

  DMTelecomInfo info;
  // The reply has "update_time" but no "time", and the member set beforehand stays. Unlike the
  // other records here, this one is not cleared by missing keys, and a reply without "telecomInfo"
  // changes nothing at all.
  info.time = "kept";
  info.parseTelecomFromServerDic(Value::dictionary({{"telecomInfo", Value::dictionary({
      {"id", Value(9)}, {"random_code", Value("RC")}, {"mobile", Value("189")},
      {"update_time", Value("2")}, {"other", Value("ignored")}})}}));
  EXPECT_EQ(info.theId, "9");
  EXPECT_EQ(info.random_code, "RC");
  EXPECT_EQ(info.mobile, "189");
  EXPECT_EQ(info.time, "kept");
  EXPECT_EQ(info.update_time, "2");
  info.parseTelecomFromServerDic(Value::dictionary({{"other", Value(1)}}));
  EXPECT_EQ(info.theId, "9");
}

TEST(PushRegistration, BodyAfterLoginAndWithoutToken) {
  // Every value travels as text, the switches and the number included. Keys and their order are
  // compared apart from the contents because equal dictionaries may differ in order.
  Value body = DMApplePush::convertToDic(*DMApplePush::afterLogin("100", "tok"));
  EXPECT_EQ(body.dictionaryRef()->keys(),
            (std::vector<std::string>{"user_id", "token", "client_type", "pushType", "badge",
                                      "sound", "disabled"}));
  EXPECT_EQ(body, Value::dictionary({{"user_id", Value("100")}, {"token", Value("tok")},
                                     {"client_type", Value("1")}, {"pushType", Value("4294967295")},
                                     {"badge", Value("true")}, {"sound", Value("true")},
                                     {"disabled", Value("0")}}));
  // Without a token the key is dropped rather than sent empty, which leaves six of the seven
  // entries.
  Value noToken = DMApplePush::convertToDic(*DMApplePush::afterLogin("100", ""));
  EXPECT_FALSE(noToken["token"]);
  EXPECT_EQ(noToken.count(), 6u);
}

// ---------------------------------------------------------------------------------------
// The friends table's queries (the personal-message table belongs to the messages plug-in;
// it is made here from its column list)

class FriendQueriesTest : public PeopleStoreTest {
 protected:
  void SetUp() override {
    PeopleStoreTest::SetUp();
    // The key is the pair of message id and message type, so one id may occur once for each type.
    // The inserts below fill only the columns the friend queries depend on; the others stay null.
    exec("CREATE TABLE _personal_messages(_personal_messages_message TEXT, "
         "_personal_messages_message_type TEXT, _personal_messages_content_type TEXT, "
         "_personal_messages_text TEXT, _personal_messages_delete TEXT, _personal_messages_dir TEXT, "
         "_personal_messages_other TEXT, _personal_messages_read TEXT, "
         "_personal_messages_attachment TEXT, _personal_messages_time TEXT, "
         "_personal_messages_userId TEXT, _personal_messages_name TEXT, _personal_messages_avatar TEXT, "
         "_personal_messages_mobile TEXT, _personal_messages_recomm_type INTEGER, "
         "_personal_messages_recomm_name TEXT, _personal_messages_recomm_avatar TEXT, "
         "_personal_messages_status TEXT, _personal_messages_extra_contents TEXT, "
         "_personal_messages_special_emo TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
         "PRIMARY KEY (_personal_messages_message, _personal_messages_message_type))");
    dao_ = std::make_unique<FriendDAO>();
  }
  // id, owner, other user, fstate, ustate, fsmsstate, usmsstate, pmflag
  void addFriend(const char* id, const char* user, const char* other, const char* fstate,
                 const char* ustate, const char* fsms, const char* usms, const char* pmflag) {
    exec("INSERT INTO _friends(_friends_id, _friends_user, _friends_friend, _friends_fstate, "
         "_friends_ustate, _friends_fsmsstate, _friends_usmsstate, _friends_pmflag) "
         "VALUES(:id, :user, :other, :fs, :us, :fsms, :usms, :flag)",
         Value::dictionary({{"id", Value(id)}, {"user", Value(user)}, {"other", Value(other)},
                            {"fs", Value(fstate)}, {"us", Value(ustate)}, {"fsms", Value(fsms)},
                            {"usms", Value(usms)}, {"flag", Value(pmflag)}}));
  }
  // message id, owner, other user, message type, content type, dir, time
  void addMessage(const char* id, const char* user, const char* other, const char* messageType,
                  const char* contentType, const char* dir, const char* time) {
    exec("INSERT INTO _personal_messages(_personal_messages_message, _personal_messages_userId, "
         "_personal_messages_other, _personal_messages_message_type, "
         "_personal_messages_content_type, _personal_messages_dir, _personal_messages_time) "
         "VALUES(:id, :user, :other, :mt, :ct, :dir, :time)",
         Value::dictionary({{"id", Value(id)}, {"user", Value(user)}, {"other", Value(other)},
                            {"mt", Value(messageType)}, {"ct", Value(contentType)},
                            {"dir", Value(dir)}, {"time", Value(time)}}));
  }
  static std::vector<std::string> column(const Value& rows, const char* name) {
    std::vector<std::string> out;
    // A value that is not an array gives an empty list, so a query without a usable result reads
    // as no rows and fails the comparison instead of crashing.
    if (auto list = rows.arrayRef())
      for (const auto& row : *list) out.push_back(row[name].stringValue());
    return out;
  }
  // Made once the store is set up: a table object opens the database when created.
  std::unique_ptr<FriendDAO> dao_;
};

TEST_F(FriendQueriesTest, RequestListsTakeTheLatestMessageOfTheCurrentUsersEntries) {
  // Friend requests: b twice (the later message wins), c not a request any more, d of u9.
  addFriend("fb", "u1", "b", "2", "0", "0", "0", "0");
  addFriend("fc", "u1", "c", "2", "2", "0", "0", "0");
  addFriend("fd", "u9", "d", "2", "0", "0", "0", "0");
  addMessage("m1", "u1", "b", "1", "4", "false", "1000");
  addMessage("m2", "u1", "b", "1", "4", "false", "3000");
  addMessage("m3", "u1", "c", "1", "4", "false", "2000");
  addMessage("m4", "u9", "d", "1", "4", "false", "2000");
  // Close-friend requests: e incoming (two, the later wins), g sent by u1, h accepted already.
  addFriend("fe", "u1", "e", "0", "0", "0", "1", "0");
  addFriend("fg", "u1", "g", "0", "0", "0", "1", "0");
  addFriend("fh", "u1", "h", "0", "0", "2", "2", "0");
  addMessage("m5", "u1", "e", "1", "36", "false", "500");
  addMessage("m6", "u1", "e", "1", "36", "false", "900");
  addMessage("m7", "u1", "g", "1", "36", "true", "900");
  addMessage("m8", "u1", "h", "1", "36", "false", "900");

  // Only "fb" is still a request of "u1": "fc" has both states at 2 and "fd" belongs to "u9". Its
  // two messages give one row, carrying m2 with time 3000 and not m1 with 1000.
  Value strangers = dao_->SearchStrangeList();
  EXPECT_EQ(column(strangers, "_friends_id"), std::vector<std::string>{"fb"});
  EXPECT_EQ(column(strangers, "_personal_messages_message"), std::vector<std::string>{"m2"});

  // "fe" is the only one left: the message to "g" has dir "true", so "u1" sent it, and "fh" has
  // both SMS states at 2 already. Of the two messages from "e" the one with time 900 wins over
  // 500.
  Value requests = dao_->SearchSMSRequest();
  EXPECT_EQ(column(requests, "_friends_id"), std::vector<std::string>{"fe"});
  EXPECT_EQ(column(requests, "_personal_messages_message"), std::vector<std::string>{"m6"});
  EXPECT_EQ(requests[0]["_personal_messages_content_type"], Value("36"));

  // One friend request and one close-friend request make 2. Entries are counted, not messages, of
  // which these two have four.
  EXPECT_EQ(dao_->getSMSAndFriendCount(), 2);
  EXPECT_EQ(column(dao_->SearchFriend("b"), "_friends_id"), std::vector<std::string>{"fb"});
  EXPECT_EQ(dao_->SearchFriend("d").count(), 0u);  // u9's entry
  // The quotes belong to the text searched for. Were they pasted into the statement, the condition
  // would hold for every row and the count would not be 0.
  EXPECT_EQ(dao_->SearchPeople("x' OR '1'='1").count(), 0u);
}

TEST_F(FriendQueriesTest, DiscipleListsAndTheRelationFlag) {
  addFriend("f1", "u1", "a", "2", "2", "", "", "1");  // mutual, flag 1
  addFriend("f2", "u1", "b", "2", "0", "", "", "1");  // not mutual, flag 1
  addFriend("f3", "u1", "c", "2", "2", "", "", "3");  // finished
  addFriend("f4", "u1", "d", "2", "2", "", "", "0");  // plain friend
  addFriend("f5", "u9", "e", "0", "0", "", "", "0");  // nothing
  addMessage("a1", "u1", "a", "0", "0", "true", "100");
  addMessage("a2", "u1", "a", "0", "0", "false", "400");
  addMessage("b1", "u1", "b", "0", "0", "false", "300");
  addMessage("c1", "u1", "c", "0", "0", "false", "500");
  addMessage("a3", "u1", "a", "1", "4", "false", "900");  // not an ordinary message

  // The flag is 1 for both "f1" and "f2", but only "f1" is mutual. Its row carries a2 with time
  // 400 rather than a1 with 100; a3 is later still, at 900, but has message type 1 and must not
  // displace it.
  Value related = dao_->getRelationedDiscriple();
  EXPECT_EQ(column(related, "_personal_messages_message"), std::vector<std::string>{"a2"});
  EXPECT_EQ(column(related, "_friends_id"), std::vector<std::string>{"f1"});
  EXPECT_EQ(column(dao_->getUnrelationedDiscriple(), "_friends_id"), std::vector<std::string>{"f2"});
  EXPECT_EQ(column(dao_->getFinishedDiscriple(), "_friends_id"), std::vector<std::string>{"f3"});
  auto filtered = column(dao_->filterDiscriple(), "_friends_id");
  // The list has no order this test depends on, so it is sorted before the comparison. "f4" is in
  // it with flag 0, being a mutual friend; "f5" is not, having neither states nor a flag and
  // another owner.
  std::sort(filtered.begin(), filtered.end());
  EXPECT_EQ(filtered, (std::vector<std::string>{"f1", "f2", "f3", "f4"}));

  EXPECT_EQ(dao_->getFriendRelationFlag("f3"), 3);
  // The stored flag of "f2" is 1, yet 0 is returned, the same as for an id that does not exist. A
  // result of 0 therefore does not tell whether the entry is there.
  EXPECT_EQ(dao_->getFriendRelationFlag("f2"), 0);  // not mutual
  EXPECT_EQ(dao_->getFriendRelationFlag("nobody"), 0);
}

TEST_F(FriendQueriesTest, DeletingSeveralFriendsIsOneReportedTransaction) {
  addFriend("f1", "u1", "a", "2", "2", "", "", "0");
  addFriend("f2", "u1", "b", "2", "2", "", "", "0");
  addFriend("f3", "u1", "c", "2", "2", "", "", "0");
  addFriend("f1", "u9", "a", "2", "2", "", "", "0");
  // An empty list sends no report, so a caller must not wait for one. Running until idle gives a
  // late report the time to arrive before its absence is checked.
  dao_->deleteSeveralFriends({}, 700900);
  env_.runUntilIdle();
  EXPECT_TRUE(reportsOf(700900).empty());

  auto friends = DMFriend::parseFromDBDicArr(
      rows("SELECT * FROM _friends WHERE _friends_user = 'u1' AND _friends_id IN ('f1', 'f2')"));
  ASSERT_EQ(friends.size(), 2u);
  dao_->deleteSeveralFriends(friends, 700900);
  ASSERT_TRUE(waitForReports(700900));
  // The first report has arrived by now; running on until idle lets a second one turn up, so the
  // count of 1 shows that two deletions are reported once and not for each friend.
  env_.runUntilIdle();
  EXPECT_EQ(reportsOf(700900).size(), 1u);
  // Sorted by owner, the rest is "f3" of "u1" and then "f1" of "u9". The latter shares its id with
  // a deleted entry and has to remain, as the deletion is limited to the current user's rows.
  EXPECT_EQ(column(rows("SELECT * FROM _friends ORDER BY _friends_user, _friends_id"), "_friends_id"),
            (std::vector<std::string>{"f3", "f1"}));
}

}  // namespace
}  // namespace people_test
