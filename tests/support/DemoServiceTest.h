// The fixture of the demo server's service suites: a fresh server on free loopback ports, its
// certificates in the case's temporary folder, and an HTTPS client that trusts it.
#pragma once

#include <map>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/DemoServer.h"

namespace testsupport {

class DemoServiceTest : public TemporaryFolderTest {
 protected:
  void SetUp() override {
    TemporaryFolderTest::SetUp();
    startServer();
  }
  // (Re)starts the server, as a new run would; with a state file it keeps what it saved there
  // across starts. `datedFromStart` serves the sample's times moved to the start, as a run does.
  void startServer(const std::string& stateFile = "", bool datedFromStart = false) {
    client_.reset();
    server_.reset();
    demo::DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    options.certDir = dir_ + "/certs";
    options.stateFile = stateFile;
    if (datedFromStart) options.sampleTimesDir = dir_ + "/sample-data";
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

  // The JSON reply of a GET of `path` below the API base, signed in as the sample account 20001.
  base::Value get(const std::string& path) {
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setCredentials("20001", "demo-apple-11");
    client_->startSynchronous(r);
    return base::Json::parse(r->responseString());
  }

  // The JSON reply of a request of `path` below the API base by one of the sample accounts
  // (20001, 20002 or 20003), which must answer HTTP 200.
  base::Value call(const std::string& method, const std::string& user, const std::string& path,
                   const std::string& body = "") {
    static const std::map<std::string, std::string> passwords{
        {"20001", "demo-apple-11"}, {"20002", "demo-pear-22"}, {"20003", "demo-plum-33"}};
    auto r = net::HttpRequest::create(server_->apiBase() + path);
    r->setMethod(method);
    r->setCredentials(user, passwords.at(user));
    if (!body.empty()) r->setBody(body);
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200) << path;
    return base::Json::parse(r->responseString());
  }

  std::unique_ptr<demo::DemoServer> server_;
  std::unique_ptr<net::HttpClient> client_;
};

}  // namespace testsupport
