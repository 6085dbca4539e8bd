// The demo server's stand-ins of the public weather service and the reverse geocoder, plain
// HTTP on the download host: a city's six days in the answer's shape, dated today by the
// demo's clock; 404 for a code of no city; the city of a position, none far from every city,
// and 400 for a location that is not one.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include "Platform/Base/StdRegex.h"
#include <string>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"
#include "tests/support/DemoServiceTest.h"
#include "tools/demo-server/DemoServer.h"
#include "tools/demo-server/WeatherService.h"

namespace weather_service_test {
namespace {

using base::Value;

// The server and client come from the base fixture; this class adds only the unauthenticated
// request that both tests use.
class WeatherServiceTest : public testsupport::DemoServiceTest {
 protected:
  // The status and the JSON reply of a plain GET on the download host, without a sign-in.
  std::pair<int, Value> plainGet(const std::string& path) {
    auto r = net::HttpRequest::create(server_->downloadBase() + path);
    // The call blocks until the request is finished, so status and body can be read right after
    // it. An error reply is returned like any other, which lets tests check its status.
    client_->startSynchronous(r);
    return {r->responseStatusCode(), base::Json::parse(r->responseString())};
  }
};

TEST_F(WeatherServiceTest, ACitysCodeGetsSixDaysFromTodayAndAnUnknownCodeA404) {
  struct Case {
    const char* code;
    const char* city;
  } const cases[] = {{"101190101", "南京"}, {"101010100", "北京"}, {"101130101", "乌鲁木齐"}, {"101320101", "香港"}};
  base::Calendar calendar;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The time is taken before and after the request: if midnight passes in between, the server's
    // date may be that of either day, and both are accepted.
    const double before = static_cast<double>(std::time(nullptr));
    auto [status, answer] = plainGet(std::string("/outside/weather/data/") + c.code + ".html");
    ASSERT_EQ(status, 200);
    const Value info = answer["weatherinfo"];
    EXPECT_EQ(info["city"].stringValue(), c.city);
    EXPECT_EQ(info["cityid"].stringValue(), c.code);
    const base::DateComponents today = calendar.components(before);
    const base::DateComponents later = calendar.components(static_cast<double>(std::time(nullptr)));
    const std::string date = info["date_y"].stringValue();
    // Month and day carry no leading zero, as in 2024年3月5日.
    EXPECT_TRUE(date == base::format("%d年%d月%d日", today.year, today.month, today.day) ||
                date == base::format("%d年%d月%d日", later.year, later.month, later.day))
        << date;
    EXPECT_TRUE(info["week"].stringValue().starts_with("星期")) << info["week"].stringValue();
    // The day's high comes first and its low second, as in 28℃~19℃, each with an optional minus
    // sign. The high must be strictly greater.
    const std::regex temp("(-?\\d+)℃~(-?\\d+)℃");
    for (int i = 1; i <= 6; ++i) {
      std::smatch m;
      const std::string t = info[base::format("temp%d", i)].stringValue();
      ASSERT_TRUE(std::regex_match(t, m, temp)) << t;
      EXPECT_GT(std::stoi(m[1]), std::stoi(m[2])) << t;
      EXPECT_FALSE(info[base::format("weather%d", i)].stringValue().empty());
      EXPECT_FALSE(info[base::format("wind%d", i)].stringValue().empty());
      // Each day has two image numbers: day 1 uses img1 and img2, day 3 img5 and img6. Both must
      // lie in 0 to 31, but the second of a pair may also be 99.
      for (int k : {2 * i - 1, 2 * i}) {
        const int code = std::stoi(info[base::format("img%d", k)].stringValue());
        EXPECT_TRUE((code >= 0 && code <= 31) || (k % 2 == 0 && code == 99)) << k << ": " << code;
      }
    }
    // The days stop at six; a seventh must be absent, not empty.
    EXPECT_FALSE(info["temp7"].isPresent());
  }
  // In turn: a number of no city, a code that is no number, a known city with the wrong extension,
  // and no code at all.
  for (const char* path : {"/outside/weather/data/101999999.html", "/outside/weather/data/abc.html",
                           "/outside/weather/data/101190101.json", "/outside/weather/data/.html"})
    EXPECT_EQ(plainGet(path).first, 404) << path;
}

TEST_F(WeatherServiceTest, TheGeocoderNamesTheNearestCityAndNothingFarFromEveryCity) {
  // The second and third positions lie a little off the first city's or another's centre, so an
  // exact match would not do. The refused ones are text, a latitude beyond 90, a latitude without
  // a longitude, and an empty value.
  struct Case {
    const char* location;
    int status;
    const char* locality;  // "" for none
    const char* province;
  } const cases[] = {
      {"32.060000,118.800000", 200, "南京市", "江苏省"},
      {"32.10,118.95", 200, "南京市", "江苏省"},
      {"39.95,116.30", 200, "北京市", "北京市"},
      {"22.32,114.17", 200, "香港", "香港特别行政区"},
      {"0.000000,0.000000", 200, "", ""},
      {"35.0,80.0", 200, "", ""},
      {"abc", 400, "", ""},
      {"91,0", 400, "", ""},
      {"32.06", 400, "", ""},
      {"", 400, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    // The value is escaped because it goes into a query; an empty one still sends the parameter,
    // with nothing after the equals sign.
    auto [status, answer] = plainGet(std::string("/outside/geocoder/reverse?location=") + net::Url::encodeQueryValue(c.location));
    ASSERT_EQ(status, c.status);
    // The body has its own status: 0 for success, otherwise the HTTP code again. So 200 in the
    // reply line pairs with 0 here, and 400 with 400.
    EXPECT_EQ(answer["status"].intValue(), c.status == 200 ? 0 : c.status);
    if (c.status != 200) continue;
    const Value places = answer["placemarks"];
    // Checked before the count, so that a missing member cannot pass for an empty list.
    ASSERT_TRUE(places.isArray());
    // A valid position far from every city is no error: it answers 200 with an empty array, as for
    // 0,0 and 35,80.
    if (std::string(c.locality).empty()) {
      EXPECT_EQ(places.count(), 0u);
      continue;
    }
    // Stops the test unless there is exactly one place, as the lines below read the first entry.
    ASSERT_EQ(places.count(), 1u);
    EXPECT_EQ(places[0]["locality"].stringValue(), c.locality);
    EXPECT_EQ(places[0]["administrative_area"].stringValue(), c.province);
    EXPECT_EQ(places[0]["country"].stringValue(), "中国");
  }
}

}  // namespace
}  // namespace weather_service_test
