// The core's write handlers against the demo server over loopback: each task type's request
// (method, path, query, body, file), the local rows written before and after the server's
// answer, and the arguments a route refuses.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/AddressBook.h"
#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/InviteRecoredDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/MessageHandle/ResourceHandle/InviteRecordHandler.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "tests/Core/OutboxTestSupport.h"

namespace core_writes_test {
namespace {

using base::Value;

// Each test posts task messages through Global::sendMessage and then checks one or both ends of
// the path: the request the demo server recorded, and the rows left in the local tables. The
// fixture starts the app with the outbox runner stopped, so queued _task and _job rows can be read
// at rest until a test calls startOutboxNow(). sendAndCapture() is the way to the server: it posts
// the task, starts the runner and waits for a request at the expected path. Tests that need only
// local rows drain the environment or wait for a stored broadcast instead. The schema test at the
// end uses no fixture and opens its own database.
class CoreWritesTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base SetUp() returns only from that function. The wrapper makes
    // this one return as well, so the app is not started on a half-made fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }

  // Sends the task, lets the outbox run, and answers the request the demo server saw at `path`.
  demo::RecordedRequest sendAndCapture(int type, const Value& arg, const std::string& path) {
    // The first call in a test posts while the runner is stopped, so the write is queued first and
    // goes out on startOutboxNow(). Later calls in the same test post with the runner already
    // started.
    Global::sendMessage(type, arg);
    startOutboxNow();
    // EXPECT, not ASSERT, because ASSERT macros need a function that returns void. The wait ends
    // at the first request seen at this path, so a path must not have been used earlier in the
    // same test, or an older request would end the wait at once.
    EXPECT_TRUE(waitUntil([&] { return !requestsTo(path).empty(); })) << path;
    const auto seen = requestsTo(path);
    // After a wait that ran out there is nothing to take, and back() on an empty vector is
    // undefined. The default record lets the caller's own comparisons fail instead.
    return seen.empty() ? demo::RecordedRequest() : seen.back();
  }

  // Only the id varies; the other values are tied to the tests below. Group "g7" shows up in the
  // join path /campus/activity/g7/a1, type "3" with school "S" matches the seeded _activity_type
  // row, and the logo is a real file so that its bytes can be looked for in the request.
  std::shared_ptr<DMActivity> activity(const char* id) {
    auto a = std::make_shared<DMActivity>();
    a->activityId = Value(id);
    a->groupId = Value("g7");
    a->schoolGroupId = Value("S");
    a->type = Value("3");
    a->name = Value("Run");
    a->pageLogo = Value(writeFile("page.jpg", "jpeg-bytes"));
    return a;
  }
};

// All the cases run one after another in the same app, so rows and requests of earlier cases are
// still around for later ones and for the checks after the loop. That is why each case has a path
// of its own.
TEST_F(CoreWritesTest, EachWriteSendsItsRequest) {
  struct Case {
    const char* name;
    int type;
    Value arg;
    const char* method;
    std::string path;
    const char* from;     // the "from" query value, or null
    const char* bodyHas;  // "" for no body
  };
  // The cover is a path to a local file. The request must carry the file's bytes in a form part
  // and leave the path out of the JSON part.
  auto channel = std::make_shared<DMChannel>();
  channel->channel_name = "My channel";
  channel->cover = writeFile("cover.jpg", "cover-bytes");
  // Several arguments sit on an edge: an empty join message must still be sent as "message":"", an
  // empty player list as "ids":[], and recommType 3 must travel as from=3 in the query with no
  // body at all.
  const Case cases[] = {
      {"password reset", kTaskMsgResetPasswordByMobile,
       Value::dictionary({{"mobile", "13900000009"}, {"password", "s3cret"}}), "POST",
       "/user/resetpwd/mobile", nullptr, "s3cret"},
      {"invitation", kTaskMsgNewInviteRecord, Value("13900000123"), "POST", userPath("/invite/record"),
       nullptr, "13900000123"},
      {"friend request", kTaskMsgAddRecommendedFriend,
       Value::dictionary({{"friendId", "u5"}, {"recommType", 3}, {"arg", Value()}}), "POST",
       userPath("/friend/campus/u5"), "3", ""},
      {"campus search", kTaskMsgCampusFriendSearchPost,
       Value::dictionary({{"friend_id", "u6"}, {"note", "hi"}}), "POST", userPath("/friend/campus/search/u6"),
       nullptr, "\"note\""},
      {"join request", kTaskMsgRequestEnterGroup, Value::array({Value("g2"), Value("")}), "POST",
       userPath("/enterprise/1/group/g2/request"), nullptr, "\"message\":\"\""},
      {"players", kTaskMsgAddActivityPlayers,
       Value::dictionary({{"activityID", "a9"}, {"playersList", Value::array()}}), "POST",
       userPath("/campus/activity/a9/player"), nullptr, "\"ids\":[]"},
      {"new channel", kTaskMsgCreateChannel, Value(channel), "POST", userPath("/movie/channel"), nullptr, ""},
  };
  for (const Case& c : cases) {
    // The same checks run for every row of the table, so the case name is attached to each failure
    // message.
    SCOPED_TRACE(c.name);
    const demo::RecordedRequest r = sendAndCapture(c.type, c.arg, c.path);
    EXPECT_EQ(r.method, c.method);
    // A null leaves the query unchecked; it does not claim that "from" is absent.
    if (c.from) {
      EXPECT_EQ(r.queryValue("from"), c.from);
    }
    // The first character is '\0' for "". A case with text must have it in the body; a case with
    // "" must have an empty body, as the friend request does. The new channel also has "" but
    // arrives with form parts, so neither branch applies and its parts are checked after the loop.
    if (*c.bodyHas) {
      EXPECT_NE(r.body.find(c.bodyHas), std::string::npos) << r.body;
    } else if (r.parts.empty()) {
      EXPECT_TRUE(r.body.empty()) << r.body;
    }
  }
  // The channel went as a form: its fields and the cover's bytes.
  const demo::RecordedRequest form = requestsTo(userPath("/movie/channel")).back();
  // Fatal, because the next line dereferences the part.
  ASSERT_NE(form.part("cover"), nullptr);
  EXPECT_EQ(form.part("cover")->content, "cover-bytes");
  ASSERT_NE(form.part("json"), nullptr);
  EXPECT_NE(form.part("json")->content.find("My channel"), std::string::npos);
  EXPECT_EQ(form.part("json")->content.find("cover.jpg"), std::string::npos) << "the picture's path stays here";
  // No password was ever stored in the outbox.
  EXPECT_EQ(rows("SELECT * FROM _job WHERE _job_json LIKE '%s3cret%'").count(), 0u);
}

TEST_F(CoreWritesTest, PasswordChangesNeedExactlyAURLAndFields) {
  // Two refused shapes: an array of three elements and a bare string. Only an array of a URL and a
  // dictionary is taken, as in the third message below.
  Global::sendMessage(kTaskMsgChangePasswordAtURL, Value::array({Value("https://x/1"), Value::dictionary(), Value(3)}));
  Global::sendMessage(kTaskMsgChangePasswordAtURL, Value("https://x/1"));
  // Pending work has to finish before the count, otherwise zero rows could just mean that nothing
  // had run yet.
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _task").count(), 0u);
  Global::sendMessage(kTaskMsgChangePasswordAtURL,
                      Value::array({Value(server_->apiBase() + userPath("")), Value::dictionary({{"password", "n3w"}})}));
  env_.runUntilIdle();
  // The runner is never started in this test, so the job is still in the table to be read.
  // Selecting without a filter also shows that the two refused messages left no job behind.
  const Value jobs = rows("SELECT * FROM _job");
  ASSERT_EQ(jobs.count(), 1u);
  EXPECT_EQ(jobs[0]["_job_command"].stringValue(), "PUT");
  // The new password must not stand in the stored JSON, although the job that will send it is
  // already queued.
  EXPECT_EQ(jobs[0]["_job_json"].stringValue().find("n3w"), std::string::npos);
}

TEST_F(CoreWritesTest, JoiningWritesTheActivityAndSendsItWithThePagePicture) {
  const demo::RecordedRequest r = sendAndCapture(
      kTaskMsgJoinActivity, Value::dictionary({{"dmActivity", Value(activity("a1"))}}), userPath("/campus/activity/g7/a1"));
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, userPath("/campus/activity/g7/a1"));
  // Body and part contents are joined, so the two searches hold whether the text travels as a
  // plain body or as a form part.
  std::string sent = r.body;
  for (const auto& part : r.parts) sent += part.content;
  EXPECT_NE(sent.find("Run"), std::string::npos) << "the activity's text";
  EXPECT_NE(sent.find("jpeg-bytes"), std::string::npos) << "the page picture";
  // There is no wait here: the broadcast must already have come by the time the server has seen
  // the request, and exactly once.
  EXPECT_EQ(watch_->count(kTaskMsgActivityStored), 1);
  EXPECT_EQ(rows("SELECT * FROM _activity WHERE _activity_id = 'a1'").count(), 1u);

  // Quitting: a DELETE without a body, the page picture still named as the job's file.
  Global::sendMessage(kTaskMsgQuitActivity, Value::dictionary({{"dmActivity", Value(activity("a1"))}}));
  // Quitting is checked on the stored _job row, not at the server, so the queue only has to be
  // drained.
  env_.runUntilIdle();
  const Value quit = rows("SELECT * FROM _job WHERE _job_command = 'DELETE'");
  ASSERT_EQ(quit.count(), 1u);
  EXPECT_TRUE(quit[0]["_job_json"].stringValue().empty());
  EXPECT_NE(quit[0]["_job_file_path"].stringValue().find("page.jpg"), std::string::npos);
}

TEST_F(CoreWritesTest, ACreatedActivityTakesTheServersCopyAndCountsInItsKind) {
  // The reply gives the activity another id, "srv1" in place of "local1", so the test can tell the
  // server's copy from the local one. The route must be set before the task is sent.
  routeJson("POST", "/{uid}/campus/activity",
            R"({"status":"0","info":{"id":"srv1","type":"3","school_group_id":"S","name":"Run"}})");
  // The row's type "3" and school "S" are those of activity(), so this is the kind that must be
  // counted: 2 before, 3 after.
  store("_activity_type", Value::dictionary({{"_activity_type_id", "3"},
                                             {"_activity_type_school_group_id", "S"},
                                             {"_activity_type_count", 2}}));
  auto created = activity("local1");
  created->status = Value("1");
  const demo::RecordedRequest r =
      sendAndCapture(kTaskMsgCreateActivity, Value::dictionary({{"dmActivity", Value(created)}, {"credit", "50000"}}),
                     userPath("/campus/activity"));
  // The credit stands beside the activity in the argument and goes out in the query.
  EXPECT_EQ(r.queryValue("credit"), "50000");
  // A recorded request does not mean that its answer has been handled. The rows below are read
  // only after this broadcast, which follows the answer.
  ASSERT_TRUE(waitFor(kTaskMsgSaveActivitySummary));
  const Value stored = rows("SELECT * FROM _activity");
  // One row in all: the local row must not remain next to the server's copy. Its status ends as
  // "204", which is neither the "1" set above nor a value in the reply.
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_activity_id"].stringValue(), "srv1");
  EXPECT_EQ(stored[0]["_activity_status"].stringValue(), "204");
  EXPECT_EQ(rows("SELECT * FROM _activity_type")[0]["_activity_type_count"].intValue(), 3);
}

TEST_F(CoreWritesTest, InvitationsKeepTheContactsNameAndTheServersListReplacesTheUsersRows) {
  // The device's address book: one person with this number (written as a book keeps it), one
  // without a name.
  base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{
      {"Aunt", {"139-0000-0777"}}, {"", {"13900000888"}}});
  // A row of another account, which must outlive everything this user does below. It has no id, so
  // the query for id '0' passes over it.
  store("_invite_record", Value::dictionary({{"_invite_record_mobile", "13800000000"},
                                             {"_invite_record_current_userId", "someone-else"}}));
  Global::sendMessage(kTaskMsgNewInviteRecord, Value("13900000777"));
  Global::sendMessage(kTaskMsgNewInviteRecord, Value("13900000888"));
  ASSERT_TRUE(waitFor(kTaskMsgInviteRecordsStored, 2));
  // Sorting by number puts 13900000777 first and 13900000888 second. The first finds its contact
  // despite the dashes in the book; the second has a contact without a name and stays nameless.
  const Value mine = rows("SELECT * FROM _invite_record WHERE _invite_record_id = '0' ORDER BY _invite_record_mobile");
  ASSERT_EQ(mine.count(), 2u);
  EXPECT_EQ(mine[0]["_invite_record_name"].stringValue(), "Aunt");
  EXPECT_EQ(mine[1]["_invite_record_name"].stringValue(), "");

  // An empty list changes nothing.
  Global::sendMessage(kTaskMsgSaveInviteRecords, Value::array());
  // Traced through: 777 is in the list and stays, 999 and 111 are new, and 888 is missing from the
  // list and goes. That makes three rows of this user, plus the other account's one.
  Global::sendMessage(kTaskMsgSaveInviteRecords,
                      Value::array({Value::dictionary({{"mobile", "13900000777"}, {"id", "0"}, {"name", "x"}}),
                                    Value::dictionary({{"mobile", "13900000999"}, {"id", "u3"}, {"name", "Bo"}}),
                                    Value::dictionary({{"mobile", "13900000111"}, {"id", "u4"}, {"name", "Cy"}})}));
  ASSERT_TRUE(waitFor(kTaskMsgInviteRecordsStored, 3));
  env_.runUntilIdle();
  const Value all = rows("SELECT * FROM _invite_record ORDER BY _invite_record_mobile");
  ASSERT_EQ(all.count(), 4u) << "three of the user's, one of another user";
  // 13800000000 sorts before every number starting with 139, so the other account's row is the
  // first.
  EXPECT_EQ(all[0]["_invite_record_current_userId"].stringValue(), "someone-else");
  const Value aunt = rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000777'");
  // The list named this number "x", yet the contact's name stays. 13900000999 is not in the
  // address book and takes the list's name, "Bo".
  EXPECT_EQ(aunt[0]["_invite_record_name"].stringValue(), "Aunt");
  EXPECT_EQ(aunt[0]["_invite_record_current_userId"].stringValue(), account_.userId);
  EXPECT_EQ(rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000999'")[0]["_invite_record_name"]
                .stringValue(),
            "Bo");
  EXPECT_EQ(rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000888'").count(), 0u);
  // The people are set through a static call, so they are taken back for tests that run later in
  // the same process.
  base::AddressBook::setPeopleForTesting(std::nullopt);
}

TEST_F(CoreWritesTest, ASentInvitationNeverReplacesTheAccountsRecordOfThatNumber) {
  base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"Aunt", {"13900000777"}},
                                                                              {"Uncle", {"13900000666"}}});
  const std::string me = account_.userId;
  // The same number under another account, a joined record of mine, one of mine without a name.
  store("_invite_record", Value::dictionary({{"_invite_record_mobile", "13900000777"},
                                             {"_invite_record_current_userId", "someone-else"},
                                             {"_invite_record_id", "0"}}));
  // The name and money differ from what a fresh invitation would write; the contact for this
  // number is "Aunt". Any overwrite would therefore show.
  store("_invite_record", Value::dictionary({{"_invite_record_mobile", "13900000777"},
                                             {"_invite_record_current_userId", Value(me)},
                                             {"_invite_record_id", "u9"},
                                             {"_invite_record_name", "王五"},
                                             {"_invite_record_money", "1234"}}));
  store("_invite_record", Value::dictionary({{"_invite_record_mobile", "13900000666"},
                                             {"_invite_record_current_userId", Value(me)},
                                             {"_invite_record_id", "0"}}));
  Global::sendMessage(kTaskMsgNewInviteRecord, Value("13900000777"));
  Global::sendMessage(kTaskMsgNewInviteRecord, Value("13900000666"));
  ASSERT_TRUE(waitFor(kTaskMsgInviteRecordsStored, 2));
  // The account has to be part of the condition, since the number is now held by two accounts.
  const Value joined = rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000777' AND "
                            "_invite_record_current_userId = '" + me + "'");
  ASSERT_EQ(joined.count(), 1u);
  EXPECT_EQ(joined[0]["_invite_record_id"].stringValue(), "u9") << "a joined record stays joined";
  EXPECT_EQ(joined[0]["_invite_record_name"].stringValue(), "王五");
  EXPECT_EQ(joined[0]["_invite_record_money"].stringValue(), "1234");
  EXPECT_EQ(rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000777'").count(), 2u)
      << "the other account keeps its own record of the number";
  EXPECT_EQ(rows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000666'")[0]["_invite_record_name"]
                .stringValue(),
            "Uncle")
      << "a record without a name takes the contact's";
  base::AddressBook::setPeopleForTesting(std::nullopt);
}

TEST(InviteRecordSchemaTest, AnOldInvitationTableTakesTheOwnerIntoItsKeyAndKeepsItsRows) {
  base::test::TaskEnvironment env;
  TFDatabase db;
  ASSERT_TRUE(db.open(base::AppFolders::tmp() + "/old-invites.db"));
  // In this old layout the number alone is the key, so only one account could hold a record of it.
  ASSERT_TRUE(db.executeUpdate(
      "CREATE TABLE _invite_record(_invite_record_mobile TEXT PRIMARY KEY, _invite_record_count TEXT, "
      "_invite_record_money TEXT, _invite_record_receive TEXT, _invite_record_avatar TEXT, _invite_record_id TEXT, "
      "_invite_record_name TEXT, _invite_record_status TEXT, _invite_record_current_userId TEXT, _extend1 TEXT, "
      "_extend2 TEXT, _extend3 TEXT)"));
  ASSERT_TRUE(db.executeUpdate(
      "INSERT INTO _invite_record(_invite_record_mobile, _invite_record_id, _invite_record_name, "
      "_invite_record_current_userId) VALUES ('13900000777', 'u9', '王五', 'u1'), ('13900000666', '0', '', 'u2')"));
  // The first pass converts the old table; the second meets the converted one and must leave the
  // rows alone. Sorted by number, 13900000666 of u2 is row 0 and 13900000777 of u1 is row 1.
  for (int launch = 0; launch < 2; ++launch) {
    ASSERT_TRUE(InviteRecoredDAO::createTable(db)) << "launch " << launch;
    const Value kept = db.queryRows("SELECT * FROM _invite_record ORDER BY _invite_record_mobile");
    ASSERT_EQ(kept.count(), 2u);
    EXPECT_EQ(kept[1]["_invite_record_name"].stringValue(), "王五");
    EXPECT_EQ(kept[0]["_invite_record_current_userId"].stringValue(), "u2");
  }
  // u1 already holds this number, so under the old key the insert would fail. It succeeds only if
  // the owner has become part of the key.
  ASSERT_TRUE(db.executeUpdate(
      "INSERT INTO _invite_record(_invite_record_mobile, _invite_record_current_userId) VALUES ('13900000777', 'u2')"));
  EXPECT_EQ(db.queryRows("SELECT * FROM _invite_record WHERE _invite_record_mobile = '13900000777'").count(), 2u);
}

}  // namespace
}  // namespace core_writes_test
