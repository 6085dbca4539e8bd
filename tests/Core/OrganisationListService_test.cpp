// The demo server's organisation lists: "verify" picks organisations (1) or interest groups
// (0 or none) on the whole list, the type search and the keyword search; pages of thirty by
// "index"; the type inside "tag" as the app sends it, and "q" decoded; every organisation
// listed has a logo and a cover on the download host.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace organisation_list_service_test {
namespace {

using base::Value;

class OrganisationListServiceTest : public testsupport::DemoServiceTest {
 protected:
  int statusOf(const std::string& url) {
    auto r = net::HttpRequest::create(url);
    client_->startSynchronous(r);
    return r->responseStatusCode();
  }
};

TEST_F(OrganisationListServiceTest, VerifyPicksTheKindOnEveryListAndPagesByThirty) {
  const std::string base = "/20001/enterprise/1/group/";
  const std::string league = "q=%E5%9B%A2%E7%BB%84%E7%BB%87";  // 团组织
  struct Case {
    const char* what;
    std::string path;
    std::size_t count;
    bool organisations;
    bool all;
  } cases[] = {
      {"organisations, page 0", base + "active?verify=1&key=1&index=0&limit=30", 30, true, false},
      {"organisations, page 1", base + "active?verify=1&key=1&index=1&limit=30", 6, true, true},
      {"interest groups", base + "active?verify=0&key=1&index=0&limit=30", 27, false, true},
      {"a type as the app sends it", base + "tag/search?verify=1&tag=index=0&pageSize=30&" + league + "&key=1&index=0", 12,
       true, true},
      {"a type without verify finds no interest group", base + "tag/search?tag=index=0&pageSize=30&" + league + "&key=1&index=0",
       0, false, true},
      {"a keyword, decoded", base + "search?verify=1&key=1&index=0&pageSize=30&q=%E5%8D%8F%E4%BC%9A", 15, true, true},
      {"a keyword with a blank decoded from +", base + "search?verify=1&key=1&index=0&pageSize=30&q=%E6%A0%A1+", 0, true, true},
      {"the same keyword among interest groups", base + "search?verify=0&key=1&index=0&pageSize=30&q=%E5%8D%8F%E4%BC%9A", 0,
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value reply = get(c.path);
    ASSERT_EQ(reply["status"].stringValue(), "0");
    const Value groups = reply["groups"]["groups"];
    ASSERT_TRUE(groups.isArray());
    EXPECT_EQ(groups.count(), c.count);
    EXPECT_EQ(reply["groups"]["all"].boolValue(), c.all);
    for (std::size_t i = 0; i < groups.count(); ++i) {
      const Value g = groups[i];
      EXPECT_EQ(g["verify"].intValue() != 0, c.organisations) << g["name"].stringValue();
      if (!c.organisations) continue;
      for (const char* key : {"logo", "cover"}) {
        const std::string path = g[key].stringValue();
        ASSERT_FALSE(path.empty()) << key;
        EXPECT_EQ(statusOf(server_->downloadBase() + path), 200) << path;
      }
    }
  }
}

}  // namespace
}  // namespace organisation_list_service_test
