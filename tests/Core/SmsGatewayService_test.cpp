// The demo server's stand-in SMS gateway over HTTPS: a text is kept with its recipients and
// listed in order, without any sign-in; bodies that are not a text to recipients are refused
// and keep nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/SmsGatewayService.h"

namespace sms_gateway_service_test {
namespace {

using base::Value;

class SmsGatewayServiceTest : public testsupport::TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = -1;
    options.certDir = dir_ + "/certs";
    server_ = std::make_unique<demo::DemoServer>(options);
    ASSERT_TRUE(server_->start());
    client_ = std::make_unique<net::HttpClient>();
    client_->setExtraCaFile(server_->caCertPath());
  }
  void TearDown() override {
    client_.reset();
    server_.reset();
    TemporaryFolderTest::TearDown();
  }
  // The HTTP status and the reply.
  std::pair<int, Value> call(const std::string& method, const std::string& body = "") {
    auto r = net::HttpRequest::create(server_->apiBase() + demo::SmsGatewayService::kPath);
    r->setMethod(method);
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }

  std::unique_ptr<demo::DemoServer> server_;
  std::unique_ptr<net::HttpClient> client_;
};

TEST_F(SmsGatewayServiceTest, TextsAreKeptInOrderAndMalformedOnesRefused) {
  struct Case {
    const char* body;
    int status;
  };
  const Case cases[] = {
      {R"({"to": ["13800000001"], "text": "快来加入我们"})", 200},
      {R"({"to": ["13800000002", "+86 139"], "text": ""})", 200},
      {R"({"to": [], "text": "x"})", 400},
      {R"({"to": "13800000001", "text": "x"})", 400},
      {R"({"to": ["13800000001", ""], "text": "x"})", 400},
      {R"({"to": ["13800000001", 7], "text": "x"})", 400},
      {R"({"to": ["13800000001"]})", 400},
      {R"({"to": ["13800000001"], "text": 5})", 400},
      {R"(["13800000001"])", 400},
      {"to=13800000001&text=x", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto [status, reply] = call("POST", c.body);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(reply["status"].stringValue(), c.status == 200 ? "0" : "400");
  }
  const auto [status, list] = call("GET");
  EXPECT_EQ(status, 200);
  const Value texts = list["messages"];
  ASSERT_EQ(texts.count(), 2u) << base::Json::write(list);
  EXPECT_EQ(base::Json::write(texts[0]["to"]), R"(["13800000001"])");
  EXPECT_EQ(texts[0]["text"].stringValue(), "快来加入我们");
  EXPECT_EQ(base::Json::write(texts[1]["to"]), R"(["13800000002","+86 139"])");
  EXPECT_LT(texts[0]["id"].intValue(), texts[1]["id"].intValue());
}

}  // namespace
}  // namespace sms_gateway_service_test
