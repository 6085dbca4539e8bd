// The demo server's sign-in chest over HTTPS: the first credits list of an account grants a
// chest beside the credits rules, the chest opens once into the balance, and afterwards the
// list grants nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/ChestService.h"
#include "tools/demo-server/DemoServer.h"

namespace chest_service_test {
namespace {

using base::Value;

class ChestServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value call(const std::string& method, const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials("20001", "demo-apple-11");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }
  Value actions() { return call("GET", "/20001/credit?after=1&limit=500")["actions"]; }
  long long balance() { return call("GET", "/20001/credit/enter")["creditManage"]["all_credit"].longLongValue(); }

};

TEST_F(ChestServiceTest, TheFirstListGrantsAChestThatOpensOnceIntoTheBalance) {
  const Value granted = actions();
  EXPECT_GT(granted["actions"].count(), 0u) << "the credits rules stay in the list";
  EXPECT_EQ(granted["loginTimes"].intValue(), demo::ChestService::kLoginTimes);
  EXPECT_EQ(granted["chestType"].intValue(), demo::ChestService::kSilver);
  EXPECT_EQ(granted["now_credit"].intValue(), demo::ChestService::creditsOf(demo::ChestService::kSilver));
  const std::string chest = granted["chest_id"].stringValue();
  ASSERT_FALSE(chest.empty());
  EXPECT_EQ(actions()["chest_id"].stringValue(), chest) << "an unopened chest stays offered";

  const long long before = balance();
  const Value opened = call("POST", "/20001/credit/" + chest + "/chest");
  EXPECT_EQ(opened["status"].stringValue(), "0");
  EXPECT_EQ(opened["response"].longLongValue(), before + 20);
  EXPECT_EQ(balance(), before + 20);

  struct Case {
    std::string method, path, status;
  };
  const Case refused[] = {
      {"POST", "/20001/credit/" + chest + "/chest", "4"},  // opened already
      {"POST", "/20001/credit/chest-nobody/chest", "3"},  // never granted
      {"POST", "/20002/credit/" + chest + "/chest", "403"},
      {"GET", "/20002/credit?after=1&limit=500", "403"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(call(c.method, c.path)["status"].stringValue(), c.status);
  }
  EXPECT_EQ(balance(), before + 20) << "refused openings pay nothing";
  const Value after = actions();
  EXPECT_FALSE(after["chest_id"].isPresent()) << "no second chest in the same run";
  EXPECT_FALSE(after["loginTimes"].isPresent());
}

}  // namespace
}  // namespace chest_service_test
