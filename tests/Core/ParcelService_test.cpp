// The demo server's stand-in parcel-query service on the download host: a sample waybill
// answers its scan records newest first, an unknown one "查询失败：单号不存在" without records,
// and a query without a number or with an unknown carrier a "参数错误" refusal. No sign-in.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/ParcelService.h"

namespace parcel_service_test {
namespace {

using base::Value;

class ParcelServiceTest : public testsupport::DemoServiceTest {
 protected:
  Value query(const std::string& type, const std::string& postid) {
    auto r = net::HttpRequest::create(server_->downloadBase() + demo::ParcelService::kPath + "?type=" +
                                      net::Url::encodeQueryValue(type) + "&postid=" + net::Url::encodeQueryValue(postid));
    client_->startSynchronous(r);
    EXPECT_EQ(r->responseStatusCode(), 200);
    return base::Json::parse(r->responseString());
  }
};

TEST_F(ParcelServiceTest, AnswersWaybillsUnknownNumbersAndRefusals) {
  struct Case {
    const char* type;
    const char* postid;
    const char* message;
    std::size_t records;
  };
  const Case cases[] = {
      {"shunfeng", "927368415023", "ok", 6},
      {"ems", "EA123456785CN", "ok", 4},
      {"yuantong", "880171526349", "ok", 4},
      {"zhongtong", "768945012377", "ok", 3},
      {"yunda", "1901234567893", "ok", 3},
      {"shentong", "668123456789", "ok", 4},
      {"huitongkuaidi", "50123456789012", "ok", 3},
      {"yunda", "927368415023", "查询失败：单号不存在", 0},  // another carrier's waybill
      {"shunfeng", "12 3&x", "查询失败：单号不存在", 0},
      {"shunfeng", "", "参数错误：单号不能为空", 0},
      {"sf", "927368415023", "参数错误：快递公司编码不正确", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.postid);
    const Value answer = query(c.type, c.postid);
    EXPECT_EQ(answer["message"].stringValue(), c.message);
    EXPECT_EQ(answer["data"].count(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(answer["nu"].stringValue(), c.postid);
    EXPECT_EQ(answer["com"].stringValue(), c.type);
    EXPECT_EQ(answer["updatetime"], answer["data"][0]["time"]);
    // Newest first, every record a dated line with its text.
    for (std::size_t i = 0; i < c.records; ++i) {
      const Value scan = answer["data"][i];
      EXPECT_EQ(scan["time"].stringValue().size(), 19u);
      EXPECT_FALSE(scan["context"].stringValue().empty());
      if (i > 0) {
        EXPECT_LT(scan["time"].stringValue(), answer["data"][i - 1]["time"].stringValue());
      }
    }
  }
  const auto asked = server_->requests();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().queryValue("postid"), "927368415023");
  EXPECT_TRUE(asked.back().header("Authorization").empty());
}

// A sample parcel's state fits its age, moved to the first start as the sample afternoon is
// (01:10 of 14 May in China): one still on its way was last scanned within the day before, not
// weeks back; every scan lies before that afternoon.
TEST(ParcelSamples, AParcelOnItsWayWasLastScannedWithinTheDayBefore) {
  const std::string now = "2014-05-14 01:10:00";
  const std::string dayBefore = "2014-05-13 01:10:00";
  struct Waybill {
    const char* com;
    const char* nu;
  } waybills[] = {{"shunfeng", "927368415023"}, {"yuantong", "880171526349"}, {"ems", "EA123456785CN"},
                  {"zhongtong", "768945012377"}, {"yunda", "1901234567893"}, {"shentong", "668123456789"},
                  {"huitongkuaidi", "50123456789012"}};
  int onTheWay = 0;
  for (const Waybill& w : waybills) {
    SCOPED_TRACE(w.nu);
    const Value answer = demo::ParcelService::answer(w.com, w.nu);
    ASSERT_EQ(answer["status"].stringValue(), "200");
    const std::string newest = answer["data"][0]["time"].stringValue();
    EXPECT_LT(newest, now);
    if (answer["state"].stringValue() != "0") continue;
    ++onTheWay;
    EXPECT_GT(newest, dayBefore) << "on its way, last scanned " << newest;
  }
  EXPECT_GE(onTheWay, 1);
}

}  // namespace
}  // namespace parcel_service_test
