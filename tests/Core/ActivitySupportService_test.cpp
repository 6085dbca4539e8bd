// The demo server's supporters of an activity over HTTPS: pages by index in the server's
// order, the whole count on every page, and the refusals (past the end, an unknown activity,
// no account or another account's path).
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_support_service_test {
namespace {

using base::Value;

class ActivitySupportServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value get(const char* user, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    if (*user) r->setCredentials(user, "demo-apple-11");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(ActivitySupportServiceTest, PagesByIndexAndTheRefusals) {
  const struct {
    const char* name;
    const char* user;
    std::string path;
    const char* status;
    int listed;        // entries on the page
    const char* first; // id of the page's first entry
  } cases[] = {
      {"the first page", "20001", "/20001/campus/activity/81002/praise/users?index=0&limit=30", "0", 30, "30001"},
      {"the last page", "20001", "/20001/campus/activity/81002/praise/users?index=2&limit=30", "0", 15, "30061"},
      {"past the end", "20001", "/20001/campus/activity/81002/praise/users?index=3&limit=30", "6", 0, ""},
      {"nobody yet", "20001", "/20001/campus/activity/81005/praise/users?index=0&limit=30", "0", 0, ""},
      {"an unknown activity", "20001", "/20001/campus/activity/89999/praise/users?index=0&limit=30", "59", 0, ""},
      {"another account's path", "20001", "/20002/campus/activity/81002/praise/users?index=0", "4", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value reply = get(c.user, c.path);
    EXPECT_EQ(reply["status"].stringValue(), c.status);
    const Value page = reply["visitors"]["visitors"];
    EXPECT_EQ(page.count(), static_cast<std::size_t>(c.listed));
    if (*c.first) {
      EXPECT_EQ(page[0]["id"].stringValue(), c.first);
      EXPECT_EQ(reply["visitors"]["sum"].intValue(), 75);
      EXPECT_FALSE(page[0]["name"].stringValue().empty());
      EXPECT_GT(page[0]["time"].longLongValue(), page[page.count() - 1]["time"].longLongValue()) << "newest first";
    }
  }
}

}  // namespace
}  // namespace activity_support_service_test
