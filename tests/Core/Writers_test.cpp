// The table put/update writes and the plain outbox requests, end to end over loopback HTTPS
// against the in-process demo server: what is sent, what the local tables hold before and
// after the server's answer, and what never reaches the database file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/MessageHandle/ResourceHandle/PraiseNewsHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/ReBindHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RecommandHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/RegisterHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/ShareNewsHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SupportHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateChannelHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateLocationHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinUtilities/LocationHelper.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "tests/support/SecretScan.h"
#include "tests/Core/OutboxTestSupport.h"

namespace writers_test {
namespace {

using base::Value;
using outboxtest::DemoReply;
using outboxtest::DemoServer;
using outboxtest::RecordedRequest;

// Fixture shared by all tests below: it adds the student's record, URL builders and two views of
// the database to what OutboxTest supplies (server_, env_, watch_, account_). Most tests here
// follow one path: register a route, start the app, call a handler, wait for its result code in
// watch_, then compare the recorded request and the local tables.
class WritersTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base's SetUp ends this one here, before account_ is read. The name
    // and avatar set next turn up again in the rebind request's body.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    student_ = Value::dictionary({{"user_id", account_.userId}, {"name", "Ann"}, {"avatar", "a.jpg"}});
  }

  std::string api(const std::string& path) const { return server_->apiBase() + path; }
  // The format must hold exactly one %@, which takes the user id. Any other variable part, such as
  // a friend's id, is joined into the text by the caller first, as in "/%@/friend/f1/alias".
  std::string user(const char* format) const { return api(base::format(format, account_.userId)); }

  // An empty condition dictionary matches every row, so this counts the whole table.
  std::size_t taskCount() { return rows("_task", Value::dictionary()).count(); }

  // Every byte the database keeps on disk, journal files included.
  std::string databaseBytes() {
    // Pending work runs first, so that a row still on its way to the database is part of the bytes
    // searched.
    env_.runUntilIdle();
    return secretscan::databaseBytes(DataBaseManager::sharedInstance()->databasePath());
  }
};

// A write reports under two message types: its own result under this one, and the refresh for the
// changed table under the next. The refused put shows up only as a failure of the first.
constexpr int kAliasType = 700573;
constexpr int kFriendsRefresh = 700308;

TEST_F(WritersTest, APutChangesTheLocalRowOnlyAfterTheServerAcceptedIt) {
  // f1 is accepted, f2 refused.
  route("PUT", "/{uid}/friend/{fid}/alias", [](const RecordedRequest&, const DemoServer::Params& p) {
    // The status in the body decides the outcome, not the transport: "0" is acceptance, and the
    // "5" for f2 has to count as a refusal although a reply did arrive.
    return DemoReply::json(p.at("fid") == "f1" ? R"({"status":"0"})" : R"({"status":"5"})");
  });
  // The outbox is held back so that the state between queueing and answering can be observed; with
  // it running, the replies could arrive before the checks on the old alias.
  startApp(/*startOutbox=*/false);
  for (const char* id : {"f1", "f2"}) {
    store("_friends", Value::dictionary({{"_friends_id", id}, {"_friends_user", account_.userId},
                                         {"_friends_friend", "9"}, {"_friends_alias", "Old"}}));
    auto put = base::make<PutResourceHandler>();
    // The arguments are the table, the row's condition, the change to apply on success, the
    // refresh type and the URL. The change uses the local column name, while the body passed below
    // uses the server's key, "alias".
    put->initWithTableName("_friends", Value::dictionary({{"_friends_id", id}}),
                           Value::dictionary({{"_friends_alias", "Bob"}}), kFriendsRefresh,
                           user(("/%@/friend/" + std::string(id) + "/alias").c_str()));
    put->handleCommonResource(Value::dictionary({{"alias", "Bob"}}), kAliasType);
  }
  env_.runUntilIdle();
  EXPECT_EQ(taskCount(), 2u);
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_alias", "Old"}})).count(), 2u)
      << "nothing changes before the server answers";

  startOutboxNow();
  // Both outcomes are awaited, f1's refresh and f2's failure, because the two replies may come in
  // either order.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kFriendsRefresh, 0) >= 1 && watch_->countFailed(kAliasType) >= 1; }));
  env_.runUntilIdle();
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "f1"}}))[0]["_friends_alias"].stringValue(), "Bob");
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "f2"}}))[0]["_friends_alias"].stringValue(), "Old");
  auto sent = requestsTo(base::format("/%@/friend/f1/alias", account_.userId));
  // Exactly one request: an accepted put must not be sent a second time.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  EXPECT_EQ(base::Json::parse(sent[0].body), Value::dictionary({{"alias", "Bob"}}));
}

TEST_F(WritersTest, AnUpdateSavesARowWithoutWhereAndUpdatesByPrimaryKeyWithOne) {
  routeJson("POST", "/{uid}/relation/{rid}", R"({"status":"0"})");
  startApp();
  store("_relation", Value::dictionary({{"_relation_id", "r2"}, {"_relation_name", "Old"}}));
  struct Case {
    const char* id;
    Value where;
  };
  // An empty condition means a new row: r1 is not in the table and gets inserted. The bare value
  // "r2" is taken as the primary key of the row stored above, which is updated in place.
  const Case cases[] = {{"r1", Value()}, {"r2", Value("r2")}};
  for (const auto& c : cases) {
    auto update = base::make<UpdateResourceHandler>();
    update->initWithTableName("_relation", c.where,
                              Value::dictionary({{"_relation_id", c.id}, {"_relation_name", "New"}}), 700010,
                              user(("/%@/relation/" + std::string(c.id)).c_str()));
    update->handleCommonResource(Value::dictionary({{"name", "New"}}), 700010);
  }
  // The refresh type given to the handler equals its result type, so watch_ cannot tell them apart
  // and each of the two updates adds two to the same count.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(700010, 0) >= 4; }));  // 2 results, 2 refreshes
  env_.runUntilIdle();
  // Only r2 existed beforehand, so a count of two needs both the insert of r1 and the change of
  // r2's name.
  EXPECT_EQ(rows("_relation", Value::dictionary({{"_relation_name", "New"}})).count(), 2u);
}

TEST_F(WritersTest, AChannelEditSendsTheCoverAsAFileAndStoresTheServersCoverURL) {
  route("PUT", "/{uid}/movie/channel/{cid}", [](const RecordedRequest&, const DemoServer::Params&) {
    // The cover in the reply differs from both the stored URL and the local path, so the final row
    // shows which of the three was kept.
    return DemoReply::json(R"({"status":"0","channel":{"id":"c1","cover":"http://files.example/c1.jpg"}})");
  });
  startApp();
  store("_channel", Value::dictionary({{"_channel_id", "c1"}, {"_channel_channel_name", "Old"},
                                       {"_channel_cover", "http://files.example/old.jpg"}}));
  const std::string cover = env_.appRoot() + "/local-cover.jpg";
  ASSERT_TRUE(base::FileUtil::writeFile(cover, "cover-bytes"));
  auto channel = base::make<DMChannel>();
  channel->channel_id = "c1";
  channel->channel_name = "New name";
  channel->cover = cover;

  // As the core makes it for the edit message.
  auto handler = base::make<UpdateChannelHandler>();
  // The URL is left empty here, yet the request arrives at the channel's own address: this handler
  // builds it from the channel it is given.
  handler->initWithTableName("_channel", Value::dictionary({{"_channel_id", "c1"}}),
                             DMChannel::updateChangeDic(*channel), 700427, "");
  handler->handleCommonResource(Value(channel), 700426);
  // The refresh is awaited rather than the edit's own result, since the checks on the row need the
  // local change to have been made.
  ASSERT_TRUE(waitUntil([&] { return watch_->count(700427, 0) >= 1; }));
  env_.runUntilIdle();

  auto sent = requestsTo(base::format("/%@/movie/channel/c1", account_.userId));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "PUT");
  ASSERT_NE(sent[0].part("cover"), nullptr);
  EXPECT_EQ(sent[0].part("cover")->content, "cover-bytes");
  ASSERT_NE(sent[0].part("json"), nullptr);
  // The body carries the id and the new name only; the cover travels as a separate part.
  EXPECT_EQ(base::Json::parse(sent[0].part("json")->content),
            Value::dictionary({{"id", "c1"}, {"channel_name", "New name"}}))
      << "no local path in the request dictionary";

  Value row = rows("_channel", Value::dictionary({{"_channel_id", "c1"}}))[0];
  EXPECT_EQ(row["_channel_channel_name"].stringValue(), "New name");
  EXPECT_EQ(row["_channel_cover"].stringValue(), "http://files.example/c1.jpg");
  // Only the job's file path names the local picture: not its body, the stored change or the row.
  Value job = rows("_job", Value::dictionary())[0];
  // The path has to stay in the job, as the upload reads the picture from it.
  EXPECT_EQ(job["_job_file_path"].stringValue(), cover);
  for (const Value& text : {job["_job_json"], rows("_task", Value::dictionary())[0]["_task_argument"],
                            Value(base::Json::write(row))}) {
    EXPECT_EQ(text.stringValue().find("local-cover.jpg"), std::string::npos) << text.stringValue();
  }
}

TEST_F(WritersTest, RegistrationAndRebindSendThePasswordButNeverStoreIt) {
  routeJson("POST", "/register", R"({"status":"0"})");
  routeJson("POST", "/{uid}/campus/auth/rebind", R"({"status":"0"})");
  startApp();

  auto reg = base::make<RegisterHandler>();
  reg->initWithType(RegisterHandler::kNewUser);
  reg->handleCommonResource(Value::dictionary({{"mobile", "13311112222"}, {"password", "Reg-Secret-1"}}), 700026);
  auto rebind = base::make<ReBindHandler>();
  // The array is read by position: mobile number, new password, then verification code. The body
  // checked below shows each under its key, joined by the id, name and avatar of the signed-in
  // student.
  rebind->handleCommonResource(Value::array({"13322223333", "Rebind-Secret-2", "8642"}), 700017);

  ASSERT_TRUE(waitUntil([&] { return watch_->count(700026, 0) >= 1 && watch_->count(700017, 0) >= 1; }));
  auto registered = requestsTo("/register");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(base::Json::parse(registered[0].body),
            Value::dictionary({{"mobile", "13311112222"}, {"password", "Reg-Secret-1"}}));
  auto rebound = requestsTo(base::format("/%@/campus/auth/rebind", account_.userId));
  ASSERT_EQ(rebound.size(), 1u);
  EXPECT_EQ(base::Json::parse(rebound[0].body),
            Value::dictionary({{"id", account_.userId}, {"name", "Ann"}, {"avatar", "a.jpg"}, {"code", "8642"},
                               {"mobile", "13322223333"}, {"password", "Rebind-Secret-2"}}));

  const std::string bytes = databaseBytes();
  // An empty read would let the searches below pass without having looked at anything.
  EXPECT_FALSE(bytes.empty());
  // Raw bytes are searched instead of rows, so a password would be found in whichever table or
  // journal it had landed.
  for (const char* secret : {"Reg-Secret-1", "Rebind-Secret-2"}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
  }
}

TEST_F(WritersTest, AWriteWithoutURLIsRefusedBeforeAnyRowIsStored) {
  startApp();
  struct Case {
    const char* name;
    int type;
    std::function<void()> write;
  };
  // Each case uses a message type of its own, so one case's refusal cannot be counted for another.
  const Case cases[] = {
      {"registration of an unknown kind", 700026,
       [] {
         auto h = base::make<RegisterHandler>();
         // Kind 0 has no registration URL, unlike kNewUser in the test above.
         h->initWithType(0);
         h->handleCommonResource(Value::dictionary({{"password", "x"}}), 700026);
       }},
      {"share to a URL that is no text", 700344,
       [] {
         auto h = base::make<ShareNewsHandler>();
         h->initWithRequestURL(Value(12));
         h->handleCommonResource(Value::dictionary({{"k", 1}}), 700344);
       }},
      {"praise without URL", 700339,
       [] {
         auto h = base::make<PraiseNewsHandler>();
         h->initWithRequestURL(Value(""));
         h->handleCommonResource(Value(), 700339);
       }},
      {"put without URL", kAliasType,
       [] {
         auto h = base::make<PutResourceHandler>();
         h->initWithTableName("_friends", Value::dictionary({{"_friends_id", "f"}}),
                              Value::dictionary({{"_friends_alias", "A"}}), kFriendsRefresh, "");
         h->handleCommonResource(Value::dictionary(), kAliasType);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    // A refusal is reported as code -2, and exactly once, so the caller still gets an answer
    // though nothing was queued.
    ASSERT_TRUE(waitUntil([&] { return watch_->count(c.type, -2) == 1; }));
  }
  env_.runUntilIdle();
  // The outbox is running here, but finished tasks keep their rows, as the channel edit test
  // relies on, so zero means that none was ever written.
  EXPECT_EQ(taskCount(), 0u);
  EXPECT_EQ(rows("_job", Value::dictionary()).count(), 0u);
}

TEST_F(WritersTest, FeedbackGoesAsMultipartAndAPraiseReplyGivesItsId) {
  routeJson("POST", "/{uid}/support", R"({"status":"0"})");
  startApp();
  base::make<SupportHandler>()->handleCommonResource(Value::dictionary({{"content", "great app"}}), 700535);
  ASSERT_TRUE(waitUntil([&] { return watch_->count(700535, 0) >= 1; }));
  auto sent = requestsTo(base::format("/%@/support", account_.userId));
  ASSERT_EQ(sent.size(), 1u);
  // Feedback has no file, yet its dictionary still goes in a part named "json" rather than as the
  // plain body.
  ASSERT_NE(sent[0].part("json"), nullptr);
  EXPECT_EQ(base::Json::parse(sent[0].part("json")->content), Value::dictionary({{"content", "great app"}}));

  struct Case {
    const char* reply;
    Value expected;
  };
  // The praise id is the last path segment of the returned URL without its query:
  // ".../space/123?version=1" gives "123". The credit count is passed on as "response" only when
  // the reply has one, as the 5 in the second case.
  const Case cases[] = {
      {R"({"VxUploadModule_url":"https://h/1/campus/myspace/praise/space/123?version=1"})",
       Value::dictionary({{"praiseId", "123"}})},
      {R"({"VxUploadModule_url":"https://h/1/campus/myspace/praise/space/77?version=1","creditCount":{"count":5}})",
       Value::dictionary({{"praiseId", "77"}, {"response", 5}})},
  };
  for (const auto& c : cases) {
    // The count keeps growing over the cases, so each one waits for one more than it found, and
    // seen.back() is then that case's message.
    const int before = watch_->count(700175, 0);
    RecommandHandler::parseResponse(base::Json::parse(c.reply), 700175);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(700175, 0) == before + 1; }));
    EXPECT_EQ(watch_->seen.back().arg, c.expected);
  }
}

TEST_F(WritersTest, AProofOfStudiesAndALocationReachTheServer) {
  routeReply("PUT", "/{uid}/campus/student/verify");
  routeReply("POST", "/{uid}/trac/person");
  reply_ = R"({"status":"0"})";
  startApp();
  const std::string front = writeFile("front.jpg", "FRONT");
  const std::string back = writeFile("back.jpg", "BACK");
  // The order matters: front picture, back picture, then the form. They arrive as the parts
  // "file", "file1" and "json".
  Global::sendMessage(700101, Value::array({Value(front), Value(back),
                                            Value::dictionary({{"name", "Ann"}, {"sno", "2014"}})}));
  base::make<UpdateLocationHandler>()->handleCommonResource(
      Value::dictionary({{"lat", "31.2"}, {"lng", "121.4"}}), 700612);
  // The two writes are independent and may arrive in either order, so both are awaited before
  // either is checked.
  ASSERT_TRUE(waitUntil([&] { return posted_.size() >= 2; }));

  struct Case {
    const char* path;
    // The checks are functions without a result, so a failed ASSERT inside one leaves only that
    // function and the loop goes on to the next path.
    std::function<void(const RecordedRequest&)> check;
  };
  const Case cases[] = {
      {"/campus/student/verify",
       [](const RecordedRequest& r) {
         ASSERT_TRUE(r.part("file") && r.part("file1") && r.part("json"));
         EXPECT_EQ(r.part("file")->content, "FRONT");
         EXPECT_EQ(r.part("file1")->content, "BACK");
         EXPECT_EQ(base::Json::parse(r.part("json")->content)["sno"].stringValue(), "2014");
       }},
      {"/trac/person",
       [](const RecordedRequest& r) {
         EXPECT_EQ(base::Json::parse(r.body), Value::dictionary({{"lat", "31.2"}, {"lng", "121.4"}}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto sent = requestsTo(userPath(c.path));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].user, account_.userId);
    c.check(sent[0]);
  }

  // A form without both pictures is refused before anything is stored.
  const std::size_t before = taskCount();
  // Here the dictionary stands where the back picture should be. The count is compared with the
  // one before, not with zero, since the two accepted writes have left their tasks behind.
  Global::sendMessage(700101, Value::array({Value(front), Value::dictionary()}));
  env_.runUntilIdle();
  EXPECT_EQ(taskCount(), before);
}

}  // namespace
}  // namespace writers_test

namespace writers_test {
namespace {

// The location update goes through the dispatcher: whatever the argument, the body is the
// position the location service keeps, latitude as "x" and longitude as "y", in the "%f" form.
TEST_F(WritersTest, TheKeptPositionIsUploadedWhateverTheArgument) {
  routeReply("POST", "/{uid}/trac/person");
  reply_ = R"({"status":"0"})";
  startApp();
  auto helper = LocationHelper::sharedInstance();
  helper->setCurrentLatitude(31.2);
  helper->setCurrentLongitude(121.4);
  // The message carries 1 and 2 as a decoy; finding either in the body would mean that the
  // argument was used. The test above calls the handler directly instead, and there the dictionary
  // is sent as given.
  Global::sendMessage(kTaskMsgUploadLocation, Value::dictionary({{"x", "1"}, {"y", "2"}}));
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(userPath("/trac/person")).empty(); }));
  const auto sent = requestsTo(userPath("/trac/person"));
  ASSERT_EQ(sent.size(), 1u);
  // "%f" writes six decimals, so 31.2 becomes "31.200000", and the values are sent as text, not as
  // numbers.
  EXPECT_EQ(base::Json::parse(sent[0].body), Value::dictionary({{"x", "31.200000"}, {"y", "121.400000"}}));
  // The helper is shared by the whole process; releasing it keeps this position from reaching
  // later tests.
  LocationHelper::releaseInstance();
}

}  // namespace
}  // namespace writers_test
