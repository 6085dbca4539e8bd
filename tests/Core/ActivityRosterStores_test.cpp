// The activity players store and the activity user store, on the real database of the test's
// app folder, reached through the dispatcher's rows: a refreshing page replaces only its own
// activity's (or list's) rows, reads leave out what they must, a reply without a list deletes
// nothing, and keys and values from outside never become SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityPlayerHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Models/DMActivityPlayer.h"
#include "tests/Core/StoreTestSupport.h"

namespace activity_roster_stores_test {
namespace {

using base::Value;

Value json(const std::string& text) { return base::Json::parse(text); }

// The helpers follow the path of the app: write sends a reply through the dispatcher's row and
// waits until it is stored, playerNames reads through the dispatcher again, and storedPlayers
// looks at the table itself. Comparing the two reads tells a row that was never stored from one
// that the read leaves out.
class RosterStoreTest : public store_test::StoreTest {
 protected:
  // The store is opened only after the base set-up has run. The real-name dictionary belongs to a
  // shared instance, so it is emptied here; the tests assert that certain users have no entry in
  // it.
  void SetUp() override {
    StoreTest::SetUp();
    FullPinyin::initialize();
    openStore();
    CampusSingleton::sharedInstance()->setRealNameDictionary(Value::dictionary());
  }
  // As the dispatcher runs a task message: the type's row, with the same argument.
  Value dispatch(int type, const Value& arg) {
    // An unknown type is recorded as a failure but does not stop the test, so the null row has to
    // be caught before its action is called. The caller then gets an empty value.
    const MessageRoutes::Row* row = MessageRoutes::find(type);
    EXPECT_NE(row, nullptr) << type;
    return row ? row->action(type, arg, TaskHook()) : Value();
  }
  // Dispatches an asynchronous write and waits for its completion broadcast.
  void write(int type, const Value& arg, int completion) {
    // The reports are counted before the dispatch, because a fast write could complete before a
    // later count and the wait would then look for one report too many. With one report already
    // there, the wait is for two. The ASSERT below leaves only this helper, so the calling test
    // goes on after a failure.
    const std::size_t before = reportsOf(completion).size();
    dispatch(type, arg);
    ASSERT_TRUE(waitForReports(completion, before + 1)) << type;
  }
  std::vector<std::string> playerNames(const std::string& activity) {
    std::vector<std::string> names;
    // The read leaves out some of the stored rows and sorts the others, so both the names and
    // their order are part of what a test compares.
    const Value list = dispatch(kTaskMsgReadActivityPlayers, Value(activity));
    for (std::size_t i = 0; i < list.count(); ++i) names.push_back(list[i].objectAs<DMActivityPlayer>()->user_name);
    return names;
  }
  // This reads the table directly, so players that the dispatcher's read leaves out are included.
  // Sorting by user id makes the result independent of the order in which rows were written.
  std::vector<std::string> storedPlayers(const std::string& activity) {
    std::vector<std::string> ids;
    const Value all = rows("SELECT _activity_player_user_id FROM _activity_player WHERE _activity_player_activity_id = '" +
                           activity + "' ORDER BY _activity_player_user_id");
    for (std::size_t i = 0; i < all.count(); ++i) ids.push_back(all[i]["_activity_player_user_id"].stringValue());
    return ids;
  }
  // The users argument is the inside of the JSON list, without its brackets, so several players
  // are passed as objects separated by commas and an empty string gives an empty list.
  static Value playersReply(const std::string& activity, const std::string& users, bool refresh) {
    Value reply = json(R"({"competeUsers":{"users":[)" + users + "]}}");
    // The activity appears only in the request's address, as the number before /compete/users, and
    // the rows are stored under it. For "123" the address ends in /91/123/compete/users, and 91 is
    // not the activity.
    reply.set("VxUploadModule_url", "http://api.test/7/campus/activity/91/" + activity + "/compete/users?after=1&limit=80");
    reply.set("refresh_flag", refresh);
    return reply;
  }
};

// ---- players ----

TEST(ActivityPlayerURL, TheActivityIsTheNumberBeforeComputeUsers) {
  const struct {
    const char* url;
    const char* id;
  } cases[] = {
      {"http://h/1/campus/activity/91/123/compete/users?limit=80", "123"},
      {"/campus/activity/91/12a/compete/users", ""},
      {"/compete/users", ""},
      {"123/compete/users", ""},
      {"/x/compete/users/9/compete/users", "9"},
      {"", ""},
  };
  // The id must be all digits and have a slash before it, so "12a" and a leading "123" both give
  // an empty id. In "/x/compete/users/9/compete/users" the first match has x before it, and the
  // search goes on to the second, which gives 9.
  for (const auto& c : cases) EXPECT_EQ(ActivityPlayerHandler::activityIDFromURL(c.url), c.id) << c.url;
}

// The first two writes set the scene: "old" in activity 123 and u1 in activity 456. The refresh of
// 123 then has to remove "old" and bring in a u1 of its own without touching the one in 456, so a
// user id alone cannot identify a row.
TEST_F(RosterStoreTest, ARefreshingPlayersPageReplacesOnlyItsActivity) {
  write(kTaskMsgSaveActivityPlayers,
        playersReply("123", R"({"id":"r0","user_id":"old","user_name":"Old","disabled":"false"})", true),
        kTaskMsgSaveActivityPlayers);
  write(kTaskMsgSaveActivityPlayers,
        playersReply("456", R"({"id":"r9","user_id":"u1","user_name":"Other","disabled":"false"})", true),
        kTaskMsgSaveActivityPlayers);

  // The five players differ in how they say whether they are disabled: the text "false", the
  // boolean false, the text "true", no flag at all, and "false" on a player without a name.
  write(kTaskMsgSaveActivityPlayers,
        playersReply("123", R"({"id":"r1","user_id":"u1","user_name":"张三","vote_count":3,"disabled":"false","verifyState":"2"},
                               {"id":"r2","user_id":"u2","user_name":"Bob","disabled":false,"verifyState":" \n"},
                               {"id":"r3","user_id":"u3","user_name":"阿","disabled":"true"},
                               {"id":"r4","user_id":"u4","user_name":"Ann"},
                               {"id":"r5","user_id":"u5","disabled":"false"})",
                     true),
        kTaskMsgSaveActivityPlayers);

  // All five are stored, also the two that the list below leaves out. The filter therefore belongs
  // to the read and not to the save.
  EXPECT_EQ(storedPlayers("123"), (std::vector<std::string>{"u1", "u2", "u3", "u4", "u5"}));
  EXPECT_EQ(storedPlayers("456"), (std::vector<std::string>{"u1"}));
  // Pinyin order ("" < "Bob" < "zhangsan"); disabled "true" and a missing flag are not listed.
  EXPECT_EQ(playerNames("123"), (std::vector<std::string>{"", "Bob", "张三"}));
  // Entry 2 is 张三, the last in the pinyin order checked above.
  const Value listed = dispatch(kTaskMsgReadActivityPlayers, Value("123"));
  const auto zhang = listed[2].objectAs<DMActivityPlayer>();
  EXPECT_EQ(zhang->pinyin, "zhangsan");
  EXPECT_EQ(zhang->record_id, "r1");
  EXPECT_EQ(zhang->vote_count, 3);
  // The verify states travel in the same reply as the players but end up in the shared dictionary,
  // keyed by user id, and not in the player rows checked above.
  const Value states = CampusSingleton::sharedInstance()->realNameDictionary();
  EXPECT_EQ(states["u1"].stringValue(), "2");
  EXPECT_FALSE(states["u2"].isPresent()) << "a blank state is not stored";

  // A further page never deletes; a player who comes again replaces his row.
  write(kTaskMsgSaveMoreActivityPlayers,
        playersReply("123", R"({"id":"r1","user_id":"u1","user_name":"张三","vote_count":9,"disabled":"false"})", true),
        kTaskMsgSaveMoreActivityPlayers);
  // This reply carried refresh_flag true as well, yet the four players it does not name are still
  // there. The message type decides that nothing is deleted, not the flag.
  EXPECT_EQ(storedPlayers("123").size(), 5u);
  // The vote count went from 3 to 9 while the number of rows stayed at five, so u1's row was
  // replaced and not added a second time.
  EXPECT_EQ(dispatch(kTaskMsgReadActivityPlayers, Value("123"))[2].objectAs<DMActivityPlayer>()->vote_count, 9);
}

TEST_F(RosterStoreTest, APlayersReplyWithoutAListDeletesNothing) {
  write(kTaskMsgSaveActivityPlayers,
        playersReply("123", R"({"id":"r1","user_id":"u1","user_name":"A","disabled":"false"})", true),
        kTaskMsgSaveActivityPlayers);
  const struct {
    const char* body;
    std::size_t left;
  } cases[] = {
      {R"({})", 1},
      {R"({"competeUsers":{}})", 1},
      {R"({"competeUsers":{"users":"x"}})", 1},
      {R"({"competeUsers":{"users":[]}})", 0},  // an empty list empties the activity
  };
  // All cases work on the one player stored above, so the case that empties the activity has to
  // come last. Before it, each reply must leave exactly that one row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Value reply = json(c.body);
    reply.set("VxUploadModule_url", "http://api.test/7/campus/activity/91/123/compete/users?after=1");
    reply.set("refresh_flag", true);
    // The completion is broadcast even when the reply has no usable list. Without it this write
    // would fail on its wait, and a caller waiting for the page would get no answer.
    write(kTaskMsgSaveActivityPlayers, reply, kTaskMsgSaveActivityPlayers);
    EXPECT_EQ(storedPlayers("123").size(), c.left);
  }
}

// A player is stored as its object would be with the handler's four fields set: a column's full
// name from the server wins over everything, the handler's fields over the server's bare ones,
// a null "id" leaves the server's "record_id", and values keep the kinds a row save binds.
TEST_F(RosterStoreTest, APlayerIsStoredAsItsObjectWithTheHandlersFields) {
  // Each entry tries one rule. The bare activity_id "1" and pinyin "no" of u1 must lose to the
  // handler's values, u2's null id lets record_id "kept" through, and the full column name gives
  // u3 the pinyin "zz" instead of one made from "Lucy". The plain string has to be skipped, and u4
  // sends a number as its name, a text as its vote count and an object as its school.
  const std::string users =
      R"({"id":"r1","user_id":"u1","user_name":"张明","vote_count":5,"disabled":false,"time":"100","extra":"x",)"
      R"("activity_id":"1","pinyin":"no"},)"
      R"({"id":null,"record_id":"kept","user_id":"u2","user_name":"","disabled":null},)"
      R"({"id":7,"user_id":"u3","user_name":"Lucy","_activity_player_pinyin":"zz","disabled":true,)"
      R"("avatar":"a\u0000b"},)"
      R"("not an object",)"
      R"({"user_id":"u4","user_name":123,"vote_count":"12","school_name":{"a":1}})";
  write(kTaskMsgSaveActivityPlayers, playersReply("123", users, true), kTaskMsgSaveActivityPlayers);
  const Value stored = rows("SELECT * FROM _activity_player ORDER BY _activity_player_user_id");
  // The list has five entries, and the string among them makes no row. This is an ASSERT because
  // the checks below index all four rows.
  ASSERT_EQ(stored.count(), 4u);
  // NULL and the empty text are different results here. For u2 the empty name gives an empty name
  // and an empty pinyin, while the null disabled gives NULL. For u4 neither id nor record_id was
  // sent, so the record id is NULL, and the vote count "12" reads back as the number 12.
  const struct {
    const char* column;
    Value u1, u2, u3, u4;  // nil: the column is NULL
  } cases[] = {
      {"_activity_player_activity_id", Value("123"), Value("123"), Value("123"), Value("123")},
      {"_activity_player_record_id", Value("r1"), Value("kept"), Value("7"), Value()},
      {"_activity_player_pinyin", Value(FullPinyin::pinyinForString("张明")), Value(""), Value("zz"), Value("123")},
      {"_activity_player_disabled", Value("false"), Value(), Value("true"), Value()},
      {"_activity_player_vote_count", Value(5), Value(), Value(), Value(12)},
      {"_activity_player_user_name", Value("张明"), Value(""), Value("Lucy"), Value("123")},
      {"_activity_player_time", Value("100"), Value(), Value(), Value()},
      {"_activity_player_avatar", Value(), Value(), Value(std::string("a\0b", 3)), Value()},
  };
  // The rows are sorted by user id, so rows 0 to 3 are u1 to u4. The avatar of u3 holds a zero
  // character; its expected value is built with the length 3, because without it the text would
  // end after "a".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(stored[0][c.column], c.u1);
    EXPECT_EQ(stored[1][c.column], c.u2);
    EXPECT_EQ(stored[2][c.column], c.u3);
    EXPECT_EQ(stored[3][c.column], c.u4);
  }
  // An object sent for a text column is stored as its description. The expected text is made by
  // the same call, so the test does not depend on how a description is laid out.
  EXPECT_EQ(stored[3]["_activity_player_school_name"], Value(Value::dictionary({{"a", Value(1)}}).description()));
}

// Every column the server may name, under its bare name and under its full one, lands in its
// own place of the parsed row (the four the handler sets taking only the full name).
TEST(ActivityPlayerParse, EachColumnIsTakenFromItsOwnNames) {
  // rowColumns gives the bare column names in the order of the parsed row. Index c is therefore
  // both the name that is sent and the position where its value must land.
  const std::vector<std::string>& columns = ActivityPlayerHandler::rowColumns();
  // For these four the handler's own value takes the place of a bare one from the server, so a
  // bare value cannot be expected to come through.
  const std::vector<std::string> handlers = {"activity_id", "pinyin", "record_id", "disabled"};
  for (std::size_t c = 0; c < columns.size(); ++c) {
    SCOPED_TRACE(columns[c]);
    // The sent value contains the column's own name, so a value that lands in the wrong column is
    // recognised. The user name is there in every pass; in the pass for user_name itself the key
    // is given twice, and that is why the bare result is not checked for it below.
    Value bare = Value::dictionary({{columns[c], Value("v-" + columns[c])}, {"user_name", Value("A")}});
    Value full = Value::dictionary({{"_activity_player_" + columns[c], Value("f-" + columns[c])}, {"user_name", Value("A")}});
    // parsePlayers is called directly with "9" as the activity, so neither a database nor a
    // request address is involved.
    const auto fromBare = ActivityPlayerHandler::parsePlayers(Value::array({bare}), "9");
    const auto fromFull = ActivityPlayerHandler::parsePlayers(Value::array({full}), "9");
    ASSERT_EQ(fromBare.rows.count(), 1u);
    ASSERT_EQ(fromFull.rows.count(), 1u);
    // The full name must win for every column, also for the four that the handler sets.
    EXPECT_EQ(fromFull.rows.value(0, c), Value("f-" + columns[c]));
    for (std::size_t other = 0; other < columns.size(); ++other) {
      // The user name is sent in every pass and the handler fills its own four, so these columns
      // may hold a value whichever column is being tried. All others must be empty, or a value has
      // reached more than one place.
      if (other == c || columns[other] == "user_name") continue;
      if (std::find(handlers.begin(), handlers.end(), columns[other]) != handlers.end()) continue;
      EXPECT_EQ(fromBare.rows.value(0, other), Value()) << columns[other];
      EXPECT_EQ(fromFull.rows.value(0, other), Value()) << columns[other];
    }
    const bool handlerSets = std::find(handlers.begin(), handlers.end(), columns[c]) != handlers.end();
    if (!handlerSets && columns[c] != "user_name") {
      EXPECT_EQ(fromBare.rows.value(0, c), Value("v-" + columns[c]));
    }
  }
}

// A player's non-blank "verifyState" (a text or a number) is noted under its user id; a blank,
// missing or other state, or a player without a user id, notes nothing.
TEST(ActivityPlayerParse, VerifyStatesAreNotedForPlayersWithAUserID) {
  // Numbers are noted as text, so user 7 with state 1 becomes "7" and "1". u7 is named only by the
  // full column name and is not noted, and u8 sends its state before its user id, which must make
  // no difference.
  const Value players = json(R"([{"user_id":"u1","verifyState":"2"},{"user_id":7,"verifyState":1},)"
                             R"({"user_id":"u3","verifyState":" "},{"user_id":"u4"},{"verifyState":"1"},)"
                             R"({"user_id":"u6","verifyState":{"a":1}},{"_activity_player_user_id":"u7","verifyState":"3"},)"
                             R"({"verifyState":"4","user_id":"u8"}])");
  const auto parsed = ActivityPlayerHandler::parsePlayers(players, "9");
  const activity_store_rows::VerifyStates expected = {{"u1", "2"}, {"7", "1"}, {"u8", "4"}};
  EXPECT_EQ(parsed.verifyStates, expected);
  // A player whose state is not noted is still a row, even the one without a user id: all eight
  // entries are kept.
  EXPECT_EQ(parsed.rows.count(), 8u);
}

TEST_F(RosterStoreTest, PlayerDeletesTakeOnlyColumnsAndBindTheirValues) {
  write(kTaskMsgSaveActivityPlayers,
        playersReply("123", R"({"id":"r1","user_id":"u1","user_name":"A","disabled":"false"},
                               {"id":"r2","user_id":"u2","user_name":"B","disabled":"false"})",
                     true),
        kTaskMsgSaveActivityPlayers);
  const struct {
    Value match;
    std::size_t left;
  } cases[] = {
      {Value::dictionary(), 2},
      {Value::dictionary({{"1=1 OR _activity_player_user_id", "u1"}}), 2},
      {Value::dictionary({{"_activity_player_record_id", "r1' OR '1'='1"}}), 2},
      {Value::dictionary({{"_activity_player_activity_id", "123"}, {"_activity_player_record_id", "r1"}}), 1},
  };
  // Only the last case deletes, so the ones before it can all expect both rows. An empty match
  // must not mean every row, a key that is not a column is refused, and the quoted text is
  // compared as a value that no record id equals. The last case needs both of its columns to
  // match.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.match.description());
    // The change is broadcast also when nothing was deleted, so a caller cannot take the broadcast
    // as a sign that a row is gone.
    write(kTaskMsgRemoveActivityPlayer, c.match, kTaskMsgActivityPlayersChanged);
    EXPECT_EQ(storedPlayers("123").size(), c.left);
  }
  // A vote writes the whole row again.
  write(kTaskMsgUpdateActivityPlayer,
        Value::dictionary({{"_activity_player_activity_id", "123"}, {"_activity_player_user_id", "u2"},
                           {"_activity_player_user_name", "B"}, {"_activity_player_vote_count", 4},
                           {"_activity_player_pinyin", "B"}, {"_activity_player_disabled", "false"}}),
        kTaskMsgActivityPlayersChanged);
  // The last delete took u1, so u2 is now the first and only entry.
  EXPECT_EQ(dispatch(kTaskMsgReadActivityPlayers, Value("123"))[0].objectAs<DMActivityPlayer>()->vote_count, 4);
}

// ---- attached users ----

class UserStoreTest : public RosterStoreTest {
 protected:
  // The address always names activity 77, while the rows must go under the one in the reply, so a
  // save that took the activity from the path would fail these tests. No refresh_flag is set:
  // kTaskMsgSaveActivityUsers replaces the list without it.
  static Value usersReply(const std::string& activity, const std::string& users, const std::string& query) {
    Value reply = json(R"({"users":{"activity_id":")" + activity + R"(","users":[)" + users + "]}}");
    // The list's type comes from the query; its activity from the reply.
    reply.set("VxUploadModule_url", "http://api.test/7/campus/activity/91/77/users?" + query);
    return reply;
  }
  // In a result reply the category is the message_id. Together with the activity it says which
  // ranking the users belong to, so two categories of one activity are two lists.
  static Value resultReply(const std::string& activity, const std::string& category, const std::string& users,
                           bool refresh) {
    Value reply = json(R"({"users":{"activity_id":")" + activity + R"(","message_id":")" + category +
                       R"(","users":[)" + users + "]}}");
    reply.set("VxUploadModule_url", "http://api.test/7/campus/activity/77/" + category + "/result");
    reply.set("refresh_flag", refresh);
    return reply;
  }
  // Type 1000001 stands for the rankings, which are read by category through a message of their
  // own that takes a dictionary. The other types take an array of activity and type, and the
  // category is then ignored.
  std::vector<std::string> list(const std::string& activity, int type, const std::string& category = "0") {
    const Value rows = type == 1000001
                           ? dispatch(kTaskMsgReadActivityUsersOfCategory,
                                      Value::dictionary({{"activity_id", activity}, {"type", type}, {"catagory_id", category}}))
                           : dispatch(kTaskMsgReadActivityUsers, Value::array({Value(activity), Value(type)}));
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < rows.count(); ++i) {
      // Unlike the players' read, this one returns database rows, so each is turned into a user
      // object here.
      auto user = base::make<ActivityUser>();
      user->convertFromDBDictionary(rows[i]);
      // The votes are added only when there are some: a user with 5 votes reads "u1:5", one with
      // none just "u1". One comparison thus covers the order and the votes.
      ids.push_back(user->user_id + (user->vote_count ? ":" + std::to_string(user->vote_count) : ""));
    }
    return ids;
  }
};

TEST_F(UserStoreTest, ListsOfTypesAndCategoriesStayApart) {
  // The activity id is itself a piece of SQL and is used in every save, read, update and delete
  // below. The lists come back only if it is handled as a plain value all the way.
  const std::string a = "77'; DROP TABLE _activity_user; --";
  write(kTaskMsgSaveActivityUsers, usersReply(a, R"({"id":"u1","verifyState":"1"},{"id":"u2","verifyState":""})", "type=0&after=1"),
        kTaskMsgSaveActivityUsers);
  // The type stands last in this query and first in the one above, so it has to be found by its
  // name and not by its place.
  write(kTaskMsgSaveActivityUsers, usersReply(a, R"({"id":"u1","activity_record_id":"p1","vote_count":5})", "after=1&type=1"),
        kTaskMsgSaveActivityUsers);
  // u1 is saved in both categories. The second save is a refresh too and must leave the first
  // category alone.
  write(kTaskMsgSaveActivityResultUsers, resultReply(a, "c1", R"({"id":"u1"})", true), kTaskMsgSaveActivityResultUsers);
  write(kTaskMsgSaveActivityResultUsers, resultReply(a, "c2", R"({"id":"u3"},{"id":"u1"})", true),
        kTaskMsgSaveActivityResultUsers);

  const struct {
    int type;
    const char* category;
    std::vector<std::string> ids;
  } expected[] = {
      {0, "0", {"u1", "u2"}}, {1, "0", {"u1:5"}}, {1000001, "c1", {"u1"}}, {1000001, "c2", {"u3", "u1"}},
  };
  // u1 is in all four lists, so activity and user together do not make a row unique; type and
  // category count as well. The second category reads u3 before u1, which is the order of the
  // reply and not that of the ids.
  for (const auto& e : expected) EXPECT_EQ(list(a, e.type, e.category), e.ids) << e.type << " " << e.category;
  EXPECT_EQ(CampusSingleton::sharedInstance()->realNameDictionary()["u1"].stringValue(), "1");
  EXPECT_FALSE(CampusSingleton::sharedInstance()->realNameDictionary()["u2"].isPresent());

  // Removing the player leaves his sign-up and his rankings; an update keeps unnamed columns.
  write(kTaskMsgRemoveActivityUser,
        Value::dictionary({{"_activity_user_activity_id", a}, {"_activity_user_activity_record_id", "p1"}, {"_activity_user_type", 1}}),
        kTaskMsgActivityUsersChanged);
  write(kTaskMsgUpdateActivityUser,
        Value::dictionary({{"_activity_user_id", "u3"}, {"_activity_user_activity_id", a},
                           {"_activity_user_catagory_id", "c2"}, {"_activity_user_type", 1000001},
                           {"_activity_user_vote_count", 8}}),
        kTaskMsgActivityUsersChanged);
  // The delete named the record p1 and type 1, which only the player row of u1 has.
  EXPECT_EQ(list(a, 1), std::vector<std::string>{});
  EXPECT_EQ(list(a, 0), (std::vector<std::string>{"u1", "u2"}));
  // The update gives u3 its 8 votes and leaves it in first place, whereas a user who is saved
  // again with a further page moves to the end.
  EXPECT_EQ(list(a, 1000001, "c2"), (std::vector<std::string>{"u3:8", "u1"}));
  EXPECT_EQ(list(a, 1000001, "c1"), (std::vector<std::string>{"u1"}));
}

TEST_F(UserStoreTest, PagesAppendRefreshesReplaceAndAReplyWithoutUsersDeletesNothing) {
  write(kTaskMsgSaveActivityUsers, usersReply("5", R"({"id":"u1"},{"id":"u2"})", "type=0"), kTaskMsgSaveActivityUsers);
  // A later page adds; a user who comes again reads after the others.
  write(kTaskMsgSaveMoreActivityUsers, usersReply("5", R"({"id":"u3"},{"id":"u1"})", "type=0"),
        kTaskMsgSaveMoreActivityUsers);
  // Four users were sent and three are listed: u1 came twice, and its newer row takes the place of
  // the older one, behind u3's predecessor u2 and u3 itself.
  EXPECT_EQ(list("5", 0), (std::vector<std::string>{"u2", "u3", "u1"}));

  const char* withoutUsers[] = {R"({})", R"({"users":{"activity_id":"5"}})", R"({"users":{"activity_id":"5","users":{}}})"};
  // The three bodies lack the users object, the list inside it, or have an object where the list
  // should be. None of them may be taken for an empty list, which would delete the three users.
  for (const char* body : withoutUsers) {
    Value reply = json(body);
    reply.set("VxUploadModule_url", "http://api.test/7/campus/activity/91/5/users?type=0");
    write(kTaskMsgSaveActivityUsers, reply, kTaskMsgSaveActivityUsers);
    EXPECT_EQ(list("5", 0).size(), 3u) << body;
  }
  // An empty list on a refresh empties that list only.
  write(kTaskMsgSaveActivityUsers, usersReply("5", R"({"id":"u9"})", "type=1"), kTaskMsgSaveActivityUsers);
  // The player list was given u9 just before, so that there is something of the same activity
  // which this empty page could wrongly take along.
  write(kTaskMsgSaveActivityUsers, usersReply("5", "", "type=0"), kTaskMsgSaveActivityUsers);
  EXPECT_EQ(list("5", 0), std::vector<std::string>{});
  EXPECT_EQ(list("5", 1), std::vector<std::string>{"u9"});
  // An empty or foreign-keyed delete touches nothing.
  for (const Value& match : {Value::dictionary(), Value::dictionary({{"type", 1}}), Value::dictionary({{"0=0 OR x", 1}})}) {
    // The bare key "type" is refused although the rows do have a type, because a delete takes only
    // full column names such as _activity_user_type.
    write(kTaskMsgRemoveActivityUser, match, kTaskMsgActivityUsersChanged);
  }
  // u9 is of type 1, so it would be gone if the bare key had been accepted.
  EXPECT_EQ(list("5", 1), std::vector<std::string>{"u9"});
}

}  // namespace
}  // namespace activity_roster_stores_test
