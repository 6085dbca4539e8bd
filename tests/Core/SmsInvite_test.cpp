// Close-friend invitations by SMS, SMS personal messages, SMS states and the address-book
// upload, end to end over loopback HTTPS against the in-process demo server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSRequestHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateSMSStatusHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "tests/Core/OutboxTestSupport.h"

namespace sms_invite_test {
namespace {

using base::Value;
using outboxtest::RecordedRequest;
constexpr int kInvite = 700469;
constexpr int kFriendsRefresh = 700308;

// The personal-message tables, which the messages plug-in creates at start-up.
class MessagesTables : public TabrinExtension {
 public:
  std::string extensionName() const override { return "MessagesTables"; }
  int extensionID() const override { return 90; }
  void updateDBOnLaunching(TFDatabase& db) override {
    db.executeUpdate(
        "CREATE TABLE IF NOT EXISTS _personal_messages(_personal_messages_message TEXT, "
        "_personal_messages_message_type TEXT, _personal_messages_content_type TEXT, _personal_messages_text TEXT, "
        "_personal_messages_delete TEXT, _personal_messages_dir TEXT, _personal_messages_other TEXT, "
        "_personal_messages_read TEXT, _personal_messages_attachment TEXT, _personal_messages_time TEXT, "
        "_personal_messages_userId TEXT, _personal_messages_name TEXT, _personal_messages_avatar TEXT, "
        "_personal_messages_mobile TEXT, _personal_messages_recomm_type INTEGER, "
        "_personal_messages_recomm_name TEXT, _personal_messages_recomm_avatar TEXT, "
        "_personal_messages_status TEXT, _personal_messages_extra_contents TEXT, "
        "_personal_messages_special_emo TEXT, _extend1 TEXT, _extend2 TEXT, _extend3 TEXT, "
        "PRIMARY KEY(_personal_messages_message, _personal_messages_message_type))");
  }
};

class SmsInviteTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    extensions_.push_back(std::make_shared<MessagesTables>());
    routeFileUploads(1);
  }

  void TearDown() override {
    if (recordingToasts_) ResourceHandler::setToastPresenter(std::move(savedPresenter_));
    recordingToasts_ = false;
    OutboxTest::TearDown();
  }

  // The app's start, with the toasts the handlers show recorded.
  void startApp(bool startOutbox = true) {
    OutboxTest::startApp(startOutbox);
    savedPresenter_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    recordingToasts_ = true;
  }
  static std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }

  std::shared_ptr<ContentInfo> picture(const std::string& name, const std::string& bytes) {
    auto c = base::make<ContentInfo>();
    c->contentType = "7";
    c->itemType = "3";
    c->itemURL = writeFile(name, bytes);
    return c;
  }

  ResourceHandler::ToastPresenter savedPresenter_;
  bool recordingToasts_ = false;
  std::vector<std::string> toasts_;
};

TEST_F(SmsInviteTest, AnInvitationWithTwoPicturesUploadsBothThenSendsTheirIds) {
  routeJson("POST", "/{uid}/sms/request",
            R"({"status":"0","friend":{"id":"e1","usmsstate":"1","fsmsstate":"1"}})");
  startApp(/*startOutbox=*/false);
  store("_friends", Value::dictionary({{"_friends_id", "e1"}, {"_friends_user", account_.userId},
                                       {"_friends_friend", "9"}, {"_friends_usmsstate", "0"}}));
  auto text = base::make<ContentInfo>();
  text->contentType = "0";
  text->contentMessage = "join me";
  auto mention = base::make<ContentInfo>();
  mention->contentType = "23";
  mention->object_data = R"(["5"])";
  Value contents = Value::array({Value(text), Value(picture("a.jpg", "first-picture")), Value(mention),
                                 Value(picture("b.jpg", "second-picture"))});
  base::make<PMSMSRequestHandler>()->handleCommonResource(
      Value::dictionary({{"type", "1"}, {"mobile", "9"}, {"text", "hi"}, {"mContents", contents}}), kInvite);
  env_.runUntilIdle();

  // Uploads first in item order, the invitation last; nothing local before the answer.
  Value jobs = rows("_job", Value::dictionary());
  ASSERT_EQ(jobs.count(), 3u);
  std::vector<int> statuses;
  for (const auto& j : *jobs.arrayRef()) statuses.push_back(j["_job_status"].intValue());
  std::sort(statuses.begin(), statuses.end());
  EXPECT_EQ(statuses, (std::vector<int>{1498, 1499, 1500}));
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "e1"}}))[0]["_friends_usmsstate"].stringValue(), "0");

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kFriendsRefresh, 0) >= 1; }));
  env_.runUntilIdle();

  auto uploads = requestsTo(userPath("/file"));
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].part("file")->content, "first-picture");
  EXPECT_EQ(uploads[1].part("file")->content, "second-picture");
  auto sent = requestsTo(userPath("/sms/request"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(base::Json::parse(sent[0].body),
            base::Json::parse(R"({"type":"1","mobile":"9","text":"hi","mContents":[
                {"type":"0","message":"join me"},{"type":"7","item":"9001"},{"type":"7","item":"9002"}]})"));
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "e1"}}))[0]["_friends_usmsstate"].stringValue(), "1");
  EXPECT_EQ(toasts_, (std::vector<std::string>{"发送成功"}));
}

TEST_F(SmsInviteTest, AFailedInvitationNamesTheCarrierRuleOnlyForStatusSix) {
  struct Case {
    const char* reply;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {R"({"status":"6"})", {"只有是电信号，才能开通此功能"}},
      {R"({"status":"3"})", {"操作执行失败"}},
  };
  startApp();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server_->clearRoutes();
    routeJson("POST", "/{uid}/sms/request", c.reply);
    toasts_.clear();
    const int before = watch_->countFailed(kInvite);
    base::make<PMSMSRequestHandler>()->handleCommonResource(Value::dictionary({{"type", "0"}, {"mobile", "133"}}),
                                                            kInvite);
    ASSERT_TRUE(waitUntil([&] { return watch_->countFailed(kInvite) > before; }));
    env_.runUntilIdle();
    EXPECT_EQ(toasts_, c.toasts);
  }
}

TEST_F(SmsInviteTest, PushedSmsStatesAreStoredByMobileAndReadBack) {
  startApp();
  auto handler = base::make<UpdateSMSStatusHandler>();
  handler->saveToDataBaseFromPush(
      Value::dictionary({{"mobile", "13300000001"}, {"user_id", "9"}, {"accept", "1"}, {"time", "100"}}), 700473);
  handler->saveToDataBaseFromPush(
      Value::dictionary({{"mobile", "13300000001"}, {"user_id", "9"}, {"accept", "2"}, {"time", "200"}}), 700473);
  handler->saveToDataBaseFromPush(Value::dictionary({{"user_id", "10"}, {"accept", "3"}}), 700473);
  env_.runUntilIdle();

  Value stored = rows("_sms_status", Value::dictionary());
  ASSERT_EQ(stored.count(), 1u) << "one row per mobile; a push without a mobile is dropped";
  EXPECT_EQ(stored[0]["_sms_status_current_user_id"].stringValue(), account_.userId);
  EXPECT_EQ(stored[0]["_sms_status_accept"].stringValue(), "2");
  EXPECT_EQ(rows("_friends", Value::dictionary()).count(), 0u);

  EXPECT_EQ(handler->searchStatusByMobile("13300000001").stringValue(), "2");
  EXPECT_EQ(handler->searchStatusByUserId("9").stringValue(), "2");
  EXPECT_TRUE(handler->searchStatusByMobile("9").isNil()) << "a user id is no mobile number";
  EXPECT_TRUE(handler->searchStatusByMobile("13300000001' OR '1'='1").isNil());
}

TEST_F(SmsInviteTest, EndingACloseFriendMarksTheRowAndAFailureMarksItFromTheURL) {
  routeJson("DELETE", "/{uid}/sms/{entry}/{friend}", R"({"status":"4"})");
  startApp(/*startOutbox=*/false);
  store("_friends", Value::dictionary({{"_friends_id", "e7"}, {"_friends_user", account_.userId},
                                       {"_friends_friend", "9"}, {"_friends_status", "0"}}));
  auto handler = base::make<UpdateSMSStatusHandler>();
  handler->setRemovalOf("e7", "9");
  EXPECT_EQ(handler->url(), server_->apiBase() + userPath("/sms/e7/9"));
  handler->handleCommonResource(Value::array({"e7", "9"}), 700307);
  env_.runUntilIdle();
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "e7"}}))[0]["_friends_status"].stringValue(), "2");

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !toasts_.empty(); }));
  env_.runUntilIdle();
  auto sent = requestsTo(userPath("/sms/e7/9"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "DELETE");
  EXPECT_EQ(rows("_friends", Value::dictionary({{"_friends_id", "e7"}}))[0]["_friends_status"].stringValue(), "202");
  EXPECT_EQ(toasts_, (std::vector<std::string>{"发送失败"}));
}

TEST_F(SmsInviteTest, AnSmsMessageIsStoredWaitingAndTakesTheServersIdOnSuccess) {
  routeJson("POST", "/{uid}/sms", R"({"status":"0","recordidlist":{"idList":[{"server":"srv-1","time":"1700","status":0}]}})");
  startApp();
  auto text = base::make<ContentInfo>();
  text->contentType = "0";
  text->contentMessage = "hello by sms";
  auto message = MessageInfo::generateMessageInfoWithOtherMobile({text}, "0", "1600", "13300000002");
  base::make<PMSMSHandler>()->handleCommonResource(Value(message), 700465);
  ASSERT_TRUE(waitUntil([&] { return watch_->count(PMSMSHandler::kRowSavedType, 0) >= 2; }));
  env_.runUntilIdle();

  auto sent = requestsTo(userPath("/sms"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(base::Json::parse(sent[0].body),
            base::Json::parse(R"({"content":[{"type":"0","message":"hello by sms"}],"receivers":[13300000002],"type":"0"})"));
  Value stored = rows("_personal_messages", Value::dictionary());
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_personal_messages_message"].stringValue(), "srv-1");
  EXPECT_EQ(stored[0]["_personal_messages_time"].stringValue(), "1700");
  EXPECT_EQ(stored[0]["_personal_messages_status"].stringValue(), "0");
}

TEST_F(SmsInviteTest, TheAddressBookUploadSendsEveryContactAndMarksOnlyASuccess) {
  struct Case {
    const char* reply;
    bool marked;
  };
  const Case cases[] = {{R"({"status":"5"})", false}, {R"({"status":"0"})", true}};
  startApp();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server_->clearRoutes();
    routeJson("POST", "/{uid}/invite/address_book", c.reply);
    const int before = watch_->count(700474);
    auto handler = base::make<UploadAddressbookHandler>();
    handler->initWithChangeState(true);
    handler->handleCommonResource(
        Value::array({Value::dictionary({{"name", "Wang"}, {"mobile", "13300000003"}}),
                      Value::dictionary({{"mobile", "13300000004"}})}),
        700474);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(700474) > before; }));
    env_.runUntilIdle();
    auto sent = requestsTo(userPath("/invite/address_book")).back();
    EXPECT_EQ(sent.queryValue("change"), "1");
    EXPECT_EQ(sent.queryValue("key"), CampusSingleton::deviceUniqueIdentifier());
    EXPECT_EQ(base::Json::parse(sent.body),
              base::Json::parse(R"({"addressBook":[{"name":"Wang","mobile":"13300000003"},
                                                   {"name":"","mobile":"13300000004"}]})"));
    EXPECT_EQ(session()->currentUserDataForKey(UploadAddressbookHandler::kLastUploadDateKey).isDate(), c.marked);
  }
}

TEST_F(SmsInviteTest, TheServersSmsMessagesAreStoredInTheirTableWithTheirMark) {
  startApp();
  const Value reply = base::Json::parse(R"({"status":"0","pmessages":{"after":"1400000000009","messages":[
      {"enterprise_id":"1","message":"s1","message_type":"0","dir":"false","other":"u7","read":"false",
       "time":"1400000000001","content":[{"type":0,"message":"hi"}]}]}})");
  Global::sendMessage(100014, reply);
  ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _personal_messages_sms").count() > 0; }));
  const Value stored = rows("SELECT * FROM _personal_messages_sms");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_personal_messages_sms_message"].stringValue(), "s1");
  EXPECT_EQ(stored[0]["_personal_messages_sms_other"].stringValue(), "u7");
  EXPECT_EQ(rows("SELECT * FROM _personal_messages").count(), 0u) << "only the SMS table";
  EXPECT_EQ(base::UserDefaults::standard().objectForKey(account_.userId + "PMSMSAfter").stringValue(),
            "1400000000009");
}

}  // namespace
}  // namespace sms_invite_test
