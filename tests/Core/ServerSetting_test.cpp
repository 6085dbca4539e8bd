// The server's switches: the record's two forms, and the per-device record that keeps the last
// one across launches and tells its observers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Base/Settings.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"

namespace {

using base::Value;

std::shared_ptr<ServerSetting> settingFrom(const Value& dic) {
  auto setting = std::make_shared<ServerSetting>();
  setting->convertFromDictionary(dic);
  return setting;
}

TEST(ServerSettingTest, TheServersKeysGiveTheSwitchesAndComeBackTheSameWay) {
  struct Case {
    const char* what;
    Value dic;
    int count;
    bool combined;
    double period;
  } cases[] = {
      {"all three", base::Json::parse(R"({"1": 3, "2": true, "3": 86400000})"), 3, false, 86400000},
      {"no \"2\": combined", base::Json::parse(R"({"1": 3})"), 3, true, 0},
      {"\"2\" false: combined", base::Json::parse(R"({"2": false})"), 0, true, 0},
      {"texts read as numbers", base::Json::parse(R"({"1": "5", "2": "1", "3": "1.5"})"), 5, false, 1.5},
      {"an empty dictionary", Value::dictionary(), 0, true, 0},
      {"nil: a fresh record", Value(), 0, false, 0},
      {"not a dictionary: a fresh record", Value::array({Value(1)}), 0, false, 0},
  };
  for (const auto& c : cases) {
    auto setting = settingFrom(c.dic);
    EXPECT_EQ(setting->maxUserCountPerDid, c.count) << c.what;
    EXPECT_EQ(setting->combineMainPage, c.combined) << c.what;
    EXPECT_DOUBLE_EQ(setting->didStatisticsExpireTime, c.period) << c.what;
    // The dictionary form is the server's: "2" inverted, and it reads back to an equal record.
    const Value back = setting->dictionary();
    EXPECT_EQ(back["2"].boolValue(), !c.combined) << c.what;
    EXPECT_TRUE(back["2"].isBool()) << c.what;
    auto again = settingFrom(back);
    EXPECT_EQ(again->maxUserCountPerDid, c.count) << c.what;
    EXPECT_EQ(again->combineMainPage, c.combined) << c.what;
    EXPECT_DOUBLE_EQ(again->didStatisticsExpireTime, c.period) << c.what;
  }
  EXPECT_EQ(settingFrom(base::Json::parse(R"({"1": 3, "3": 86400000})"))->debugDescription(),
            "maxUserCountPerDid : 3 \ncombineMainPage : 1 \ndidStatisticsExpireTime : 86400000.000000 \n");
}

class AppSenseInfoTest : public ::testing::Test {
 protected:
  std::shared_ptr<base::SecureStore> reopen() {
    return base::SecureStore::openFile(base::Settings::getString("shared_secure_dir"),
                                       base::SecureStore::kSharedStoreFileName);
  }
  std::string storedText() {
    auto item = reopen()->getItem(AppSenseInfo::kService, AppSenseInfo::kItemAccount);
    return item ? item->attribute(base::SecureStore::kDescription) : std::string("<no item>");
  }

  base::test::TaskEnvironment env;
};

TEST_F(AppSenseInfoTest, ASettingIsKeptForTheNextLaunchAndToldToObservers) {
  auto info = std::make_shared<AppSenseInfo>(reopen());
  EXPECT_FALSE(info->server_setting()) << "nothing stored yet";
  EXPECT_FALSE(info->needAdminCheck()) << "no setting: not combined";

  auto owner = std::make_shared<int>(0);
  std::vector<bool> heard;  // combineMainPage of each record told
  info->observeServer_setting(owner, [&](const std::shared_ptr<const ServerSetting>& s) {
    heard.push_back(s && s->combineMainPage);
  });
  info->setServer_setting(settingFrom(base::Json::parse(R"({"1": 3})")));
  EXPECT_TRUE(info->needAdminCheck());
  info->setServer_setting(settingFrom(base::Json::parse(R"({"1": 3})")));  // equal: told again
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));

  // The next launch reads the switches back before the server answers.
  const Value stored = base::Json::parse(storedText());
  EXPECT_EQ(stored["1"].intValue(), 3);
  EXPECT_FALSE(stored["2"].boolValue());
  auto relaunched = std::make_shared<AppSenseInfo>(reopen());
  ASSERT_TRUE(relaunched->server_setting());
  EXPECT_EQ(relaunched->server_setting()->maxUserCountPerDid, 3);
  EXPECT_TRUE(relaunched->needAdminCheck());

  // An owner that went away is not called; none stored leaves an empty text.
  owner.reset();
  info->setServer_setting(nullptr);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(storedText(), "");
  EXPECT_FALSE(std::make_shared<AppSenseInfo>(reopen())->server_setting());
}

TEST_F(AppSenseInfoTest, TheSessionSetsTheServersAnswerOnTheDeviceRecord) {
  Global::resetForTesting();
  CampusSingleton::releaseInstance();
  auto session = CampusSingleton::sharedInstance();
  bool separate = false;
  auto owner = std::make_shared<int>(0);
  session->appSenseInfo()->observeServer_setting(owner, [&](const std::shared_ptr<const ServerSetting>& s) {
    separate = s && !s->combineMainPage;
  });
  session->updateServerSetting(base::Json::parse(R"({"1": 2, "2": true, "3": 1000})"));
  EXPECT_TRUE(separate);
  EXPECT_FALSE(session->appSenseInfo()->needAdminCheck());
  // A reply without a setting gives a fresh record: not combined either.
  session->updateServerSetting(Value());
  ASSERT_TRUE(session->appSenseInfo()->server_setting());
  EXPECT_EQ(session->appSenseInfo()->server_setting()->maxUserCountPerDid, 0);
  EXPECT_FALSE(session->appSenseInfo()->needAdminCheck());
  CampusSingleton::releaseInstance();
  Global::resetForTesting();
}

}  // namespace
