// The friend table kept in step: which stored rows each friend list shows, the friend-state
// writes through the outbox (own task ids, the success step reading back the body it sent, the
// failure step marking the row), and the answered request messages going away.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "tests/Core/OutboxTestSupport.h"
#include "tests/Core/RootTestSupport.h"

namespace friend_handler_test {
namespace {

using base::Value;

// The helpers below write through the app's own messages or through BaseDAO and then run env until
// it is idle, so a test reads the tables after the queued saves have finished. The messages that
// went out are read back from plugin.
class FriendHandlerTest : public roottest::RootFixture {
 protected:
  // Reads the tables directly and not through the handler, so a test can also see rows of other
  // accounts, which the account's own lists leave out.
  Value rows(const std::string& sql, const Value& params = Value()) {
    return DataBaseManager::sharedInstance()->query(sql, params, 0, true);
  }
  // The set drops order and repeats: a friend listed twice looks like one listed once. It fits
  // membership checks, not checks of order or of duplicates.
  static std::set<std::string> friendsOf(const Value& list) {
    std::set<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) out.insert(list[i]["_friends_friend"].stringValue());
    return out;
  }
  // Wraps the entries as the reply does, where the outer "friends" is a dictionary that holds the
  // list under a second "friends". The type can be changed to send the same reply through another
  // save message.
  void saveFriendList(const Value& entries, int type = kTaskMsgSaveFriends) {
    Global::sendMessage(type, Value::dictionary({{"friends", Value::dictionary({{"after", "9"}, {"friends", entries}})}}));
    env.runUntilIdle();
  }
  // Writes the row directly, with no server involved. The default owner "20001" is the account
  // these tests run as; passing another owner makes a row that this account's writes must leave
  // alone.
  void storeMessage(const char* id, const char* other, const char* contentType, const char* owner = "20001") {
    BaseDAO("_personal_messages")
        .save(Value::dictionary({{"_personal_messages_message", id},
                                 {"_personal_messages_message_type", "1"},
                                 {"_personal_messages_content_type", contentType},
                                 {"_personal_messages_other", other},
                                 {"_personal_messages_userId", owner}}),
              0, false);
    env.runUntilIdle();
  }
  // Collects from everything sent since the test began, in sending order. It shows that a delete
  // was asked for, not that the row has gone.
  std::vector<std::string> deletedMessages() const {
    std::vector<std::string> out;
    for (const auto& [type, arg] : plugin->sent)
      if (type == kTaskMsgDeletePM) out.push_back(arg.stringValue());
    return out;
  }
  // Ordering by rowid puts the tasks in the order they were stored, so index 0 is the first write
  // a test made.
  Value taskRows() { return rows("SELECT * FROM _task WHERE _task_table_name = '_friends' ORDER BY rowid"); }
};

// One entry per case: its states and flag decide whether the row is kept and in which lists.
TEST_F(FriendHandlerTest, MembershipDecidesTheListsOfARow) {
  // A nil pmflag leaves the key out of the entry altogether, which is a different input from a
  // flag of "0"; u7 and u8 cover one each.
  struct Case {
    const char* friendId;
    const char* fstate;
    const char* ustate;
    const char* fsms;
    const char* usms;
    Value pmflag;
    bool stored, notClose, all, stranger, close;
  };
  // Both sms states must be "2" to make a close friend: u2 with 2/2 leaves the first list for the
  // close one, u3 with 2/0 does not. u4 and u5 mirror each other, yet only the 0/2 side is a
  // stranger; u5 is stored but in none of the four lists. u6 and u7 differ in the flag alone, and
  // the 1 is what keeps u6.
  const Case cases[] = {
      {"u1", "2", "2", "0", "0", Value(), true, true, true, false, false},       // mutual friend
      {"u2", "2", "2", "2", "2", Value(), true, false, true, false, true},       // close friend
      {"u3", "2", "2", "2", "0", Value(), true, true, true, false, false},       // close request half way
      {"u4", "0", "2", "0", "0", Value(), true, false, false, true, false},      // user asked, no answer yet
      {"u5", "2", "0", "0", "0", Value(), true, false, false, false, false},     // incoming request
      {"u6", "0", "0", "0", "0", Value(1), true, false, false, false, false},    // disciple, no friendship
      {"u7", "0", "0", "0", "0", Value(), false, false, false, false, false},    // ended
      {"u8", "0", "0", "0", "0", Value("0"), false, false, false, false, false}, // ended, flag 0
  };
  // A row of u7 stored earlier goes when the sync says the friendship ended.
  BaseDAO("_friends").save(Value::dictionary({{"_friends_id", "r-u7"}, {"_friends_user", "20001"},
                                              {"_friends_friend", "u7"}, {"_friends_fstate", "2"},
                                              {"_friends_ustate", "2"}}),
                           0, false);
  // The old row has to be in the table before the sync is sent. Otherwise the check that u7 is
  // gone would pass without anything having been removed.
  env.runUntilIdle();
  Value entries = Value::array();
  for (const auto& c : cases) {
    // The id is built from the friend, so the entry for u7 gets "r-u7" and meets the row stored
    // above under the same id.
    Value e = Value::dictionary({{"id", std::string("r-") + c.friendId}, {"friend", c.friendId},
                                 {"name", std::string("N") + c.friendId}, {"fstate", c.fstate},
                                 {"ustate", c.ustate}, {"fsmsstate", c.fsms}, {"usmsstate", c.usms}});
    if (!c.pmflag.isNil()) e.set("pmflag", c.pmflag);
    entries.append(e);
  }
  saveFriendList(entries);

  auto handler = base::make<FriendHandler>();
  // This list leaves close friends out, as u2 shows, while the next one holds both kinds.
  const auto notClose = friendsOf(handler->getFriendsWithUserId("20001"));
  const auto all = friendsOf(handler->getAllFriendsWithUserId("20001"));
  const auto strangers = friendsOf(handler->getStrangersWithUserId("20001"));
  // The argument is not an account of the test, and u2 must still be found, so the close list goes
  // by the current account and not by what is passed in.
  const auto close = friendsOf(handler->getsmsFriendsWithUserId("ignored"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friendId);
    const Value mine = handler->getMyFriendWithFriendId(c.friendId);
    EXPECT_EQ(mine.isPresent(), c.stored);
    // The entries carry neither a user nor a pinyin key, so both values checked here were filled
    // in while saving. For a row that was dropped there is nothing to compare.
    if (c.stored) {
      EXPECT_EQ(mine["_friends_user"].stringValue(), "20001");
      EXPECT_FALSE(mine["_friends_pinyin"].stringValue().empty());
    }
    EXPECT_EQ(notClose.count(c.friendId) == 1, c.notClose);
    EXPECT_EQ(all.count(c.friendId) == 1, c.all);
    EXPECT_EQ(strangers.count(c.friendId) == 1, c.stranger);
    EXPECT_EQ(close.count(c.friendId) == 1, c.close);
  }
  // No friend row at all, and another account's lists, are empty.
  EXPECT_FALSE(handler->getMyFriendWithFriendId("u99").isPresent());
  EXPECT_EQ(handler->getAllFriendsWithUserId("other").count(), 0u);
}

TEST_F(FriendHandlerTest, AReplyWithoutAListChangesNothing) {
  // One row is stored first, so a reply that wrongly emptied the table would show up as a count of
  // 0.
  saveFriendList(Value::array({Value::dictionary({{"id", "r1"}, {"friend", "u1"}, {"fstate", "2"}, {"ustate", "2"}})}));
  // Four broken shapes: the inner list missing, the outer dictionary missing, a reply that is no
  // dictionary, and a list that is a string. They go through the "more" message, so this save path
  // is covered besides the helper's default one.
  for (const Value& reply : {Value::dictionary({{"friends", Value::dictionary()}}), Value::dictionary(), Value("x"),
                             Value::dictionary({{"friends", Value::dictionary({{"friends", "not a list"}})}})}) {
    Global::sendMessage(kTaskMsgSaveMoreFriends, reply);
    env.runUntilIdle();
  }
  EXPECT_EQ(rows("SELECT * FROM _friends").count(), 1u);
}

TEST_F(FriendHandlerTest, PinyinKeyComesFromTheAliasOrElseTheName) {
  // u2 has an empty alias and u3 has none at all. Both must fall back to the name "Bo", while u1
  // is keyed by "Al".
  saveFriendList(Value::array({
      Value::dictionary({{"id", "r1"}, {"friend", "u1"}, {"name", "Bo"}, {"alias", "Al"}, {"fstate", "2"}, {"ustate", "2"}}),
      Value::dictionary({{"id", "r2"}, {"friend", "u2"}, {"name", "Bo"}, {"alias", ""}, {"fstate", "2"}, {"ustate", "2"}}),
      Value::dictionary({{"id", "r3"}, {"friend", "u3"}, {"name", "Bo"}, {"fstate", "2"}, {"ustate", "2"}}),
  }));
  auto handler = base::make<FriendHandler>();
  // The keys are compared with each other and not with fixed text, so the test does not depend on
  // how a key is spelled.
  const std::string alias = handler->getMyFriendWithFriendId("u1")["_friends_pinyin"].stringValue();
  const std::string name = handler->getMyFriendWithFriendId("u2")["_friends_pinyin"].stringValue();
  EXPECT_NE(alias, name);
  EXPECT_EQ(name, handler->getMyFriendWithFriendId("u3")["_friends_pinyin"].stringValue());
}

TEST_F(FriendHandlerTest, TaskIdsKeepTheFriendship) {
  // A friendship id may itself contain "|", so cutting at the first one would turn "a|b" into "a".
  // A task id with no separator, or with nothing in front of it, gives an empty friendship.
  const struct {
    std::string taskId;
    const char* friendship;
  } cases[] = {
      {FriendHandler::makeTaskId("123", 700571), "123"},
      {FriendHandler::makeTaskId("a|b", 700472), "a|b"},
      {"123", ""},
      {"|5", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FriendHandler::friendshipIdOfTask(c.taskId), c.friendship) << c.taskId;
  // The same friendship and type still give two different ids, so two writes in a row do not share
  // a task row.
  EXPECT_NE(FriendHandler::makeTaskId("123", 700571), FriendHandler::makeTaskId("123", 700571));
}

// Two answers to one friendship: each write has its own task and body; the success of the
// first applies the first body and removes both kinds of request message of that friend only.
TEST_F(FriendHandlerTest, AcceptedWriteAppliesItsOwnBodyAndRemovesTheRequests) {
  // The row starts with ustate "0" and usmsstate "1". The accept below changes the first and the
  // refusal the second, so each body can be recognised by the value it changed.
  saveFriendList(Value::array({Value::dictionary({{"id", "r5"}, {"friend", "u5"}, {"fstate", "2"}, {"ustate", "0"},
                                                   {"fsmsstate", "0"}, {"usmsstate", "1"}})}));
  // The answer is given here, not by the server: nothing is sent.
  OutboxRunner::sharedInstance()->stop();
  // The first two messages are the ones to be removed. Each of the other three differs from them
  // in a single point: the kind, the friend or the owning account.
  storeMessage("m-friend", "u5", "4");
  storeMessage("m-close", "u5", "36");
  storeMessage("m-text", "u5", "0");
  storeMessage("m-other", "u6", "4");
  storeMessage("m-other-account", "u5", "4", "30003");

  // Working on copies keeps the two answers apart: setting a field for the accept must not show in
  // the row from which the refusal is built.
  Value row = base::make<FriendHandler>()->getMyFriendWithFriendId("u5").copy();
  Value accept = row.copy();
  accept.set("_friends_ustate", "2");
  accept.set("_friends_status", "1");
  Global::sendMessage(kTaskMsgChangeFriendship, accept);
  // Letting the first write finish before the second is sent fixes the order of the task rows, so
  // tasks[0] is the accept.
  env.runUntilIdle();
  // Built from the untouched row and not from accept, so this body still has ustate "0".
  Value refuse = row.copy();
  refuse.set("_friends_usmsstate", "3");
  refuse.set("_friends_status", "2");
  Global::sendMessage(kTaskMsgChangeSmsStatus, refuse);
  env.runUntilIdle();

  const Value tasks = taskRows();
  ASSERT_EQ(tasks.count(), 2u);
  const std::string first = tasks[0]["_task_id"].stringValue();
  EXPECT_NE(first, tasks[1]["_task_id"].stringValue());
  EXPECT_EQ(FriendHandler::friendshipIdOfTask(first), "r5");
  EXPECT_EQ(tasks[0]["_task_handler"].stringValue(), "FriendHandler");
  // A job belongs to its task through _job_task_id; looking it up by the first id shows that the
  // first write has exactly one job of its own.
  const Value jobs = rows("SELECT * FROM _job WHERE _job_task_id = :t", Value::dictionary({{"t", first}}));
  ASSERT_EQ(jobs.count(), 1u);
  EXPECT_EQ(jobs[0]["_job_command"].stringValue(), "PUT");
  EXPECT_NE(jobs[0]["_job_url"].stringValue().find("/20001/friend/r5"), std::string::npos);
  // The body's keys are the column names without the "_friends_" prefix. Its "user" is the friend,
  // u5; the account appears in the URL.
  const Value body = base::Json::parse(jobs[0]["_job_json"].stringValue());
  EXPECT_EQ(body["ustate"].stringValue(), "2");
  EXPECT_EQ(body["user"].stringValue(), "u5");
  // Only the status changed before the server answers (the later write's "2").
  Value stored = base::make<FriendHandler>()->getMyFriendWithFriendId("u5");
  EXPECT_EQ(stored["_friends_status"].stringValue(), "2");
  EXPECT_EQ(stored["_friends_ustate"].stringValue(), "0");

  // With the outbox stopped, the success is delivered by hand. The stored task row goes along as
  // key_task, and its id ties the outcome to the first body and not to the later one.
  TaskOutcomeHandler::dispatchTaskOutcome(kTaskMsgChangeFriendship, 0, Value::dictionary({{"key_task", tasks[0]}}));
  env.runUntilIdle();
  // The row must be fetched again, because the earlier value was read before the success was
  // applied.
  stored = base::make<FriendHandler>()->getMyFriendWithFriendId("u5");
  EXPECT_EQ(stored["_friends_ustate"].stringValue(), "2");
  EXPECT_EQ(stored["_friends_usmsstate"].stringValue(), "1");  // the other write's body is not applied
  std::vector<std::string> deleted = deletedMessages();
  // Sorted because the order in which the two deletes are sent is not part of what is checked.
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<std::string>{"m-close", "m-friend"}));
}

TEST_F(FriendHandlerTest, FailedWriteMarksTheRowAndKeepsItsStates) {
  saveFriendList(Value::array({Value::dictionary({{"id", "r5"}, {"friend", "u5"}, {"fstate", "2"}, {"ustate", "0"}})}));
  Value accept = base::make<FriendHandler>()->getMyFriendWithFriendId("u5").copy();
  accept.set("_friends_ustate", "2");
  accept.set("_friends_status", "1");
  // Uses a different message type from the test above, so the same kind of write is covered
  // through this entry too.
  Global::sendMessage(kTaskMsgChangeFriendship572, accept);
  env.runUntilIdle();
  // The server cannot be reached: the outbox's own failure step marks the row.
  ASSERT_EQ(taskRows().count(), 1u);
  // The row was sent with status "1" and reads "201" after the failure. The ustate of "2" that was
  // sent is not in the row: the new states are applied on success, not on sending.
  const Value stored = base::make<FriendHandler>()->getMyFriendWithFriendId("u5");
  EXPECT_EQ(stored["_friends_status"].stringValue(), "201");
  EXPECT_EQ(stored["_friends_ustate"].stringValue(), "0");
  // Request messages go away with a successful answer, so a failed one must not send any delete.
  EXPECT_TRUE(deletedMessages().empty());
}

TEST_F(FriendHandlerTest, FlagChangesOnlyTheCurrentAccountsRow) {
  // Both accounts get a row with the same id "r77" and the same friend "77". An update that looked
  // at either value without the user would change both rows.
  saveFriendList(Value::array({Value::dictionary({{"id", "r77"}, {"friend", "77"}, {"fstate", "2"}, {"ustate", "2"}})}));
  BaseDAO("_friends").save(Value::dictionary({{"_friends_id", "r77"}, {"_friends_user", "30003"},
                                              {"_friends_friend", "77"}, {"_friends_pmflag", "0"}}),
                           0, false);
  env.runUntilIdle();
  base::make<FriendHandler>()->updateFriend("77", "10");
  env.runUntilIdle();
  // Ordering by user puts "20001" before "30003", so index 0 is the current account's row and
  // index 1 must keep its "0".
  const Value flags = rows("SELECT _friends_user, _friends_pmflag FROM _friends ORDER BY _friends_user");
  ASSERT_EQ(flags.count(), 2u);
  EXPECT_EQ(flags[0]["_friends_pmflag"].stringValue(), "10");
  EXPECT_EQ(flags[1]["_friends_pmflag"].stringValue(), "0");
}

// Over loopback, through the real outbox: two answers to one friendship in a row (accepting the
// friendship, then the close friendship) each reach the server with their own body, each
// success applies its own states, and the answered requests of that friend are deleted there.
class FriendWritesOverLoopbackTest : public outboxtest::OutboxTest {
 protected:
  // The routes and the reply are in place before the app starts, so a request sent right after
  // starting already finds them. If the base set-up fails fatally, the rest is skipped.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    routeReply("PUT", "/{uid}/friend/{id}");
    routeReply("PUT", "/{uid}/sms/{id}/{friend}");
    routeReply("DELETE", "/{uid}/pm/{id}");
    reply_ = R"({"status":"0"})";
    startApp();
  }
  // Queries the table on every call, which lets the waits below poll it. When there is no such row
  // it gives an empty value.
  Value friendRow() {
    const Value found = rows("_friends", Value::dictionary({{"_friends_user", account_.userId}, {"_friends_friend", "u5"}}));
    return found.count() > 0 ? found[0] : Value();
  }
};

TEST_F(FriendWritesOverLoopbackTest, TwoAnswersInARowEachApplyTheirOwnBody) {
  store("_friends", Value::dictionary({{"_friends_id", "r5"}, {"_friends_user", account_.userId},
                                       {"_friends_friend", "u5"}, {"_friends_fstate", "2"}, {"_friends_ustate", "0"},
                                       {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "0"}}));
  for (const auto& [id, kind] : {std::pair{"m-friend", "4"}, std::pair{"m-close", "36"}, std::pair{"m-text", "0"}}) {
    store("_personal_messages", Value::dictionary({{"_personal_messages_message", id},
                                                   {"_personal_messages_message_type", "1"},
                                                   {"_personal_messages_content_type", kind},
                                                   {"_personal_messages_other", "u5"},
                                                   {"_personal_messages_userId", account_.userId}}));
  }
  Value accept = friendRow().copy();
  accept.set("_friends_ustate", "2");
  accept.set("_friends_status", "1");
  // Nothing is awaited between the two sends, so the second answer can be queued while the first
  // is still on its way.
  Global::sendMessage(kTaskMsgChangeFriendship, accept);
  // Built, as a screen builds it, from the row whose states have not changed yet; the user has
  // accepted both.
  Value close = friendRow().copy();
  // Read from the row, ustate would still be "0" here. Setting it again keeps this body in line
  // with the first one.
  close.set("_friends_ustate", "2");
  close.set("_friends_usmsstate", "2");
  close.set("_friends_status", "2");
  Global::sendMessage(kTaskMsgChangeSmsStatus, close);

  // The two writes succeed separately and at their own time, so the wait ends when both states
  // have arrived. If it runs out, the failure prints the row as it stands.
  ASSERT_TRUE(waitUntil([&] {
    const Value row = friendRow();
    return row["_friends_ustate"].stringValue() == "2" && row["_friends_usmsstate"].stringValue() == "2";
  })) << base::Json::write(friendRow());
  // Waiting for both deletes first gives meaning to the later check that m-text was not deleted;
  // before any delete had gone out, that check would pass by itself.
  ASSERT_TRUE(waitUntil([&] { return requestsContaining("/pm/m-").size() >= 2; }));
  EXPECT_EQ(requestsTo(userPath("/friend/r5")).size(), 1u);
  EXPECT_EQ(requestsTo(userPath("/sms/r5/u5")).size(), 1u);
  const Value first = base::Json::parse(requestsTo(userPath("/friend/r5"))[0].body);
  const Value second = base::Json::parse(requestsTo(userPath("/sms/r5/u5"))[0].body);
  EXPECT_EQ(first["ustate"].stringValue(), "2");
  // The first body must still have the old "0". A "2" here would mean that the second answer had
  // leaked into the first.
  EXPECT_EQ(first["usmsstate"].stringValue(), "0");
  EXPECT_EQ(second["usmsstate"].stringValue(), "2");
  EXPECT_EQ(second["user"].stringValue(), "u5");
  EXPECT_TRUE(requestsContaining("/pm/m-text").empty());
  // The local rows can outlast the requests for a moment, so this is a wait too. The one row left
  // afterwards is m-text.
  ASSERT_TRUE(waitUntil([&] {
    return rows("SELECT * FROM _personal_messages WHERE _personal_messages_content_type IN ('4', '36')").count() == 0;
  }));
  EXPECT_EQ(rows("SELECT * FROM _personal_messages").count(), 1u);
}

}  // namespace
}  // namespace friend_handler_test
