// The demo server's stand-in of the carrier's self-service hall: the RSA certificate it writes,
// the account page of each service for a parameter encrypted with it, block by block, the
// business page's orders by their links, and the
// error page for parameters that do not decrypt or do not name a usable account and service.
#include <gtest/gtest.h>

#include <ctime>

#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/CarrierHallService.h"
#include "tools/demo-server/DemoServer.h"

namespace carrier_hall_service_test {
namespace {

using demo::CarrierHallService;

std::string escaped(const std::string& base64) {
  std::string out;
  for (char c : base64) {
    if (c == '+') out += "%2B";
    else if (c == '/') out += "%2F";
    else if (c == '=') out += "%3D";
    else out += c;
  }
  return out;
}

class CarrierHallServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The hall's answer to a parameter text encrypted with its certificate.
  std::string open(const std::string& plain, int* status) {
    const auto cert = base::FileUtil::readFile(server_->carrierCertificatePath());
    EXPECT_TRUE(cert);
    const auto cipher = base::Crypto::rsaEncryptWithCertificate(base::Bytes(plain.begin(), plain.end()),
                                                                base::Bytes(cert->begin(), cert->end()));
    EXPECT_TRUE(cipher);
    return get(escaped(base::Crypto::base64Encode(cipher.value_or(base::Bytes{1}))), status);
  }
  std::string get(const std::string& para, int* status) {
    auto r = net::HttpRequest::create(server_->downloadBase() + CarrierHallService::kServletPath + "?para=" + para);
    client_->startSynchronous(r);
    *status = r->responseStatusCode();
    return r->responseString();
  }
};

TEST_F(CarrierHallServiceTest, EachServiceShowsTheAccountsPage) {
  const auto cert = base::FileUtil::readFile(server_->carrierCertificatePath());
  ASSERT_TRUE(cert);
  EXPECT_EQ(base::Crypto::rsaCertificateKeySize(base::Bytes(cert->begin(), cert->end())), 128u);
  const struct {
    const char* type;
    const char* extra;
    const char* title;
  } kCases[] = {{"18", "", "实时话费"},   {"9", "", "流量查询"},         {"20", "", "套餐查询"},
                {"22", "", "上月账单"},   {"27", "&familyId=2", "校园宽带"}, {"business1", "", "业务办理"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    int status = 0;
    // Long enough for two blocks of a 1024-bit key.
    const std::string page = open(std::string("areaCode=025&accNbr=13800138000&ztInterSource=ios&proId=58936&type=") +
                                      c.type + c.extra + "&pad=" + std::string(120, 'x'),
                                  &status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(page.find(std::string("<title>") + c.title), std::string::npos);
    EXPECT_NE(page.find("138****8000"), std::string::npos);
    EXPECT_EQ(page.find("13800138000"), std::string::npos) << "the number is shown masked";
    if (std::string(c.type) == "27") {
      // A line in service has not expired: its end lies after today.
      const auto at = page.find("-07-31");
      ASSERT_NE(at, std::string::npos);
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      EXPECT_GE(std::stoi(page.substr(at - 4, 4)), local.tm_year + 1900);
    }
  }
}

// Every 办理 of the business page is a link of the page's own address with its order, and the
// hall answers it with what was ordered; an order it does not offer gets the error page.
TEST_F(CarrierHallServiceTest, EachBusinessOfTheBusinessPageIsOrderedByItsLink) {
  int status = 0;
  const std::string page = open("areaCode=025&accNbr=13800138000&ztInterSource=ios&proId=58936&type=business1", &status);
  ASSERT_EQ(status, 200);
  std::vector<std::string> links;
  for (std::size_t at = page.find("<a href=\""); at != std::string::npos; at = page.find("<a href=\"", at + 1)) {
    const std::size_t from = at + 9;
    links.push_back(page.substr(from, page.find('"', from) - from));
  }
  ASSERT_EQ(links.size(), 3u) << page;
  const char* kOrdered[] = {"流量加油包", "来电提醒", "宽带续费"};
  for (std::size_t i = 0; i < links.size(); ++i) {
    SCOPED_TRACE(links[i]);
    const std::string suffix = "&amp;order=" + std::to_string(i);
    ASSERT_EQ(links[i].rfind("?para=", 0), 0u);
    ASSERT_EQ(links[i].substr(links[i].size() - suffix.size()), suffix);
    const std::string para = links[i].substr(6, links[i].size() - 6 - suffix.size());
    const std::string done = get(para + "&order=" + std::to_string(i), &status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(done.find(std::string("已为您办理「") + kOrdered[i] + "」"), std::string::npos) << done;
    EXPECT_NE(done.find("138****8000"), std::string::npos);
    get(para + "&order=3", &status);
    EXPECT_EQ(status, 400) << "no such business";
  }
}

TEST_F(CarrierHallServiceTest, UnusableParametersGetTheErrorPage) {
  const char* kPlain[] = {
      "areaCode=025&ztInterSource=ios&proId=58936&type=18",                  // no account
      "areaCode=025&accNbr=13800138000&ztInterSource=ios&proId=11111&type=18",  // another product
      "areaCode=025&accNbr=13800138000&ztInterSource=ios&proId=58936&type=77",  // no such service
      "areaCode=025&accNbr=13800138000&ztInterSource=ios&proId=58936&type=27",  // broadband without familyId
  };
  for (const char* plain : kPlain) {
    SCOPED_TRACE(plain);
    int status = 0;
    EXPECT_NE(open(plain, &status).find("参数错误"), std::string::npos);
    EXPECT_EQ(status, 400);
  }
  int status = 0;
  get("bm90IGNpcGhlcg%3D%3D", &status);
  EXPECT_EQ(status, 400) << "not cipher text";
  get("", &status);
  EXPECT_EQ(status, 400);
}

}  // namespace
}  // namespace carrier_hall_service_test
