// Close-friend invitations by SMS, SMS personal messages, SMS states and the address-book
// upload, end to end over loopback HTTPS against the in-process demo server.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/HandlerToast.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PMSMSRequestHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateSMSStatusHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadAddressbookHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Database/TFDatabase.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Root/TabrinRootController.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinAppDelegate.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/OutboxRunner.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinFoundation/TabrinExtension.h"
#include "tools/demo-server/DemoServer.h"

namespace {

using base::Value;
using demo::DemoReply;
using demo::DemoServer;
using demo::RecordedRequest;

constexpr const char* kMark = "1=iphone_1.0_x86_64&did=DEV-1";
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

struct Seen {
  int type;
  int result;
};

class WatchScreen : public BaseViewController {
 public:
  bool handleMessage(int type, int result, Value) override {
    seen.push_back({type, result});
    return false;
  }
  std::size_t count(int type, bool ok) const {
    std::size_t n = 0;
    for (const auto& s : seen) n += (s.type == type && (s.result == 0) == ok) ? 1 : 0;
    return n;
  }
  std::vector<Seen> seen;
};

class SmsInviteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = env_.appRoot() + "/certs";
    server_ = std::make_unique<DemoServer>(options);
    ASSERT_TRUE(server_->start());
    account_ = server_->accounts().front();
    server_->addRoute(DemoServer::Host::Api, "POST", "/{uid}/file",
                      [this](const RecordedRequest&, const DemoServer::Params&) {
                        int id = 9000 + (++uploads_);
                        return DemoReply::json(base::format(
                            R"({"status":"0","syncfiles":{"syncFiles":[{"file_id":"%d","uri":"/f/%d","type":1}]}})",
                            id, id));
                      });
  }

  void TearDown() override {
    env_.runUntilIdle();
    toastToken_.reset();
    runner_.reset();
    OutboxRunner::releaseInstance();
    UpLoadResource::releaseInstance();
    DataBaseManager::releaseInstance();
    DatabaseTablesSingleton::releaseInstance();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    watch_.reset();
    root_.reset();
    Global::resetForTesting();
    CampusSingleton::releaseInstance();
    if (server_) server_->stop();
    base::Settings::reset();
  }

  void startApp(bool startOutbox = true) {
    base::Settings::set("api_base", Value(server_->apiBase()));
    base::Settings::set("extra_ca_file", Value(server_->caCertPath()));
    base::UserDefaults::resetStandardForTesting();
    Global::resetForTesting();
    TabrinAppDelegate::removeAllExtensionsForTesting();
    TabrinAppDelegate::addExtension(std::make_shared<MiscExtension>());
    TabrinAppDelegate::addExtension(std::make_shared<MessagesTables>());
    root_ = base::make<TabrinRootController>();
    watch_ = base::make<WatchScreen>();
    session()->setAccount(Value::dictionary({{"userID", account_.userId}, {"userMobile", account_.mobile}}));
    DataBaseManager::sharedInstance();
    auto engine = UpLoadResource::sharedInstance();
    engine->setLogin(account_.mobile);
    engine->setPassword(account_.password);
    engine->setVersion_mark(kMark);
    runner_ = OutboxRunner::sharedInstance();
    if (startOutbox) runner_->startForUser(account_.userId);
    toastToken_ = base::NotificationCenter::defaultCenter().addObserver(
        {}, HandlerToast::kNotification, nullptr,
        [this](const base::Notification& n) { toasts_.push_back(n.userInfo["text"].stringValue()); });
  }

  static std::shared_ptr<CampusSingleton> session() { return CampusSingleton::sharedInstance(); }
  void routeJson(const std::string& method, const std::string& pattern, const std::string& body) {
    server_->addRoute(DemoServer::Host::Api, method, pattern,
                      [body](const RecordedRequest&, const DemoServer::Params&) { return DemoReply::json(body); });
  }
  std::vector<RecordedRequest> requestsTo(const std::string& path) {
    std::vector<RecordedRequest> out;
    for (auto& r : server_->requests()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
  std::string userPath(const std::string& rest) const { return "/" + account_.userId + rest; }
  Value rows(const std::string& table, const Value& match) { return BaseDAO(table).search(match, 0, true); }
  // Writes go through the database queue, as the app's do.
  void store(const std::string& table, const Value& row) {
    BaseDAO(table).save(row, 0, false);
    env_.runUntilIdle();
  }
  bool waitUntil(const std::function<bool()>& done) { return env_.runUntil(done, 20.0); }

  std::shared_ptr<ContentInfo> picture(const std::string& name, const std::string& bytes) {
    auto c = base::make<ContentInfo>();
    c->contentType = "7";
    c->itemType = "3";
    c->itemURL = env_.appRoot() + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(c->itemURL, bytes));
    return c;
  }

  base::test::TaskEnvironment env_{base::test::TaskEnvironment::TimeSource::Real};
  std::unique_ptr<DemoServer> server_;
  DemoServer::Account account_;
  std::shared_ptr<TabrinRootController> root_;
  std::shared_ptr<WatchScreen> watch_;
  std::shared_ptr<OutboxRunner> runner_;
  base::NotificationCenter::ObserverToken toastToken_;
  std::vector<std::string> toasts_;
  int uploads_ = 0;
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

  runner_->startForUser(account_.userId);
  ASSERT_TRUE(waitUntil([&] { return watch_->count(kFriendsRefresh, true) >= 1; }));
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
    const std::size_t before = watch_->count(kInvite, false);
    base::make<PMSMSRequestHandler>()->handleCommonResource(Value::dictionary({{"type", "0"}, {"mobile", "133"}}),
                                                            kInvite);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(kInvite, false) > before; }));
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

  runner_->startForUser(account_.userId);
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
  ASSERT_TRUE(waitUntil([&] { return watch_->count(PMSMSHandler::kRowSavedType, true) >= 2; }));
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
    const std::size_t before = watch_->count(700474, true) + watch_->count(700474, false);
    auto handler = base::make<UploadAddressbookHandler>();
    handler->initWithChangeState(true);
    handler->handleCommonResource(
        Value::array({Value::dictionary({{"name", "Wang"}, {"mobile", "13300000003"}}),
                      Value::dictionary({{"mobile", "13300000004"}})}),
        700474);
    ASSERT_TRUE(waitUntil([&] { return watch_->count(700474, true) + watch_->count(700474, false) > before; }));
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

}  // namespace
