// The demo server's common phone numbers: a category pages newest first by "after" and
// "before" with the marks the engine keeps, the last page says "all", and an unknown category
// is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/CampusPhoneService.h"
#include "tools/demo-server/DemoServer.h"

namespace campus_phone_service_test {
namespace {

using base::Value;

class CampusPhoneServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value page(const std::string& query) { return get("/20001/campus/phone?" + query); }
  static std::vector<std::string> names(const Value& reply) {
    std::vector<std::string> out;
    reply.valueForKeyPath("phoneInfos.infos").forEachItem([&](const Value& e) { out.push_back(e["name"].stringValue()); });
    return out;
  }
};

TEST_F(CampusPhoneServiceTest, ACategoryPagesNewestFirstUntilAll) {
  const std::size_t total = demo::CampusPhoneService::entriesOfType(2).count();
  ASSERT_GT(total, 20u) << "daily life spans two pages";

  const Value first = page("type=2&after=1&limit=20");
  EXPECT_EQ(first["status"].stringValue(), "0");
  const Value infos = first["phoneInfos"];
  ASSERT_EQ(infos["infos"].count(), 20u);
  EXPECT_FALSE(infos["all"].boolValue());
  EXPECT_EQ(names(first).front(), "校保卫处");
  infos["infos"].forEachItem([](const Value& e) {
    EXPECT_EQ(e["type"].intValue(), 2);
    for (const char* key : {"id", "name", "mobile", "disabled", "time", "update_time"}) EXPECT_TRUE(e[key].isPresent()) << key;
  });
  EXPECT_EQ(infos["after"], infos["infos"][0]["time"]);
  EXPECT_EQ(infos["before"], infos["infos"][19]["time"]);

  const Value older = page("type=2&before=" + infos["before"].stringValue() + "&limit=20");
  EXPECT_EQ(older["phoneInfos"]["infos"].count(), total - 20);
  EXPECT_TRUE(older["phoneInfos"]["all"].boolValue());

  // Nothing newer than the newest mark; a small category fits one page.
  const Value none = page("type=2&after=" + infos["after"].stringValue() + "&limit=20");
  EXPECT_EQ(none["phoneInfos"]["infos"].count(), 0u);
  const Value banks = page("type=3&after=1&limit=20");
  EXPECT_TRUE(banks["phoneInfos"]["all"].boolValue());
  EXPECT_EQ(names(banks).front(), "工商银行");

  for (const char* bad : {"type=0&after=1", "type=4&after=1", "after=1"}) {
    EXPECT_EQ(page(bad)["status"].stringValue(), "400") << bad;
  }
}

}  // namespace
}  // namespace campus_phone_service_test
