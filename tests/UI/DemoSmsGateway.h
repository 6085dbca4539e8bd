// The demo server's stand-in SMS gateway for tests of the app's texts: a demo server on free
// loopback ports, the setting "sms_gateway" naming its gateway, the shared HTTP client trusting
// its authority, and the texts the gateway kept. Include from test files only.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/SmsGatewayHandler.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/SmsGatewayService.h"

namespace demo_sms_gateway {

class Gateway {
 public:
  // Starts the server with its certificates under `dir`.
  bool start(const std::string& dir) {
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = -1;
    options.certDir = dir + "/sms-gateway-certs";
    server_ = std::make_unique<demo::DemoServer>(options);
    if (!server_->start()) return false;
    savedCa_ = net::HttpClient::shared().extraCaFile();
    net::HttpClient::shared().setExtraCaFile(server_->caCertPath());
    return true;
  }
  ~Gateway() {
    base::Settings::set(SmsGatewayHandler::kSettingName, base::Value(""));
    if (server_) {
      net::HttpClient::shared().setExtraCaFile(savedCa_);
      server_->stop();
    }
  }
  std::string url() const { return server_->apiBase() + demo::SmsGatewayService::kPath; }
  // Points the setting at this gateway.
  void name() const { base::Settings::set(SmsGatewayHandler::kSettingName, base::Value(url())); }

  // The texts kept, as the gateway lists them; nil when the list cannot be read.
  base::Value texts() const {
    auto request = net::HttpRequest::create(url());
    net::HttpClient::shared().startSynchronous(request);
    EXPECT_EQ(request->responseStatusCode(), 200);
    return base::Json::parse(request->responseData())["messages"];
  }

 private:
  std::unique_ptr<demo::DemoServer> server_;
  std::string savedCa_;
};

}  // namespace demo_sms_gateway
