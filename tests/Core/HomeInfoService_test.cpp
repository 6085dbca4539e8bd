// The home's information as the demo server answers it: its counts are those of the pages
// behind them (the visitor list, the space's praises, the crush book), each user's own, and
// they follow a praise.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Value.h"
#include "tests/support/DemoServiceTest.h"

namespace home_info_service_test {
namespace {

using base::Value;

class HomeInfoServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value homePage(const std::string& user) { return call("GET", user, "/" + user + "/campus/myspace/home/info")["homePage"]; }
};

TEST_F(HomeInfoServiceTest, TheCountsAreThoseThePagesBehindThemList) {
  for (const char* user : {"20001", "20002"}) {
    SCOPED_TRACE(user);
    const std::string u = user;
    const Value page = homePage(u);
    const Value visits = call("GET", u, "/" + u + "/campus/search/visitor?index=0&limit=20")["visitors"];
    EXPECT_EQ(page["visitorCount"].stringValue(), std::to_string(visits["sum"].longLongValue()));
    EXPECT_EQ(page["visitor"]["id"], visits["visitors"][0]["id"]) << "the newest visitor";
    EXPECT_EQ(page["visitor"]["name"], visits["visitors"][0]["name"]);
    const Value realtime = call("GET", u, "/" + u + "/campus/student/" + u + "/realtime")["studentRealtimeInfo"];
    EXPECT_EQ(page["commendationCount"].stringValue(), std::to_string(realtime["praise_count"].intValue()));
    // The praises are the people who liked the space: the list of them holds as many.
    const Value praisers = call("GET", u, "/" + u + "/campus/myspace/praise/user?limit=20")["visitors"];
    EXPECT_EQ(page["commendationCount"].stringValue(), std::to_string(praisers["sum"].longLongValue()));
    EXPECT_EQ(praisers["visitors"].count(), static_cast<std::size_t>(praisers["sum"].longLongValue()));
    const Value admirers = call("GET", u, "/" + u + "/campus/relation/" + u)["relations"];
    EXPECT_EQ(page["relationCount"].stringValue(), std::to_string(admirers["count"].longLongValue()));
    // The figures no page lists stay the fixture's.
    EXPECT_EQ(page["schoolUserCount"].stringValue(), "2400");
  }
  EXPECT_EQ(homePage("20001")["visitorCount"].stringValue(), "26");
  EXPECT_EQ(homePage("20001")["commendationCount"].stringValue(), "7");

  // A praise from another user counts at once, on the home and in the space's summary alike.
  auto summaryPraises = [&](const std::string& owner) {
    return call("GET", "20001", "/20001/myspace/" + owner + "/spaceinfo")["spaceInfo"]["praise_count"].intValue();
  };
  EXPECT_EQ(summaryPraises("20001"), 7);
  const long long before = std::stoll(homePage("20002")["commendationCount"].stringValue());
  EXPECT_EQ(summaryPraises("20002"), before);
  EXPECT_EQ(call("POST", "20001", "/20001/campus/myspace/praise/space/20002?version=1")["status"].stringValue(), "0");
  EXPECT_EQ(homePage("20002")["commendationCount"].stringValue(), std::to_string(before + 1));
  EXPECT_EQ(summaryPraises("20002"), before + 1);
}

// The space's ♥ (its realtime "relationed_count") and the home's 暗恋 count the same people: the
// crush book's admirers and the crushes made from space pages, each person once; a new crush
// from a space page moves both.
TEST_F(HomeInfoServiceTest, TheAdmirersOfTheHomeAreThoseOfTheSpace) {
  auto spaceAdmirers = [&](const std::string& u) {
    return call("GET", "20001", "/20001/campus/student/" + u + "/realtime")["studentRealtimeInfo"]["relationed_count"].longLongValue();
  };
  auto homeAdmirers = [&](const std::string& u) { return std::stoll(homePage(u)["relationCount"].stringValue()); };
  // The demo user's book: a returned crush, a revealed admirer and three hidden ones, one of them
  // (20014) with a crush made from a space page too.
  EXPECT_EQ(homeAdmirers("20001"), 5);
  EXPECT_EQ(spaceAdmirers("20001"), 5);
  const long long before = homeAdmirers("20002");
  EXPECT_EQ(spaceAdmirers("20002"), before);
  ASSERT_EQ(call("POST", "20001", "/20001/campus/relation/20002")["status"].stringValue(), "0");
  EXPECT_EQ(homeAdmirers("20002"), before + 1);
  EXPECT_EQ(spaceAdmirers("20002"), before + 1);
}

}  // namespace
}  // namespace home_info_service_test
