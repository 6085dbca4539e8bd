// The messages plug-in at the root: the paging loops of the message lists (saved pages, next
// pages, where they stop), the system-message pages, the delete and shield replies, the share
// toasts, and failed GETs swallowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/RootViewController.h"
#include "Platform/Base/Format.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Platform/Base/Json.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "UI/PersonalMessage/PMExtension.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/Core/RootTestSupport.h"

namespace pm_extension_test {
namespace {

using base::Value;

// Drives the messages plug-in through the root controller and judges it by its effects: GETs asked
// of the engine, database rows, broadcasts seen by a watching screen, and toasts. One group of
// tests builds server-like replies with message() and page() and hands them to the root through
// deliver(), which runs the event queue until idle so that follow-up work is done before the
// checks. Another group sends request messages and reads the queued jobs, local rows or answers.
// The watcher's counts add up over a whole test, while recorded GETs and toasts are cleared by
// hand between cases.
Value message(const std::string& id, const std::string& other) {
  return Value::dictionary({{"message", id}, {"enterprise_id", "1"}, {"other", other}, {"dir", false},
                            {"message_type", 0}, {"time", "1300000000000"},
                            {"content", Value::array({Value::dictionary({{"type", 0}, {"message", "hi " + id}})})}});
}

// A page of the server's list: its messages, "all" when set, and "before" when not empty.
Value page(std::vector<std::string> ids, const Value& all, const std::string& before, const std::string& requestUrl) {
  // The list and its cursor sit inside "pmessages", while the refresh flag and the two addresses
  // are at the top level. kKeyURL is the list without its query and kKeyRequestURL the full
  // address that was asked, which carries the paging values.
  Value messages = Value::array();
  for (const auto& id : ids) messages.append(message(id, "u2"));
  Value pm = Value::dictionary({{"messages", messages}});
  // A nil value leaves the key out altogether, so a case can tell a missing "all" from one that is
  // false.
  if (!all.isNil()) pm.set("all", all);
  if (!before.empty()) pm.set("before", before);
  return Value::dictionary({{"pmessages", pm},
                            {"refresh_flag", "1"},
                            {UpLoadResource::kKeyURL, ApiURL::user("/pm/enterprise/1/all")},
                            {UpLoadResource::kKeyRequestURL, requestUrl}});
}

class PMExtensionTest : public roottest::RootFixture {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function. The wrapper makes
    // this one stop too, so the watcher is not made on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(RootFixture::SetUp());
    watch = base::make<coretest::WatchScreen>();
  }
  void TearDown() override {
    // The watcher was made after the base fixture, so it is released before the base is torn down.
    watch.reset();
    RootFixture::TearDown();
  }
  // Reads the shared database directly, so the checks see what was stored and not what the plug-in
  // reports.
  Value rows(const std::string& sql) { return DataBaseManager::sharedInstance()->query(sql, Value(), 0, true); }
  // A result reaching the root, and everything it set off done.
  bool deliver(int type, int result, const Value& arg) {
    // The root's immediate answer is kept before the queue runs. The caller therefore gets whether
    // the result was claimed, and can then check the later effects as well.
    const bool claimed = root->handleMessage(type, result, arg);
    env.runUntilIdle();
    return claimed;
  }
  std::vector<std::string> getsOf(int type) const { return engine->urlsOf(type); }

  std::string firstPage() const { return ApiURL::user("/pm/enterprise/1/all?after=0&limit=500"); }
  // before=0 is a placeholder and not a position: the engine's URL rewrite puts the stored oldest
  // mark in its place. That is why this address is the same for each further page of the full
  // list.
  std::string nextPage() const { return ApiURL::user("/pm/enterprise/1/all?before=0&limit=500"); }

  std::shared_ptr<coretest::WatchScreen> watch;
};

TEST_F(PMExtensionTest, IsTheRealPlugIn) {
  // The lookup goes by registered name, and the cast below shows that the name leads to a
  // PMExtension object and not just to something with the same id.
  auto plugin = TabrinExtension::named("PMExtension");
  ASSERT_TRUE(plugin);
  EXPECT_EQ(plugin->extensionID(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<PMExtension>(plugin));
  // The message tables are there, made by the plug-in.
  EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name IN ('_personal_messages', '_personal_messages_sms')").count(), 2u);
}

TEST_F(PMExtensionTest, FullSyncSavesEachPageAndAsksUntilAll) {
  // "all" is false and the page has messages and a cursor, so exactly one further GET is expected.
  // The second reply says "all" is true, and the list of GETs stays at one.
  EXPECT_TRUE(deliver(kTaskMsgPersonalMessages, 0, page({"m1", "m2"}, Value(false), "100", firstPage())));
  ASSERT_EQ(getsOf(kTaskMsgPersonalMessages), std::vector<std::string>{nextPage()});
  EXPECT_TRUE(deliver(kTaskMsgPersonalMessages, 0, page({"m3"}, Value(true), "90", nextPage())));
  EXPECT_EQ(getsOf(kTaskMsgPersonalMessages).size(), 1u);  // "all": no further page
  // Each of the two pages caused one save broadcast, the last page included. The saved rows add up
  // to 2 + 1 = 3.
  EXPECT_EQ(watch->count(kTaskMsgSaveRequestedPM, 0), 2);
  EXPECT_EQ(rows("SELECT * FROM _personal_messages WHERE _personal_messages_userId = '20001'").count(), 3u);
}

// Pages that must end the loop although none says "all".
TEST_F(PMExtensionTest, FullSyncStopsOnAnEmptyPageOrAnUnmovedCursor) {
  struct Case {
    const char* what;
    std::vector<std::string> secondIds;
    std::string secondBefore;
  };
  // In the first case the second page has a message, but its cursor is still 100. In the second
  // case the cursor moves from 100 to 90 but the page has no messages. Either condition alone must
  // end the loop, or the same request could repeat without end.
  const Case cases[] = {
      {"cursor did not move", {"m3"}, "100"},
      {"empty page", {}, "90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->gets.clear();
    // "all" is missing here and the loop still goes on, so a missing value does not mean complete.
    // The second case sends this first page again after the previous case ended on cursor 100, and
    // a further GET is still expected: an after=0 page starts a new run.
    deliver(kTaskMsgPersonalMessages, 0, page({"m1"}, Value(), "100", firstPage()));
    ASSERT_EQ(getsOf(kTaskMsgPersonalMessages).size(), 1u);
    // This reply is passed as the answer to nextPage(). The count staying at one shows that no GET
    // followed it.
    deliver(kTaskMsgPersonalMessages, 0, page(c.secondIds, Value(false), c.secondBefore, nextPage()));
    EXPECT_EQ(getsOf(kTaskMsgPersonalMessages).size(), 1u);
  }
}

TEST_F(PMExtensionTest, StatusListBuildsItsNextPageFromTheCursor) {
  // Unlike the full list, this one gets the real cursor written into its next address by the
  // plug-in, with status and limit carried over from the request.
  const std::string first = ApiURL::user("/pm/enterprise/1/status?status=0&after=0&limit=500");
  struct Case {
    const char* what;
    std::string before;
    std::string asked;  // the next page's URL, or "" for none
  };
  // The cursor is percent-encoded: in "8 0&x=1" the space, & and = become %20, %26 and %3D, so the
  // text stays one value and cannot add a parameter. An empty cursor is left out of the reply by
  // page(), and then no page is asked.
  const Case cases[] = {
      {"moved", "80", ApiURL::user("/pm/enterprise/1/status?status=0&before=80&limit=500")},
      {"encoded", "8 0&x=1", ApiURL::user("/pm/enterprise/1/status?status=0&before=8%200%26x%3D1&limit=500")},
      {"missing", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->gets.clear();
    Value reply = page({"s1"}, Value(false), c.before, first);
    deliver(kTaskMsgPMStatusListPaged, 0, reply);
    const auto asked = getsOf(kTaskMsgPMStatusListPaged);
    if (c.asked.empty()) {
      EXPECT_TRUE(asked.empty());
    } else {
      EXPECT_EQ(asked, std::vector<std::string>{c.asked});
    }
  }
  // A page asked from a cursor that comes back unmoved asks nothing more.
  engine->gets.clear();
  // The request already had before=80 and the reply gives 80 again, so asking on would fetch the
  // same page.
  deliver(kTaskMsgPMStatusListPaged, 0,
          page({"s2"}, Value(false), "80", ApiURL::user("/pm/enterprise/1/status?status=0&before=80&limit=500")));
  EXPECT_TRUE(getsOf(kTaskMsgPMStatusListPaged).empty());
  // Three cases and the last delivery make four pages. Pages that ask for nothing more are still
  // saved.
  EXPECT_GE(watch->count(kTaskMsgSavePMStatusListPaged, 0), 4);
}

TEST_F(PMExtensionTest, SystemMessagesAskOlderPagesOnlyWhenRefreshed) {
  // Older pages keep the limit and message type of the first request, but go out under a message
  // type of their own, the one ending in Before.
  const std::string older = ApiURL::user("/pm/type?before=0&limit=40&message_type=1");
  struct Case {
    const char* what;
    const char* refreshFlag;
    Value all;
    size_t olderAsked;
  };
  // An older page is asked only when the flag is "1" and "all" is not true. With the flag "0"
  // nothing is asked, whether "all" is false or missing.
  const Case cases[] = {
      {"refreshed, more to come", "1", Value(false), 1},
      {"not refreshed", "0", Value(false), 0},
      {"not refreshed, whatever all says", "0", Value(), 0},
      {"refreshed, complete", "1", Value(true), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine->gets.clear();
    Value reply = page({"r1"}, Value(), "70", ApiURL::user("/pm/type?after=0&limit=40&message_type=1"));
    // page() always sets the flag to "1", so it is overwritten for each case.
    reply.set("refresh_flag", c.refreshFlag);
    // For system messages "all" belongs at the top level of the reply. page() would put it inside
    // "pmessages", which is why it gets a nil value above and the key is set here.
    if (!c.all.isNil()) reply.set("all", c.all);
    EXPECT_TRUE(deliver(kTaskMsgRecommandPM, 0, reply));
    EXPECT_EQ(getsOf(kTaskMsgRecommandPMBefore).size(), c.olderAsked);
    if (c.olderAsked) {
      EXPECT_EQ(getsOf(kTaskMsgRecommandPMBefore)[0], older);
    }
  }
  // All four replies are saved, whether or not an older page was asked.
  EXPECT_EQ(watch->count(kTaskMsgSaveRecommandPM, 0), 4);
}

TEST_F(PMExtensionTest, FailedOrEmptyResultsAreSwallowed) {
  for (int type : {kTaskMsgPersonalMessages, kTaskMsgPMStatusList, kTaskMsgPMStatusListPaged, kTaskMsgPMConversation,
                   kTaskMsgPMConversationBefore, kTaskMsgRecommandPM, kTaskMsgRecommandPMBefore, kTaskMsgShieldFriendReply}) {
    SCOPED_TRACE(type);
    plugin->sent.clear();
    engine->gets.clear();
    app.toasts.clear();
    Value failure = Value::dictionary({{UpLoadResource::kKeyURL, firstPage()},
                                       {UpLoadResource::kKeyNetworkError, Value::dictionary({{"code", -1009}})}});
    // Returning true matters as much as staying silent: a result the plug-in does not claim goes
    // on to the root, which may show its own network toast.
    EXPECT_TRUE(deliver(type, -1, failure));
    EXPECT_TRUE(deliver(type, 0, Value()));  // a list already held complete
    // Nothing may be sent on, asked again or shown after either delivery. The three records are
    // cleared at the top of the loop, so a failure points to the type in the trace.
    EXPECT_TRUE(plugin->sent.empty());
    EXPECT_TRUE(engine->gets.empty());
    EXPECT_TRUE(app.toasts.empty());
  }
}

TEST_F(PMExtensionTest, ShieldReplySetsTheFriendsFlag) {
  BaseDAO("_friends").save(Value::dictionary({{"_friends_id", "r77"}, {"_friends_user", "20001"},
                                              {"_friends_friend", "77"}, {"_friends_pmflag", "0"}}),
                           0, false);
  // The save must reach the table before the reply is handled, or there would be no row to update.
  env.runUntilIdle();
  // The reply names the friend only in its address, whose last part is 77, and gives the new flag
  // in "response". The row's flag goes from "0" to "10".
  EXPECT_TRUE(deliver(kTaskMsgShieldFriendReply, 0,
                      Value::dictionary({{"response", "10"}, {UpLoadResource::kKeyURL, ApiURL::user("/friend/shield/77")}})));
  EXPECT_EQ(rows("SELECT _friends_pmflag FROM _friends WHERE _friends_friend = '77'")[0]["_friends_pmflag"].stringValue(),
            "10");
  EXPECT_EQ(watch->count(kTaskMsgFriendsRefresh, 0), 1);
}

TEST_F(PMExtensionTest, ShareShowsOneToastEitherWay) {
  struct Case {
    int result;
    const char* toast;
  } cases[] = {{0, PMExtension::kShareDoneText}, {-1, PMExtension::kShareFailedText}};
  for (const auto& c : cases) {
    app.toasts.clear();
    Value reply = Value::dictionary({{UpLoadResource::kKeyURL, ApiURL::user("/campus/myspace/share/5/others")}});
    // Only the failed case carries a network error, as a failed request would.
    if (c.result != 0) reply.set(UpLoadResource::kKeyNetworkError, Value::dictionary({{"code", -1009}}));
    EXPECT_TRUE(deliver(kTaskMsgSharePostWithFriends, c.result, reply));
    // Comparing the whole list also rules out a second toast, such as the root's network toast
    // after a failed share.
    EXPECT_EQ(app.toasts, std::vector<std::string>{c.toast});
  }
}

// The delete cannot reach the server: the row keeps its "2" + 200, and the plug-in claims the
// result (the root's own network toast does not follow).
TEST_F(PMExtensionTest, RefusedDeleteKeepsTheRowMarkedFailed) {
  BaseDAO("_personal_messages")
      .save(Value::dictionary({{"_personal_messages_message", "m9"}, {"_personal_messages_message_type", "0"},
                               {"_personal_messages_userId", "20001"}, {"_personal_messages_other", "u2"},
                               {"_personal_messages_status", "0"}}),
            0, false);
  env.runUntilIdle();
  app.toasts.clear();
  // The delete is sent as a message, and running the queue afterwards lets both the request and
  // its failure finish before the row is read.
  Global::sendMessage(kTaskMsgDeletePM, Value("m9"));
  env.runUntilIdle();
  const Value row = rows("SELECT _personal_messages_status FROM _personal_messages WHERE _personal_messages_message = 'm9'");
  // ASSERT stops the test here if the row is gone, since the next check reads row[0].
  ASSERT_EQ(row.count(), 1u);
  // The status is a sum and not joined text: 2 for a waiting delete plus 200 for the failure gives
  // 202.
  EXPECT_EQ(row[0]["_personal_messages_status"].stringValue(), "202");
  EXPECT_TRUE(app.toasts.empty());
}

// Each write leaves its outbox job (method, path, body) and its local mark; nothing is sent
// here (the outbox is stopped), so the rows show what would go out.
TEST_F(PMExtensionTest, WritesQueueTheirRequests) {
  // The outbox is stopped before the first write, so jobs stay in the table and can be read there.
  OutboxRunner::sharedInstance()->stop();
  BaseDAO("_personal_messages")
      .save(Value::dictionary({{"_personal_messages_message", "m9"}, {"_personal_messages_message_type", "0"},
                               {"_personal_messages_userId", "20001"}, {"_personal_messages_other", "u2"},
                               {"_personal_messages_status", "0"}}),
            0, false);
  env.runUntilIdle();
  struct Case {
    const char* what;
    int type;
    Value arg;
    const char* method;
    std::string url;
    const char* bodyHas;  // "" for no body
  };
  // Only m9 has a local row. Deleting m8 and m7 must queue a request all the same, so the job does
  // not depend on the message being stored.
  const Case cases[] = {
      {"delete", kTaskMsgDeletePM, Value("m9"), "DELETE", ApiURL::user("/pm/m9"), ""},
      {"delete quietly", kTaskMsgDeletePMQuietly, Value("m8"), "DELETE", ApiURL::user("/pm/m8"), ""},
      {"delete system message", kTaskMsgDeleteRecommandPM, Value("m7"), "DELETE", ApiURL::user("/pm/m7"), ""},
      {"delete conversation", kTaskMsgConversationDeleted, Value("u2"), "DELETE", ApiURL::user("/pm/u2/delete"), ""},
      {"all system messages read", kTaskMsgPutRecommandPMAllRead, Value(), "PUT",
       ApiURL::user("/pm/type?message_type=1"), ""},
      {"share", kTaskMsgSharePostWithFriends,
       Value::dictionary({{"message_id", "55"}, {"type", "2"}, {"ids", Value::array({Value("u2"), Value("u3")})}}),
       "POST", ApiURL::user("/campus/myspace/share/55/others?type=2"), "\"ids\":[\"u2\",\"u3\"]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Global::sendMessage(c.type, c.arg);
    env.runUntilIdle();
    // Jobs of earlier cases are still in the table, so the lookup goes by address. Each case has
    // an address of its own, which makes a count of one exact.
    const Value jobs = DataBaseManager::sharedInstance()->query(
        "SELECT * FROM _job WHERE _job_url = :url", Value::dictionary({{"url", c.url}}), 0, true);
    ASSERT_EQ(jobs.count(), 1u);
    EXPECT_EQ(jobs[0]["_job_command"].stringValue(), c.method);
    const std::string body = jobs[0]["_job_json"].stringValue();
    if (*c.bodyHas) {
      EXPECT_NE(body.find(c.bodyHas), std::string::npos) << body;
    } else {
      // A write without a body may be stored as empty text or as the JSON word null, and both are
      // accepted.
      EXPECT_TRUE(body.empty() || body == "null") << body;
    }
  }
  // The local marks: the message waits for its delete, the conversation shows it is going.
  EXPECT_EQ(rows("SELECT _personal_messages_status FROM _personal_messages WHERE _personal_messages_message = 'm9'")[0]
                ["_personal_messages_status"].stringValue(),
            "2");
  // The mark is kept in the session object under the other party's id. It was set by the "delete
  // conversation" case for u2.
  EXPECT_EQ(CampusSingleton::sharedInstance()->deletingPmConversation()["u2"].intValue(), 2);
  // An empty list of unread rows marks nothing.
  const size_t tasks = rows("SELECT * FROM _task").count();
  Global::sendMessage(kTaskMsgPersonalMessageCount, Value::array());
  env.runUntilIdle();
  // The count is compared with the one taken just before, because the earlier writes may have left
  // tasks of their own.
  EXPECT_EQ(rows("SELECT * FROM _task").count(), tasks);
}

// The synchronous reads answer at once; the others answer with a broadcast of their type.
TEST_F(PMExtensionTest, ReadsAnswerFromTheStore) {
  BaseDAO("_friends").save(Value::dictionary({{"_friends_id", "r2"}, {"_friends_user", "20001"}, {"_friends_friend", "u2"},
                                              {"_friends_fstate", "2"}, {"_friends_ustate", "2"},
                                              {"_friends_fsmsstate", "2"}, {"_friends_usmsstate", "2"}}),
                           0, false);
  env.runUntilIdle();
  struct Case {
    int type;
    Value arg;
    int rows;  // -1: rows of any number
  };
  // The one stored friend, with all four states at "2", is found as a friend and as a close
  // friend, but not as a friend who is not close or as a stranger. The close-friends read is given
  // "x" and still finds it, so that argument does not choose the rows.
  const Case cases[] = {
      {kTaskMsgReadFriends, Value("20001"), 1},     {kTaskMsgReadFriendsNotClose, Value("20001"), 0},
      {kTaskMsgReadCloseFriends, Value("x"), 1},    {kTaskMsgReadStrangers, Value("20001"), 0},
      {kTaskMsgReadStrangeList, Value(), 0},        {kTaskMsgReadSMSRequests, Value(), 0},
      {kTaskMsgReadTmpPMList, Value(), 0},          {kTaskMsgReadUnreadPM, Value(), 0},
      {kTaskMsgReadUnreadPMOfOther, Value("u2"), 0}, {kTaskMsgReadPersonalMessageUnread, Value(), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const Value answer = Global::sendMessageSync(c.type, c.arg);
    // A read that finds nothing must still answer with an array and not with nil, so callers can
    // count it at once.
    ASSERT_TRUE(answer.isArray());
    if (c.rows >= 0) {
      EXPECT_EQ(static_cast<int>(answer.count()), c.rows);
    }
  }
  // These reads return nothing to the sender. The answer arrives as a broadcast of the same type,
  // which the watcher must have seen exactly once.
  for (int type : {kTaskMsgReadRecommandPM, kTaskMsgReadRecommandPMUnread, kTaskMsgReadRecommandPMUnreadCount}) {
    SCOPED_TRACE(type);
    Global::sendMessage(type, Value());
    env.runUntilIdle();
    EXPECT_EQ(watch->count(type, 0), 1);
  }
  Global::sendMessage(kTaskMsgReadPMList, Value("20001"));
  env.runUntilIdle();
  EXPECT_EQ(watch->count(kTaskMsgReadPMList, 0), 1);
}

}  // namespace
}  // namespace pm_extension_test
