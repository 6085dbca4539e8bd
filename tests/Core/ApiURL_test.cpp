// Request URLs of the API: ids keep today's URLs byte for byte, and no inserted text can change
// a URL's shape.
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"

#include <gtest/gtest.h>

#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "tests/Core/CoreTestEnvironment.h"

namespace api_url_test {
namespace {

class ApiURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::Settings::set("api_base", base::Value("https://api.test:8443"));
    CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "20001"}}));
  }
  void TearDown() override {
    coretest::releaseCore();
    base::Settings::reset();
  }
  base::test::TaskEnvironment env_;
};

TEST_F(ApiURLTest, IdsGiveTheSameURLsAsBeforeAndOddTextStaysInItsSegment) {
  const std::string uuid = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
  struct Case {
    std::string built;
    std::string expected;
  };
  const Case cases[] = {
      // plain digits and UUIDs: byte-identical to the URLs built by hand before
      {ApiURL::user("/campus/relation/%@", {"123456"}),
       "https://api.test:8443/20001/campus/relation/123456"},
      {ApiURL::user("/sms/%@/%@", {uuid, "77"}),
       "https://api.test:8443/20001/sms/" + uuid + "/77"},
      {ApiURL::user("/commodity/gift/%@/to/%@?credit=%@&activity_id=%@", {"9", "88", "-5", "0"}),
       "https://api.test:8443/20001/commodity/gift/9/to/88?credit=-5&activity_id=0"},
      {ApiURL::make("/0/campus/school/time?after=%@", {"1385000000"}),
       "https://api.test:8443/0/campus/school/time?after=1385000000"},
      {ApiURL::user("/notice"), "https://api.test:8443/20001/notice"},
      {ApiURL::make("/register"), "https://api.test:8443/register"},
      // text that would add a segment, a query key or a fragment is escaped
      {ApiURL::user("/campus/relation/%@", {"../../admin"}),
       "https://api.test:8443/20001/campus/relation/..%2F..%2Fadmin"},
      {ApiURL::user("/movie/schedule/%@?video_id=%@", {"1?x=2", "5&admin=1#top"}),
       "https://api.test:8443/20001/movie/schedule/1%3Fx%3D2?video_id=5%26admin%3D1%23top"},
      {ApiURL::user("/friend/alias/%@", {"小明 a+b"}),
       "https://api.test:8443/20001/friend/alias/%E5%B0%8F%E6%98%8E%20a%2Bb"},
      // an empty id leaves an empty segment rather than dropping it
      {ApiURL::user("/campus/relation/%@", {""}), "https://api.test:8443/20001/campus/relation/"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(ApiURLTest, TheUserIdIsEscapedAndTheBaseIsReadAtEachCall) {
  CampusSingleton::sharedInstance()->setAccount(base::Value::dictionary({{"userID", "1/2"}}));
  EXPECT_EQ(ApiURL::user("/notice"), "https://api.test:8443/1%2F2/notice");
  base::Settings::set("api_base", base::Value("https://other.test"));
  EXPECT_EQ(ApiURL::base(), "https://other.test");
  EXPECT_EQ(ApiURL::make("/user/mobile"), "https://other.test/user/mobile");
}

}  // namespace
}  // namespace api_url_test
