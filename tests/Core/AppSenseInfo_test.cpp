// The per-device account record: the accounts-per-device rule, the counting period, the four
// attribute texts it keeps in the shared store, loading them back (a reinstall), and the
// session's side (the server setting and device id of the setting reply, the login save's
// history entry, the device id in the version mark).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"

namespace app_sense_info_test {
namespace {

using base::SecureStore;
using List = std::vector<std::string>;

constexpr double kDay = 86400000.0;

std::shared_ptr<ServerSetting> setting(int limit, double period) {
  auto s = base::make<ServerSetting>();
  s->maxUserCountPerDid = limit;
  s->didStatisticsExpireTime = period;
  s->combineMainPage = true;  // as a server setting without "2" has it
  return s;
}

class AppSenseInfoTest : public ::testing::Test {
 protected:
  double nowMs() const { return base::Clock::now() * 1000.0; }
  std::string attribute(const char* name) const {
    auto item = store->getItem(AppSenseInfo::kService, AppSenseInfo::kIdentifier);
    return item ? item->attribute(name) : std::string("<no item>");
  }
  // A record loaded from a store holding these attribute texts.
  std::shared_ptr<AppSenseInfo> loadedFrom(const std::string& list, const std::string& settingJson,
                                           const std::string& begin) {
    SecureStore::Item item;
    item.service = AppSenseInfo::kService;
    item.account = AppSenseInfo::kIdentifier;
    item.attributes[SecureStore::kAccount] = list;
    item.attributes[SecureStore::kDescription] = settingJson;
    item.attributes[SecureStore::kComment] = begin;
    EXPECT_TRUE(store->setItem(item));
    return base::make<AppSenseInfo>(store);
  }

  base::test::TaskEnvironment task;
  std::shared_ptr<SecureStore> store = SecureStore::inMemory();
};

TEST_F(AppSenseInfoTest, WithoutASettingEveryAccountIsAdmittedAndThePeriodNeverEnds) {
  auto record = base::make<AppSenseInfo>(store);
  EXPECT_TRUE(store->getItem(AppSenseInfo::kService, AppSenseInfo::kIdentifier)) << "made at the first start";
  for (const char* account : {"13900000001", "13900000002", "13900000003"}) {
    EXPECT_TRUE(record->canLoginWithAccount(account));
    record->addHistoryAccount(account);
  }
  base::Clock::advanceVirtualTime(400 * 86400.0);
  EXPECT_TRUE(record->canLoginWithAccount("13900000004"));
  EXPECT_EQ(record->histroy_user_list(), (List{"13900000001", "13900000002", "13900000003"}));
  EXPECT_FALSE(record->needAdminCheck());
}

TEST_F(AppSenseInfoTest, TheLimitRefusesANewAccountOnlyWhenTheListIsAlreadyOverIt) {
  struct Case {
    int limit;
    List listed;
    const char* asking;
    bool admitted;
  };
  const Case cases[] = {
      {2, {"A", "B"}, "C", true},        // 2 <= 2
      {2, {"A", "B", "C"}, "D", false},  // 3 > 2
      {2, {"A", "B", "C"}, "A", true},   // listed: whatever the count
      {2, {"A", "B", "C"}, "C", true},
      {0, {"A"}, "B", false},            // the setting's "1" missing: only listed accounts
      {0, {"A"}, "A", true},
      {0, {}, "B", true},                // an empty list is a list: 0 <= 0
      {-1, {"A", "B", "C", "D"}, "E", true},  // negative: unsigned, admits everyone
  };
  for (const Case& c : cases) {
    auto record = base::make<AppSenseInfo>(SecureStore::inMemory());
    record->setHistory_begin_time(nowMs());
    record->setHistroy_user_list(c.listed);
    record->setServer_setting(setting(c.limit, kDay));
    EXPECT_EQ(record->canLoginWithAccount(c.asking), c.admitted) << c.limit << " " << c.asking;
    EXPECT_EQ(record->histroy_user_list(), c.listed) << "the check never changes the list";
  }
}

TEST_F(AppSenseInfoTest, AddingStartsAPeriodAppendsNewAccountsAndLeavesListedOnesAlone) {
  auto record = base::make<AppSenseInfo>(store);
  record->addHistoryAccount("");
  EXPECT_EQ(record->histroy_user_list(), std::nullopt);
  const double start = nowMs();
  record->addHistoryAccount("A");
  EXPECT_EQ(record->history_begin_time(), start);
  base::Clock::advanceVirtualTime(60);
  record->addHistoryAccount("B");
  record->addHistoryAccount("A");
  EXPECT_EQ(record->history_begin_time(), start) << "a listed account does not restart the period";
  EXPECT_EQ(record->histroy_user_list(), (List{"A", "B"}));
  EXPECT_EQ(attribute(SecureStore::kAccount), R"(["A","B"])");
  EXPECT_EQ(attribute(SecureStore::kComment), "1400000000000.000000");
}

TEST_F(AppSenseInfoTest, ThePeriodEndsOnlyStrictlyAfterItsLength) {
  auto record = base::make<AppSenseInfo>(store);
  record->addHistoryAccount("A");
  record->addHistoryAccount("B");
  record->setServer_setting(setting(1, kDay));
  base::Clock::advanceVirtualTime(86400.0);  // T + 86,400,000 ms
  EXPECT_FALSE(record->canLoginWithAccount("C")) << "2 > 1, the period still runs";
  EXPECT_EQ(record->histroy_user_list(), (List{"A", "B"}));
  base::Clock::advanceVirtualTime(0.001);  // T + 86,400,001 ms
  EXPECT_TRUE(record->canLoginWithAccount("C"));
  EXPECT_EQ(record->histroy_user_list(), std::nullopt);
  EXPECT_EQ(record->history_begin_time(), 0);
  EXPECT_EQ(attribute(SecureStore::kAccount), "");
  EXPECT_EQ(attribute(SecureStore::kComment), "");
}

TEST_F(AppSenseInfoTest, ANewSettingWhosePeriodHasRunOutClearsTheListBeforeItIsStored) {
  auto record = base::make<AppSenseInfo>(store);
  record->addHistoryAccount("A");
  base::Clock::advanceVirtualTime(3600);
  record->setServer_setting(setting(5, 1000));  // one second
  EXPECT_EQ(record->histroy_user_list(), std::nullopt);
  EXPECT_EQ(attribute(SecureStore::kDescription), R"({"1":5,"2":false,"3":1000})");
  // A list stored with no begin time and a setting: the first check clears it.
  auto stale = loadedFrom(R"(["X","Y"])", R"({"1":1,"2":true,"3":86400000})", "");
  EXPECT_EQ(stale->histroy_user_list(), (List{"X", "Y"})) << "no check while loading";
  EXPECT_TRUE(stale->canLoginWithAccount("Z"));
  EXPECT_EQ(stale->histroy_user_list(), std::nullopt);
}

TEST_F(AppSenseInfoTest, TheRecordSurvivesAReinstallAndBadTextsLoadAsNothing) {
  {
    auto record = base::make<AppSenseInfo>(store);
    record->setServer_did("did-77");
    record->addHistoryAccount("A");
    record->addHistoryAccount("02_weibo-uid");
    record->setServer_setting(setting(3, kDay));
  }
  auto again = base::make<AppSenseInfo>(store);
  EXPECT_EQ(again->server_did(), "did-77");
  EXPECT_EQ(again->histroy_user_list(), (List{"A", "02_weibo-uid"}));
  EXPECT_EQ(again->history_begin_time(), 1400000000000.0);
  ASSERT_TRUE(again->server_setting());
  EXPECT_EQ(again->server_setting()->maxUserCountPerDid, 3);
  EXPECT_EQ(again->server_setting()->didStatisticsExpireTime, kDay);
  EXPECT_TRUE(again->server_setting()->combineMainPage);
  EXPECT_TRUE(again->needAdminCheck());

  struct Bad {
    const char* list;
    const char* setting;
  };
  for (const Bad& bad : {Bad{"not json", "[1,2]"}, Bad{R"({"a":1})", "{"}, Bad{"", ""}}) {
    auto record = loadedFrom(bad.list, bad.setting, "junk");
    EXPECT_EQ(record->histroy_user_list(), std::nullopt) << bad.list;
    EXPECT_EQ(record->server_setting(), nullptr) << bad.setting;
    EXPECT_EQ(record->history_begin_time(), 0);
  }
  auto empty = loadedFrom("[]", "", "");
  EXPECT_EQ(empty->histroy_user_list(), List{}) << "an empty array is a list";
}

TEST_F(AppSenseInfoTest, TheDebugTextListsTheRecordAndCanLeaveTheAccountsOut) {
  auto record = base::make<AppSenseInfo>(store);
  record->setServer_did("did-1");
  const std::string before = record->debugDescription();
  EXPECT_EQ(before.substr(0, before.find("expire time")),
            "server_did : did-1 \nhistory_begin_time : 0.000000 \nhistroy_user_list : (0) \nserver_setting : \n");
  EXPECT_NE(before.find("expire time : 1970-01-01 00:00:00 +0000 \n"), std::string::npos) << before;
  record->addHistoryAccount("13900000001");
  record->setServer_setting(setting(2, 1000));
  base::Clock::advanceVirtualTime(0);
  const std::string full = record->debugDescription();
  EXPECT_NE(full.find("histroy_user_list : (1) \n\t13900000001 \n"), std::string::npos) << full;
  EXPECT_NE(full.find("server_setting : \n\tmaxUserCountPerDid : 2  \n\tcombineMainPage : 1  \n"
                      "\tdidStatisticsExpireTime : 1000.000000  \n\t \n"),
            std::string::npos)
      << full;
  EXPECT_NE(full.find("now time : 2014-05-13 16:53:20 +0000 \n"), std::string::npos) << full;
  const std::string hidden = record->debugDescription(false);
  EXPECT_EQ(hidden.find("13900000001"), std::string::npos);
  EXPECT_NE(hidden.find("histroy_user_list : (1) \n\t<hidden> \n"), std::string::npos);
}

TEST(ServerSettingTest, TheDictionaryFormGoesBothWays) {
  auto s = base::make<ServerSetting>();
  EXPECT_EQ(s->maxUserCountPerDid, 0);
  EXPECT_FALSE(s->combineMainPage) << "a fresh record holds NO";
  EXPECT_EQ(s->didStatisticsExpireTime, 0);
  s->convertFromDictionary(base::Value());
  EXPECT_FALSE(s->combineMainPage) << "nil changes nothing";
  s->convertFromDictionary(base::Value::dictionary({{"1", "4"}, {"3", 1.5}}));
  EXPECT_EQ(s->maxUserCountPerDid, 4);
  EXPECT_TRUE(s->combineMainPage) << "a missing \"2\" combines the pages";
  EXPECT_EQ(s->didStatisticsExpireTime, 1.5);
  s->convertFromDictionary(base::Value::dictionary({{"2", true}}));
  EXPECT_FALSE(s->combineMainPage);
  EXPECT_EQ(s->dictionary()["2"].boolValue(), true);
  EXPECT_EQ(s->debugDescription(), "maxUserCountPerDid : 0 \ncombineMainPage : 0 \ndidStatisticsExpireTime : 0.000000 \n");
}

}  // namespace
}  // namespace app_sense_info_test

namespace app_sense_info_test {
namespace {

TEST_F(AppSenseInfoTest, TheSessionKeepsTheRecordAndItsDeviceIdMarksRequestsFromTheNextStartOn) {
  base::Settings::set("shared_secure_dir", base::Value(base::Settings::getString("shared_secure_dir") + "/session"));
  CampusSingleton::releaseInstance();
  {
    auto session = CampusSingleton::sharedInstance();
    auto record = session->appSenseInfo();
    ASSERT_TRUE(record);
    session->updateServerSetting(base::Value::dictionary({{"1", 2}, {"2", true}, {"3", 1000.0}}));
    ASSERT_TRUE(record->server_setting());
    EXPECT_EQ(record->server_setting()->maxUserCountPerDid, 2);
    EXPECT_FALSE(record->needAdminCheck());
    session->updateServerSetting(base::Value());
    EXPECT_EQ(record->server_setting()->maxUserCountPerDid, 2) << "a reply without a setting keeps the last";
    session->setServerDid("did-from-server");
    EXPECT_EQ(record->server_did(), "did-from-server");
  }
  CampusSingleton::releaseInstance();
  auto next = CampusSingleton::sharedInstance();
  EXPECT_EQ(next->serverDid(), "did-from-server");
  EXPECT_NE(next->versionMark().find("&server_did=did-from-server"), std::string::npos) << next->versionMark();
  EXPECT_EQ(next->appSenseInfo()->server_setting()->maxUserCountPerDid, 2);
  CampusSingleton::releaseInstance();
  base::Settings::reset();
}

}  // namespace
}  // namespace app_sense_info_test
