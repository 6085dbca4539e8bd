// The group handlers: notices collapsed by kind and object, deleted together on the server and
// locally; answers to invitations restored or removed by how they failed; the unread chat
// counters of the user's groups; the newest chat line of each group and of all; a chat line
// replaced by the server's row.
#include <gtest/gtest.h>

#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupChatHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupResponseHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace group_handlers_test {
namespace {

using base::Value;

// Of the codes tried between 400 and 499, the server's final word is taken from all but 401, 408
// and 429, which a new login, a retry or a pause can cure. Those three, like 500 and 503, leave
// the invitation open to another answer.
TEST(GroupAnswers, OnlyAServersDefinitiveRefusalRemovesTheNotice) {
  for (int code : {400, 403, 404, 409, 499}) EXPECT_TRUE(GroupResponseHandler::isDefinitiveRefusal(code)) << code;
  for (int code : {0, 200, 401, 408, 429, 500, 503}) EXPECT_FALSE(GroupResponseHandler::isDefinitiveRefusal(code)) << code;
}

class GroupHandlersTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The outbox stays off so that a test can look at the local rows before anything is sent.
    // Tests that need the server start it later with startOutboxNow.
    startApp(/*startOutbox=*/false);
  }
  void storeNotice(const char* id, const char* type, const char* object, const char* read = "false",
                   const char* time = "1") {
    store("_group_notice", Value::dictionary({{"_group_notice_id", id}, {"_group_notice_userID", account_.userId},
                                              {"_group_notice_type", type}, {"_group_notice_object_data", object},
                                              {"_group_notice_read", read}, {"_group_notice_time", time},
                                              {"_group_notice_status", "0"}}));
  }
  Value notice(const char* id) { return rows("_group_notice", Value::dictionary({{"_group_notice_id", id}})); }
};

TEST_F(GroupHandlersTest, NoticesOfOneKindAndObjectCountAndGoTogether) {
  storeNotice("n1", "11", "{\"g\":1}");
  storeNotice("n2", "11", "{\"g\":1}", "false", "2");
  storeNotice("n3", "11", "{\"g\":1}", "false", "3");
  storeNotice("n4", "13", "{\"g\":1}");
  storeNotice("n5", "11", "{\"g\":2}", "true");
  // Five rows make three folds: n1 to n3 together, n4 with another kind, and n5 with another
  // object. n5 is read, so two folds count as unread.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgUnreadGroupNoticeCount, Value()).intValue(), 2);
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadGroupNotices, Value()).count(), 3u);

  // The rows go at once, whatever the server says later; the server still hears of them.
  routeReply("PUT", "/{uid}/notice");
  reply_ = R"({"status":"0"})";
  // Naming n2 is enough: the delete spreads to its fold, so n1 and n3 go as well, while n4 and n5
  // stay.
  Global::sendMessage(kTaskMsgDeleteGroupNotices, Value::array({Value("n2")}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupNoticePushSaved));
  EXPECT_EQ(rows("SELECT _group_notice_id FROM _group_notice ORDER BY _group_notice_id"),
            Value::array({Value::dictionary({{"_group_notice_id", "n4"}}), Value::dictionary({{"_group_notice_id", "n5"}})}));
  startOutboxNow();
  // The outbox was off until now, so the local rows were gone before the server heard of it. One
  // request then carries the three ids of the fold, not one request per row.
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 1u; }));
  for (const char* id : {"n1", "n2", "n3"}) EXPECT_NE(posted_[0].body.find(id), std::string::npos) << id;
  EXPECT_EQ(posted_[0].body.find("n4"), std::string::npos);
  EXPECT_EQ(watch_->count(kTaskMsgGroupNoticePushSaved), 1);
}

// Each fold shows its newest row by time, whatever order the rows were stored in; another
// sender's notice of the same kind and object is a fold of its own; the unread count counts the
// same picks, and a server's boolean "read" counts as unread.
TEST_F(GroupHandlersTest, TheFoldShowsItsNewestRowAndTheCountCountsTheSamePicks) {
  // Stored before the older row, so being stored last can't be what makes it win. 1000000000010
  // has 13 digits and 999999999999 has 12; compared as text, the leading 9 would put the older row
  // first.
  store("_group_notice", Value::dictionary({{"_group_notice_id", "new"}, {"_group_notice_userID", account_.userId},
                                            {"_group_notice_user_id", "a"}, {"_group_notice_type", "11"},
                                            {"_group_notice_object_data", "{}"}, {"_group_notice_read", "false"},
                                            {"_group_notice_time", "1000000000010"}, {"_group_notice_message", "newest"}}));
  store("_group_notice", Value::dictionary({{"_group_notice_id", "old"}, {"_group_notice_userID", account_.userId},
                                            {"_group_notice_user_id", "a"}, {"_group_notice_type", "11"},
                                            {"_group_notice_object_data", "{}"}, {"_group_notice_read", "true"},
                                            {"_group_notice_time", "999999999999"}, {"_group_notice_message", "older"}}));
  store("_group_notice", Value::dictionary({{"_group_notice_id", "b1"}, {"_group_notice_userID", account_.userId},
                                            {"_group_notice_user_id", "b"}, {"_group_notice_type", "11"},
                                            {"_group_notice_object_data", "{}"}, {"_group_notice_read", false},
                                            {"_group_notice_time", "5"}}));
  // This row is the newest of the four but belongs to another account. It has to stay out of the
  // list and of the unread count, both of which come to 2.
  store("_group_notice", Value::dictionary({{"_group_notice_id", "x"}, {"_group_notice_userID", "someone-else"},
                                            {"_group_notice_user_id", "a"}, {"_group_notice_type", "11"},
                                            {"_group_notice_object_data", "{}"}, {"_group_notice_read", "false"},
                                            {"_group_notice_time", "9999999999999"}}));
  const Value list = Global::sendMessageSync(kTaskMsgReadGroupNotices, Value());
  ASSERT_EQ(list.count(), 2u);
  auto first = list[std::size_t{0}].objectAs<DMGroupNotice>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->noticeId, "new") << "by time as a number, not as text";
  EXPECT_EQ(first->message, "newest");
  EXPECT_EQ(list[std::size_t{1}].objectAs<DMGroupNotice>()->noticeId, "b1");
  // The picks are new and b1, both unread. The row old is read but doesn't lower the count, since
  // it isn't the row its fold shows.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgUnreadGroupNoticeCount, Value()).intValue(), 2);

  // Marking read acts on the fold, at once; the other sender's fold stays unread.
  Global::sendMessage(kTaskMsgMarkGroupNoticesRead, Value::array({Value("old")}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupNoticePushSaved));
  // The message named old, the hidden row, yet new is the one found read afterwards: an id stands
  // for its whole fold. That takes the count from 2 to 1.
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgUnreadGroupNoticeCount, Value()).intValue(), 1);
  EXPECT_EQ(notice("new")[0]["_group_notice_read"].stringValue(), "true");
  // A quote in an id is bound, not spliced.
  Global::sendMessage(kTaskMsgDeleteGroupNotices, Value::array({Value("x' OR '1'='1")}));
  env_.runUntilIdle();
  // The id is a piece of SQL whose condition would hold for every row if it were pasted into the
  // statement. Bound as a value it matches no id, so the four rows remain.
  EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM _group_notice")[0]["n"].intValue(), 4);
}

TEST_F(GroupHandlersTest, AnAnswerFailingWithoutADefinitiveRefusalCanBeGivenAgain) {
  routeJson("PUT", "/{uid}/enterprise/1/group/{group}/response-invite/{notice}", R"({"status":"0"})");
  storeNotice("inv1", "13", "{}");
  storeNotice("inv2", "13", "{\"o\":2}");
  Global::sendMessage(kTaskMsgAnswerGroupInvitation,
                      Value::dictionary({{"groupId", "g1"}, {"noticeId", "inv1"}, {"accept", "false"}}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupNoticePushSaved));
  // Status 1 marks an answer given and waiting to be sent. The outbox isn't running yet, so this
  // state can be read before the server's reply removes the row.
  EXPECT_EQ(notice("inv1")[0]["_group_notice_status"].stringValue(), "1");
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return notice("inv1").count() == 0; }));
  const auto sent = requestsContaining("/response-invite/inv1");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"accept":"false"})");

  // A server error is not the server's answer to the invitation: the notice comes back.
  auto handler = base::make<GroupResponseHandler>();
  // The handler is called directly with what a failed send hands over. The notice id is the last
  // part of the URL, and code 500 isn't a definitive refusal, so the notice is kept and not
  // deleted.
  const Value failed = Value::dictionary(
      {{"VxUploadModule_url", server_->apiBase() + userPath("/enterprise/1/group/g1/response-invite/inv2")},
       {"VxUploadModule_httpcode", 500}});
  handler->sentTaskFailedwithData(failed, kTaskMsgAnswerGroupInvitation);
  // Giving the first answer has already announced this type, so waiting for a first announcement
  // would end at once; the count has to reach three.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kTaskMsgGroupNoticePushSaved) >= 3; }));
  EXPECT_EQ(notice("inv2")[0]["_group_notice_status"].stringValue(), "0");
}

TEST_F(GroupHandlersTest, UnreadChatCounters) {
  store("_groups_count", Value::dictionary({{"_groups_count_server", "C"}, {"_groups_count_count", 2},
                                            {"_groups_count_userId", account_.userId}, {"_groups_count_isEnter", 1}}));
  store("_groups_count", Value::dictionary({{"_groups_count_server", "A"}, {"_groups_count_count", 0},
                                            {"_groups_count_userId", account_.userId}, {"_groups_count_isEnter", 1}}));
  // The count travels under the key time: A goes from 0 to 3 and B gets a new row with 5. C isn't
  // in the list and keeps its 2, so the save merges and doesn't replace the table.
  Global::sendMessage(kTaskMsgSaveGroupCounters,
                      Value::dictionary({{"recordidlist", Value::dictionary({{"idList", Value::array({
                          Value::dictionary({{"server", "A"}, {"time", 3}}),
                          Value::dictionary({{"server", "B"}, {"time", 5}})})}})}}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupCountersStored));
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadGroupCounters, Value()),
            Value::dictionary({{"C", 2}, {"A", 3}, {"B", 5}}));

  // Pushed lines, back to back, each count once; a new group starts at 1.
  for (int i = 0; i < 3; ++i) Global::sendMessage(kTaskMsgCountPushedGroupChat, Value::dictionary({{"owner", "D"}}));
  Global::sendMessage(kTaskMsgCountPushedGroupChat, Value::dictionary({{"owner", "A"}}));
  // Waits for the fourth announcement, one per pushed line. Three lines for D give 3, and the one
  // for A lifts 3 to 4; counting from a value read too early would lose lines sent back to back.
  ASSERT_TRUE(waitFor(kTaskMsgCountPushedGroupChat, 4));
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadGroupCounters, Value()),
            Value::dictionary({{"C", 2}, {"A", 4}, {"B", 5}, {"D", 3}}));

  // Opening group A's chat clears it and marks every counter as entered.
  Global::sendMessage(kTaskMsgClearGroupCounter, Value("A"));
  ASSERT_TRUE(waitFor(kTaskMsgGroupCountersStored, 2));
  // A cleared group drops out of the answer altogether and isn't listed with 0. Its row stays, as
  // the four rows checked next show: C, A, B and D.
  EXPECT_FALSE(Global::sendMessageSync(kTaskMsgReadGroupCounters, Value())["A"].isPresent());
  EXPECT_EQ(rows("SELECT * FROM _groups_count WHERE _groups_count_isEnter = 1").count(), 4u);
}

TEST_F(GroupHandlersTest, MyRoleInAGroup) {
  store("_groups", Value::dictionary({{"_groups_id", "g1"}, {"_groups_userId", account_.userId},
                                      {"_groups_manager_id", account_.userId}}));
  store("_groups", Value::dictionary({{"_groups_id", "g2"}, {"_groups_userId", account_.userId},
                                      {"_groups_manager_id", "boss"}}));
  auto handler = base::make<MyGroupHandler>();
  // The role comes from the user's stored row: the user's own id as manager makes a manager,
  // another id there makes a member, and g3 without a row is a group the user isn't in.
  EXPECT_EQ(handler->getMyTypeInGroup(Value("g1")), MyGroupHandler::kManager);
  EXPECT_EQ(handler->getMyTypeInGroup(Value("g2")), MyGroupHandler::kMember);
  EXPECT_EQ(handler->getMyTypeInGroup(Value("g3")), MyGroupHandler::kNotInGroup);
}

// The conversation list's group row and the group chat list show each group's newest line,
// whatever order its lines were stored in.
TEST_F(GroupHandlersTest, TheNewestLineOfEachGroupAndOfAll) {
  const struct { const char* id; const char* type; } groups[] = {{"g1", "0"}, {"g2", "2"}, {"g9", "3"}};
  for (const auto& g : groups)
    store("_groups", Value::dictionary({{"_groups_id", g.id}, {"_groups_userId", account_.userId}, {"_groups_type", g.type}}));
  // Stored as a chat's page and then lines pushed after it store them: the newest last.
  const struct { const char* id; const char* group; const char* time; } lines[] = {
      {"m2", "g1", "1700000000100"}, {"m3", "g1", "1700000000300"}, {"m1", "g1", "1700000000500"},
      {"m5", "g2", "1700000000200"}, {"m4", "g2", "1700000000400"},
      {"m6", "g9", "1700000000900"}};  // a group of a kind the lists leave out
  for (const auto& l : lines)
    store("_groups_chat", Value::dictionary({{"_groups_chat_message", l.id}, {"_groups_chat_owner", l.group},
                                             {"_groups_chat_time", l.time}, {"_groups_chat_text", l.id}}));
  auto handler = base::make<GroupChatHandler>();
  // m1 is the newest line of the kinds that count, its time ending in 500 against 400 for m4. m6,
  // ending in 900, is later, but its group has type 3.
  const Value newest = handler->getLatestOneChatRecord();
  ASSERT_TRUE(newest.isArray());
  ASSERT_EQ(newest.count(), 1u);
  EXPECT_EQ(newest[0]["_groups_chat_message"].stringValue(), "m1");

  // A number of the test's own: the handler announces its result under the type it is given, which
  // is how the test finds it.
  constexpr int kType = 4242;
  handler->getLatestChatRecordsWithType(kType);
  ASSERT_TRUE(waitFor(kType));
  const Value perGroup = watch_->of(kType).front().arg;
  ASSERT_EQ(perGroup.count(), 2u);
  // One row for each of g1 and g2: m1 wins over m2 and m3, and m4 over m5. g9 is missing here too.
  EXPECT_EQ(perGroup[0]["_groups_chat_message"].stringValue(), "m1");
  EXPECT_EQ(perGroup[1]["_groups_chat_message"].stringValue(), "m4");
}

TEST_F(GroupHandlersTest, AChatLineIsShownAtOnceAndThenReplacedByTheServersRow) {
  routeJson("POST", "/{uid}/enterprise/1/group/{group}/spacemessage",
            R"({"status":"0","spacemessage":{"message":"srv9","owner":"g5","content":{"content":[{"type":0,"message":"hi"}],"time":"5"}}})");
  auto line = DMSpace::generateSpacewithContentArray(Value::array({ContentInfo::generateContentWithMessage("hi")}), 0, 1, "g5");
  Global::sendMessage(kTaskMsgSendGroupChat, Value::array({Value("g5"), Value(line)}));
  ASSERT_TRUE(waitFor(kTaskMsgGroupChatStored));
  // Status 1 is the line's state while it waits to be sent. It is read before the outbox starts,
  // since the sent line is then replaced.
  EXPECT_EQ(rows("SELECT * FROM _groups_chat")[0]["_groups_chat_status"].intValue(), 1);
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] {
    const Value all = rows("SELECT * FROM _groups_chat");
    // Both conditions are needed: the id alone could also match while the local line still stood
    // beside the server's row, which would show the message twice.
    return all.count() == 1 && all[0]["_groups_chat_message"].stringValue() == "srv9";
  }));
}

}  // namespace
}  // namespace group_handlers_test
