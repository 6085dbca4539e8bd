// The demo server's support, lottery and tickets over HTTPS: each account supports (or joins a
// lottery) once, grabs at most one ticket while the window is open and tickets are left, and
// another account's path is refused.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"

namespace activity_action_service_test {
namespace {

using base::Value;

class ActivityActionServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value post(const std::string& user, const std::string& password, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod("POST");
    r->setCredentials(user, password);
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(ActivityActionServiceTest, SupportLotteryAndTicketsKeepTheirStatePerAccount) {
  struct Case {
    const char* name;
    const char* user;
    std::string path;
    const char* status;
    const char* response;  // a part of it; "" for none at all
  } cases[] = {
      {"a lottery joined", "20001", "/20001/campus/activity/praise/81001", "0", "抽奖"},
      {"the lottery again", "20001", "/20001/campus/activity/praise/81001", "59", "抽奖"},
      {"a support", "20001", "/20001/campus/activity/praise/81002", "0", "支持"},
      {"a supporter from the start", "20002", "/20002/campus/activity/praise/81002", "59", "支持"},
      {"an unknown activity's support", "20001", "/20001/campus/activity/praise/89999", "59", "不存在"},
      {"the last ticket", "20001", "/20001/campus/activity/grab/81002", "0", "81002-1"},
      {"a second ticket", "20001", "/20001/campus/activity/grab/81002", "446", ""},
      {"none left", "20002", "/20002/campus/activity/grab/81002", "4", ""},
      {"a ticket of another activity", "20002", "/20002/campus/activity/grab/81001", "0", "81001-1"},
      {"before the window", "20001", "/20001/campus/activity/grab/81003", "72", ""},
      {"after the window", "20001", "/20001/campus/activity/grab/81004", "73", ""},
      {"an activity without tickets", "20001", "/20001/campus/activity/grab/81005", "4", ""},
      {"an unknown activity's ticket", "20001", "/20001/campus/activity/grab/89999", "59", ""},
      {"another account's path", "20001", "/20002/campus/activity/grab/81006", "403", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value reply = post(c.user, std::string(c.user) == "20001" ? "demo-apple-11" : "demo-pear-22", c.path);
    EXPECT_EQ(c.status, reply["status"].stringValue());
    if (*c.response) {
      EXPECT_NE(std::string::npos, reply["response"].stringValue().find(c.response)) << reply["response"].stringValue();
    } else {
      EXPECT_FALSE(reply["response"].isPresent());
    }
  }
}

}  // namespace
}  // namespace activity_action_service_test
