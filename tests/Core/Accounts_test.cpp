// The dispatcher's account, student and school-directory types: their rows, the login and
// profile saves against the demo server's login and profile over loopback HTTPS, the
// directory saves and reads, and the account writes (password change, push registration).
#include "tests/Core/OutboxTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/SecretMap.h"
#include "Platform/Base/SecureStore.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMApplePush.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/ChangePasswordHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

namespace accounts_test {
namespace {

using base::Value;
using Kind = MessageRoutes::Kind;
using coretest::Seen;

// Every type of the account, student and school-directory families, with the kind of its row
// and, for a handler row, the class that takes the message.
TEST(AccountRoutes, EachTypeHasTheRowOfItsFamily) {
  struct Case {
    int type;
    Kind kind;
    const char* handler;
  };
  const Case cases[] = {
      // plain GETs: login, relogin, profile, directory lists
      {700000, Kind::PlainGet, ""}, {700001, Kind::PlainGet, ""}, {700006, Kind::PlainGet, ""},
      {700039, Kind::PlainGet, ""}, {700043, Kind::PlainGet, ""}, {700055, Kind::PlainGet, ""},
      {700068, Kind::PlainGet, ""}, {700071, Kind::PlainGet, ""}, {700012, Kind::PlainGet, ""},
      // the dispatcher's own methods
      {700002, Kind::Own, ""}, {700007, Kind::Own, ""}, {700030, Kind::Own, ""},
      {700031, Kind::Own, ""}, {700032, Kind::Own, ""}, {700033, Kind::Own, ""},
      {700034, Kind::Own, ""}, {700037, Kind::Own, ""}, {700038, Kind::Own, ""},
      {700040, Kind::Own, ""}, {700173, Kind::Own, ""},
      {700044, Kind::Own, ""}, {700045, Kind::Own, ""}, {700046, Kind::Own, ""},
      {700059, Kind::Own, ""}, {700060, Kind::Own, ""}, {700061, Kind::Own, ""},
      {700063, Kind::Own, ""}, {700064, Kind::Own, ""}, {700066, Kind::Own, ""},
      {700067, Kind::Own, ""}, {700069, Kind::Own, ""}, {700070, Kind::Own, ""},
      {700072, Kind::Own, ""}, {700073, Kind::Own, ""},
      // resource handlers
      {700604, Kind::Handler, "ChangePasswordHandler"}, {700412, Kind::Handler, "AppPushHandler"},
      {700519, Kind::Handler, "ConcernedSchoolHandler"}, {700017, Kind::Handler, "ReBindHandler"},
      {700026, Kind::Handler, "RegisterHandler"}, {700029, Kind::Handler, "RegisterHandler"},
      {700047, Kind::Handler, "RegisterHandler"}, {700101, Kind::Handler, "RealnameVerifyHandler"},
      {700010, Kind::Handler, "UpdateResourceHandler"}, {700172, Kind::Handler, "UpdateResourceHandler"},
      // the sync mark of a list URL
      {700464, Kind::Table, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const MessageRoutes::Row* row = MessageRoutes::find(c.type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, c.kind);
    if (c.kind == Kind::Handler) {
      ASSERT_NE(row->handlerClass, nullptr);
      EXPECT_EQ(row->handlerClass()->name(), c.handler);
    }
    EXPECT_EQ(static_cast<bool>(row->own), c.kind == Kind::Own);
  }
  EXPECT_EQ(MessageRoutes::find(700004), nullptr) << "a type without an entry";
}

class AccountsTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp(/*startOutbox=*/false);
  }

  std::string loginURL() const {
    return ApiURL::make("/login?version=Iphone_%@_%@", {"yardpack", "1"});
  }

  // The account the login screen makes before it logs in: the login name and password.
  std::shared_ptr<DMAccount> typedAccount(const std::string& password) {
    auto account = base::make<DMAccount>();
    account->userMobile = account_.mobile;
    account->setPassword(password);
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    return account;
  }

  // The broadcast of `type` that arrives next, after those seen so far.
  std::optional<Seen> next(int type) {
    const int before = watch_->count(type);
    if (!waitFor(type, before + 1)) return std::nullopt;
    return watch_->of(type)[static_cast<std::size_t>(before)];
  }
  std::optional<Seen> fetch(int type, const std::string& url) {
    const int before = watch_->count(type);
    Global::sendMessage(type, Value(url));
    if (!waitFor(type, before + 1)) return std::nullopt;
    return watch_->of(type)[static_cast<std::size_t>(before)];
  }
  std::optional<Seen> send(int type, const Value& arg) {
    const int before = watch_->count(type);
    Global::sendMessage(type, arg);
    if (!waitFor(type, before + 1)) return std::nullopt;
    return watch_->of(type)[static_cast<std::size_t>(before)];
  }

  Value accountRows() { return rows("SELECT * FROM _account"); }
};

TEST_F(AccountsTest, TheLoginIsCheckedByTheServerAndSavedWithoutItsPassword) {
  auto typed = typedAccount(account_.password);
  auto login = fetch(kTaskMsgLogin, loginURL());
  ASSERT_TRUE(login);
  ASSERT_EQ(login->result, 0);
  EXPECT_EQ(login->arg["user"]["id"].stringValue(), account_.userId);
  const auto sent = requestsTo("/login");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().user, account_.userId) << "Basic credentials checked by the server";

  auto saved = send(kTaskMsgSaveLogin, login->arg);
  ASSERT_TRUE(saved);
  auto session = CampusSingleton::sharedInstance();
  EXPECT_EQ(session->currentUserID(), account_.userId);
  auto current = DMAccount::currentAccount();
  ASSERT_TRUE(current);
  EXPECT_NE(current, typed) << "a new record made from the reply";
  EXPECT_EQ(current->userMobile, account_.mobile);
  EXPECT_EQ(current->password(), account_.password) << "the password the login was made with";
  EXPECT_EQ(UpLoadResource::sharedInstance()->login(), account_.mobile);

  Value stored = accountRows();
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_account_id"].stringValue(), account_.userId);
  EXPECT_EQ(stored[0]["_account_mobile"].stringValue(), account_.mobile);
  EXPECT_EQ(stored[0]["_account_password"].stringValue(), "");
  EXPECT_EQ(DMAccount::keyChain()->password(DMAccount::keyChainService(), account_.userId),
            account_.password);

  // Logging in again with the same id and mobile only empties the password column.
  store("_account", Value::dictionary({{"_account_id", account_.userId},
                                       {"_account_mobile", account_.mobile},
                                       {"_account_isAutoLogin", "yes"},
                                       {"_account_password", "left-by-an-old-build"}}));
  ASSERT_TRUE(send(kTaskMsgSaveLogin, login->arg));
  stored = accountRows();
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_account_password"].stringValue(), "");
  EXPECT_EQ(stored[0]["_account_isAutoLogin"].stringValue(), "yes") << "nothing else changes";
}

TEST_F(AccountsTest, AWrongPasswordIsRefusedWith401) {
  typedAccount("not-the-password");
  UpLoadResource::sharedInstance()->setPassword("not-the-password");
  auto login = fetch(kTaskMsgLogin, loginURL());
  ASSERT_TRUE(login);
  EXPECT_NE(login->result, 0);
  EXPECT_EQ(login->arg["VxUploadModule_httpcode"].intValue(), 401);
}

TEST_F(AccountsTest, ALoginReplyWithoutUserChangesNoSessionButStillReports) {
  const std::string before = CampusSingleton::sharedInstance()->currentUserID();
  auto saved = send(kTaskMsgSaveOutsideLogin, Value::dictionary({{"status", "0"}}));
  ASSERT_TRUE(saved);
  EXPECT_EQ(CampusSingleton::sharedInstance()->currentUserID(), before);
  EXPECT_EQ(accountRows().count(), 0u);
}

TEST_F(AccountsTest, TheOwnProfileBecomesTheSessionsAndOthersOnlyTheirRows) {
  auto profile = fetch(kTaskMsgOwnStudentProfile, ApiURL::user("/campus/student"));
  ASSERT_TRUE(profile);
  ASSERT_EQ(profile->result, 0);
  ASSERT_EQ(profile->arg["student"]["user_id"].stringValue(), account_.userId);
  store("_account", Value::dictionary({{"_account_id", account_.userId}, {"_account_isAutoLogin", "no"}}));

  int notified = 0;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, "NotificationProfileUpdated", nullptr, [&](const base::Notification&) { ++notified; });
  watch_->seen.clear();
  ASSERT_TRUE(send(kTaskMsgSaveOwnStudentProfile, profile->arg));
  EXPECT_EQ(watch_->typesWithResult(0), (std::vector<int>{kTaskMsgOwnProfileSaving, kTaskMsgSaveOwnStudentProfile}))
      << "700041 before the save's own broadcast";
  auto session = CampusSingleton::sharedInstance();
  EXPECT_EQ(session->student()["user_id"].stringValue(), account_.userId);
  EXPECT_GT(session->basicInfoDic().count(), 0u) << "the profile in request-body form";
  EXPECT_EQ(notified, 1);
  Value account = accountRows();
  ASSERT_EQ(account.count(), 1u);
  EXPECT_EQ(account[0]["_account_isAutoLogin"].stringValue(), "yes");
  EXPECT_FALSE(account[0]["_account_loginTime"].stringValue().empty());
  EXPECT_EQ(rows("SELECT * FROM _student").count(), 1u);

  struct Case {
    const char* name;
    int type;
    Value reply;
    std::vector<int> broadcasts;
  };
  const Value other = Value::dictionary(
      {{"student", Value::dictionary({{"user_id", "30009"}, {"name", "别人"}, {"school_group_id", "7"}})}});
  const Case cases[] = {
      {"another user's profile", kTaskMsgSaveOwnStudentProfile, other,
       {kTaskMsgOwnProfileSaving, kTaskMsgSaveOwnStudentProfile}},
      {"own profile, stored only", kTaskMsgSaveStudentProfile, profile->arg, {kTaskMsgSaveStudentProfile}},
      {"no profile in the reply", kTaskMsgSaveOwnStudentProfile, Value::dictionary({{"status", "0"}}),
       {kTaskMsgSaveOwnStudentProfile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    watch_->seen.clear();
    ASSERT_TRUE(send(c.type, c.reply));
    EXPECT_EQ(watch_->typesWithResult(0), c.broadcasts);
    EXPECT_EQ(session->student()["user_id"].stringValue(), account_.userId) << "the session keeps its own";
  }
  EXPECT_TRUE(watch_->of(kTaskMsgSaveOwnStudentProfile).back().arg.isNil());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(rows("SELECT * FROM _student").count(), 2u);
}

TEST_F(AccountsTest, StudentReadsJoinOnlyMutualFriendsAndLiveRelations) {
  const std::string me = account_.userId;
  store("_student", Value::dictionary({{"_student_user_id", "u2"}, {"_student_name", "乙"}}));
  store("_student", Value::dictionary({{"_student_user_id", "u3"}, {"_student_name", "丙"}}));
  store("_friends", Value::dictionary({{"_friends_id", "f2"}, {"_friends_user", me}, {"_friends_friend", "u2"},
                                       {"_friends_fstate", "2"}, {"_friends_ustate", "2"}}));
  store("_friends", Value::dictionary({{"_friends_id", "f3"}, {"_friends_user", me}, {"_friends_friend", "u3"},
                                       {"_friends_fstate", "2"}, {"_friends_ustate", "1"}}));
  store("_relation", Value::dictionary({{"_relation_id", "r1"}, {"_relation_user_id", "u2"}, {"_relation_state", "1"}}));
  store("_relation", Value::dictionary({{"_relation_id", "r2"}, {"_relation_user_id", "u2"}, {"_relation_state", "0"}}));
  store("_relation", Value::dictionary({{"_relation_id", "r3"}, {"_relation_user_id", "u2"}, {"_relation_state", "2"}}));

  const Value mutual = Global::sendMessageSync(kTaskMsgReadStudent, Value("u2"));
  ASSERT_EQ(mutual.count(), 2u) << "one row per live relation";
  EXPECT_EQ(mutual[0]["_friends_id"].stringValue(), "f2");
  const Value oneWay = Global::sendMessageSync(kTaskMsgReadStudent, Value("u3"));
  ASSERT_EQ(oneWay.count(), 1u);
  EXPECT_FALSE(oneWay[0].dictionaryRef()->contains("_friends_id")) << "a one-way friend joins nothing";
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgReadStudent, Value("nobody")).count(), 0u);

  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgReadStudentAsync, Value("u3")).isNil());
  auto later = next(kTaskMsgReadStudentAsync);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->arg.count(), 1u);
}

TEST_F(AccountsTest, AccountReadsAndAutoLoginSwitch) {
  store("_account", Value::dictionary({{"_account_id", "a1"}, {"_account_isAutoLogin", "yes"},
                                       {"_account_loginTime", "100.000000"}}));
  store("_account", Value::dictionary({{"_account_id", "a2"}, {"_account_isAutoLogin", "yes"},
                                       {"_account_loginTime", "200.000000"}}));
  store("_student", Value::dictionary({{"_student_user_id", "a1"}}));
  store("_student", Value::dictionary({{"_student_user_id", "a2"}}));

  auto last = send(kTaskMsgReadLastAccount, Value());
  ASSERT_TRUE(last);
  ASSERT_EQ(last->arg.count(), 1u);
  EXPECT_EQ(last->arg[0]["_account_id"].stringValue(), "a2");

  auto record = base::make<DMAccount>();
  record->userID = "a2";
  ASSERT_TRUE(send(kTaskMsgAutoLoginOff, Value(record)));
  last = send(kTaskMsgReadLastAccount, Value());
  ASSERT_TRUE(last);
  ASSERT_EQ(last->arg.count(), 1u);
  EXPECT_EQ(last->arg[0]["_account_id"].stringValue(), "a1");

  auto byMobile = send(kTaskMsgReadAccountByMobile, Value("13900000001"));
  ASSERT_TRUE(byMobile);
  EXPECT_TRUE(byMobile->arg.isNil());
}

TEST_F(AccountsTest, TheSchoolDirectoryIsSavedAndReadBackByLevel) {
  // Provinces and departments: the list nested under a repeated key.
  ASSERT_TRUE(send(kTaskMsgSaveProvinces, base::Json::parse(
      R"({"provinces":{"provinces":[{"id":"32","name":"江苏"},{"id":"11","name":"北京"}]}})")));
  auto provinces = send(kTaskMsgReadProvinces, Value());
  ASSERT_TRUE(provinces);
  EXPECT_EQ(provinces->arg.count(), 2u);

  // Cities and schools: the picker adds the province (and the school kind) to the reply.
  ASSERT_TRUE(send(kTaskMsgSaveCities, base::Json::parse(
      R"({"_city_city_provinceId":"32","citys":{"cities":[{"id":"3201","name":"南京"},{"id":"3202","name":"无锡"}]}})")));
  ASSERT_TRUE(send(kTaskMsgSaveColleges, base::Json::parse(
      R"({"_college_college_provinceId":"32","_college_type":"4",
          "schools":{"schools":[{"id":"c1","name":"技校甲","type":"5","city_id":"3201"},
                                {"id":"c2","name":"技校乙","city_id":"3202"}]}})")));
  ASSERT_TRUE(send(kTaskMsgSaveColleges, base::Json::parse(
      R"({"_college_college_provinceId":"32","_college_type":"5",
          "schools":{"schools":[{"id":"c3","name":"大学","city_id":"3201"}]}})")));
  ASSERT_TRUE(send(kTaskMsgSaveDepartments, base::Json::parse(
      R"({"campusDepartments":{"departments":[{"id":"d1","name":"物理系","school_id":"c3"}]}})")));

  struct Read {
    int type;
    const char* id;
    std::vector<std::string> ids;  // the "_<table>_id" of each row, sorted
  };
  const Read reads[] = {
      {kTaskMsgReadCities, "32", {"3201", "3202"}},
      {kTaskMsgReadCollegesOfProvince, "32", {"c3"}},
      {kTaskMsgReadCollegesOfCity, "3201", {"c3"}},
      {kTaskMsgReadMidCollegesOfCity, "3201", {"c1"}},  // the server's "type" is overridden
      {kTaskMsgReadMidCollegesOfCity, "32", {}},        // by city: a province id finds nothing
      {kTaskMsgReadMidCollegesOfProvince, "32", {"c1", "c2"}},
      {kTaskMsgReadHighSchoolsOfCity, "3201", {}},
      {kTaskMsgReadHighSchoolsOfProvince, "32", {}},
      {kTaskMsgReadDepartments, "c3", {"d1"}},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.type);
    auto seen = send(r.type, Value(r.id));
    ASSERT_TRUE(seen);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < seen->arg.count(); ++i) {
      const Value row = seen->arg[i];
      for (const char* key : {"_city_id", "_college_id", "_department_id"})
        if (row[key].isPresent()) ids.push_back(row[key].stringValue());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, r.ids);
  }
  EXPECT_EQ(rows("SELECT * FROM _city WHERE _city_city_provinceId = '32'").count(), 2u);
  EXPECT_EQ(Global::sendMessageSync(kTaskMsgProvinceOfCity, Value("3202")), Value("32"));
  EXPECT_TRUE(Global::sendMessageSync(kTaskMsgProvinceOfCity, Value("9999")).isNil());

  // Replies that write nothing broadcast nothing; a read without an id neither reads nor reports.
  watch_->seen.clear();
  Global::sendMessage(kTaskMsgSaveCities, base::Json::parse(R"({"citys":{"cities":[]}})"));
  Global::sendMessage(kTaskMsgSaveColleges, Value::dictionary());
  Global::sendMessage(kTaskMsgSaveProvinces, Value::dictionary());
  Global::sendMessage(kTaskMsgSaveDepartments, Value::dictionary({{"status", "0"}}));
  for (int type : {kTaskMsgReadCities, kTaskMsgReadCollegesOfCity, kTaskMsgReadDepartments})
    Global::sendMessage(type, Value(""));
  // An empty provinces list still reports; it comes after all of the above.
  ASSERT_TRUE(send(kTaskMsgSaveProvinces, base::Json::parse(R"({"provinces":{"provinces":[]}})")));
  EXPECT_EQ(watch_->typesWithResult(0), (std::vector<int>{kTaskMsgSaveProvinces}));
}

TEST_F(AccountsTest, APasswordChangeAppliesOnlyTheChangeThisProcessMade) {
  auto account = typedAccount(account_.password);
  account->userID = account_.userId;
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  routeReply("PUT", "/{uid}");
  reply_ = R"({"status":"0"})";

  Global::sendMessage(kTaskMsgChangePassword, Value("new-secret-77"));
  ASSERT_TRUE(waitUntil([&] { return rows("SELECT * FROM _job").count() == 1; }));
  const Value job = rows("SELECT * FROM _job")[0];
  EXPECT_EQ(job["_job_command"].stringValue(), "PUT");
  EXPECT_EQ(job["_job_url"].stringValue(), ApiURL::user(""));
  EXPECT_EQ(job["_job_header"].stringValue(), "multipart/form-data");
  for (const auto& row : {rows("SELECT * FROM _job"), rows("SELECT * FROM _task")}) {
    EXPECT_EQ(base::Json::write(row).find("new-secret-77"), std::string::npos) << "never in a row";
  }
  EXPECT_TRUE(ChangePasswordHandler::hasPendingChange(rows("SELECT * FROM _task")[0]["_task_id"].stringValue()));

  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !posted_.empty(); }));
  const std::string sentJson =
      posted_[0].part("json") ? posted_[0].part("json")->content : posted_[0].body;
  EXPECT_NE(sentJson.find("new-secret-77"), std::string::npos) << "the server gets the password";

  // The confirmed change is the account's, the secure store's and the engine's.
  ASSERT_TRUE(waitUntil([&] { return account->password() == std::optional<std::string>("new-secret-77"); }));
  EXPECT_EQ(DMAccount::keyChain()->password(DMAccount::keyChainService(), account_.userId), "new-secret-77");
  Global::sendMessage(kTaskMsgLogin, Value(loginURL()));
  ASSERT_TRUE(waitUntil([&] { return requestsTo("/login").size() == 1; }));
  EXPECT_EQ(requestsTo("/login")[0].header("Authorization"),
            "Basic " + base::Crypto::base64Encode(account_.mobile + ":new-secret-77"));
  EXPECT_EQ(rows("SELECT * FROM _account WHERE _account_password != ''").count(), 0u);
}

TEST_F(AccountsTest, AConfirmationWithoutARecordHereKeepsTheCredentialsAndAsksForALogin) {
  auto account = typedAccount(account_.password);
  account->userID = account_.userId;
  CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
  account->setNewpasswd(std::string("typed-on-another-run"));

  // As after a restart: the outcome reaches a fresh handler, with no change recorded here.
  auto handler = base::make<ChangePasswordHandler>();
  handler->sentTaskSuccessed(
      Value::dictionary({{"key_task", Value::dictionary({{"_task_id", "TASK-FROM-EARLIER-RUN"}})}}),
      kTaskMsgChangePassword);
  EXPECT_EQ(account->password(), account_.password);
  EXPECT_TRUE(DMAccount::keyChain()->password(DMAccount::keyChainService(), account_.userId) !=
              std::optional<std::string>("typed-on-another-run"));
  auto relogin = next(kTaskMsgRelogin);
  ASSERT_TRUE(relogin);
  EXPECT_EQ(relogin->result, 0) << "the old credentials still work on this server";
  EXPECT_EQ(requestsTo("/login").size(), 1u);

  // Nothing to change to: refused before any row.
  Global::sendMessage(kTaskMsgChangePassword, Value(""));
  Global::sendMessage(kTaskMsgChangePassword, Value());
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _task").count(), 0u);
}

TEST_F(AccountsTest, TheProfileIsCreatedAndChangedWithItsAvatar) {
  routeReply("*", "/{uid}/campus/student");
  reply_ = R"({"status":"0"})";
  auto session = CampusSingleton::sharedInstance();
  session->setStudent(Value::dictionary({{"user_id", account_.userId}, {"visible", "2"}}));
  session->setBasicInfoDic(Value::dictionary({{"data", Value::dictionary({{"gender", "1"}})}}));
  const std::string avatar = writeFile("avatar.jpg", "jpeg bytes");
  const Value fields = Value::dictionary({{"basicInfStudentName", "新名字"}, {"basicInfAvtarURL", avatar}});
  Global::sendMessage(kTaskMsgCreateStudent, fields);
  Global::sendMessage(kTaskMsgUpdateStudent, fields);
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return posted_.size() == 2; }));
  std::vector<std::string> methods;
  for (const auto& request : posted_.all()) {
    methods.push_back(request.method);
    EXPECT_EQ(request.path, userPath("/campus/student"));
    ASSERT_NE(request.part("json"), nullptr);
    const Value json = base::Json::parse(request.part("json")->content);
    EXPECT_EQ(json["name"].stringValue(), "新名字");
    EXPECT_EQ(json["visible"].stringValue(), "2") << "the rest comes from the current profile";
    EXPECT_EQ(base::Json::parse(json["data"].stringValue())["gender"].stringValue(), "1");
    ASSERT_NE(request.part("file"), nullptr);
    EXPECT_EQ(request.part("file")->content, "jpeg bytes");
  }
  std::sort(methods.begin(), methods.end());
  EXPECT_EQ(methods, (std::vector<std::string>{"POST", "PUT"}));
  EXPECT_EQ(rows("SELECT * FROM _student").count(), 0u) << "nothing local";
}

TEST_F(AccountsTest, ThePushTokenIsPostedAsJson) {
  routeReply("POST", "/{uid}/applepush");
  reply_ = R"({"status":"0"})";
  auto push = DMApplePush::afterLogin(account_.userId, "tok-123");
  Global::sendMessage(kTaskMsgRegisterPushToken, Value(push));
  startOutboxNow();
  ASSERT_TRUE(waitUntil([&] { return !posted_.empty(); }));
  EXPECT_EQ(posted_[0].header("Content-Type").rfind("application/json", 0), 0u);
  const Value body = base::Json::parse(posted_[0].body);
  EXPECT_EQ(body["token"].stringValue(), "tok-123");
  EXPECT_EQ(body["user_id"].stringValue(), account_.userId);
  EXPECT_EQ(body["pushType"].stringValue(), "4294967295");

  Global::sendMessage(kTaskMsgRegisterPushToken, Value("not a record"));
  env_.runUntilIdle();
  EXPECT_EQ(rows("SELECT * FROM _task WHERE _task_type = '700412'").count(), 1u);
}

TEST_F(AccountsTest, FollowingASchoolAgainReplacesItsRow) {
  auto school = base::make<DMConcernedSchool>();
  school->user_id = account_.userId;
  school->group_id = "g1";
  school->school_name = "旧名";
  ASSERT_TRUE(send(kTaskMsgSaveConcernedSchools, Value(school)));
  school->school_name = "新名";
  ASSERT_TRUE(send(kTaskMsgSaveConcernedSchools, Value::array({Value(school)})));
  const Value stored = rows("SELECT * FROM _concerned_school");
  ASSERT_EQ(stored.count(), 1u);
  EXPECT_EQ(stored[0]["_concerned_school_school_name"].stringValue(), "新名");
}

}  // namespace
}  // namespace accounts_test
