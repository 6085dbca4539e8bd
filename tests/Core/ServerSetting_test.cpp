// The server's switches as the home follows them: every setting the server sends reaches the
// observers of the per-device record, from the session's hand-over on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/SecureStore.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/AppSenseInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/Session/ServerSetting.h"

namespace server_setting_test {
namespace {

// Turns JSON text into a setting by way of convertFromDictionary. The cases below show key "2"
// driving combineMainPage in reverse: {"1": 3} gives true, and adding "2": true gives false.
std::shared_ptr<ServerSetting> settingFrom(const char* json) {
  auto setting = base::make<ServerSetting>();
  setting->convertFromDictionary(base::Json::parse(json));
  return setting;
}

TEST(ServerSettingObserversTest, EachSettingIsToldAndAnOwnerThatWentIsNot) {
  base::test::TaskEnvironment env;
  auto info = base::make<AppSenseInfo>(base::SecureStore::inMemory());
  // The observation lives as long as this pointer does; the number it holds is not read.
  auto owner = std::make_shared<int>(0);
  std::vector<bool> heard;  // combineMainPage of each setting told; false for none
  info->observeServer_setting(
      owner, [&](const std::shared_ptr<ServerSetting>& s) { heard.push_back(s && s->combineMainPage); },
      /*initial=*/true);
  // The initial call passes a null setting, which the lambda records as false.
  EXPECT_EQ(heard, std::vector<bool>{false}) << "none yet, told at once";
  info->setServer_setting(settingFrom(R"({"1": 3})"));
  info->setServer_setting(settingFrom(R"({"1": 3})"));  // equal: told again
  info->setServer_setting(settingFrom(R"({"1": 3, "2": true})"));
  EXPECT_EQ(heard, (std::vector<bool>{false, true, true, false}));
  EXPECT_FALSE(info->needAdminCheck());
  // Dropping the last reference ends the calls but not the record: the next setting is still
  // stored, so needAdminCheck turns from false to true while heard stays at four entries.
  owner.reset();
  info->setServer_setting(settingFrom(R"({"1": 3})"));
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_TRUE(info->needAdminCheck());
}

TEST(ServerSettingObserversTest, TheSessionHandsTheServersAnswerToTheRecord) {
  base::test::TaskEnvironment env;
  Global::resetForTesting();
  CampusSingleton::releaseInstance();
  auto session = CampusSingleton::sharedInstance();
  ASSERT_TRUE(session->appSenseInfo());
  // Starts false, so a null or combined setting leaves it alone and the assertion needs a real
  // setting to have arrived.
  bool separate = false;
  auto owner = std::make_shared<int>(0);
  session->appSenseInfo()->observeServer_setting(
      owner, [&](const std::shared_ptr<ServerSetting>& s) { separate = s && !s->combineMainPage; });
  session->updateServerSetting(base::Json::parse(R"({"1": 2, "2": true, "3": 1000})"));
  EXPECT_TRUE(separate);
  EXPECT_FALSE(session->appSenseInfo()->needAdminCheck());
  // The test lets go of its own reference first, so it does not keep the session alive past
  // releaseInstance.
  session.reset();
  CampusSingleton::releaseInstance();
  Global::resetForTesting();
}

}  // namespace
}  // namespace server_setting_test
