/*
 * Makes up a repeatable six-day forecast for a city code and finds the known city nearest to a
 * position, both from one constant table. forecast looks the code up, then derives each day's
 * temperatures, sky and wind from latitude, time of year and a hash of code and day. placemarkNear
 * measures the distance to each city and keeps the closest within a limit. installNew puts both
 * behind GET routes that check the request text first and turn a nil result into a 404 or an empty
 * list. No state is shared between requests.
 */
#include "tools/demo-server/WeatherService.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"

namespace demo {

namespace {

// One row serves both lookups: forecast finds it by code and uses the latitude for its
// temperatures, placemarkNear finds it by position and answers name and province.
struct WeatherCity {
  const char* code;
  const char* name;      // as the geocoder reports it
  const char* english;
  const char* province;
  double latitude;
  double longitude;
};

// Codes must be unique, since the search by code stops at the first match. Row order otherwise
// matters only when two cities are equally near.
constexpr WeatherCity kWeatherCities[] = {
    {"101010100", "北京市", "beijing", "北京市", 39.904, 116.407},
    {"101020100", "上海市", "shanghai", "上海市", 31.230, 121.474},
    {"101030100", "天津市", "tianjin", "天津市", 39.125, 117.190},
    {"101040100", "重庆市", "chongqing", "重庆市", 29.563, 106.551},
    {"101050101", "哈尔滨市", "haerbin", "黑龙江省", 45.803, 126.535},
    {"101060101", "长春市", "changchun", "吉林省", 43.817, 125.324},
    {"101070101", "沈阳市", "shenyang", "辽宁省", 41.806, 123.432},
    {"101070201", "大连市", "dalian", "辽宁省", 38.914, 121.615},
    {"101080101", "呼和浩特市", "huhehaote", "内蒙古自治区", 40.842, 111.749},
    {"101090101", "石家庄市", "shijiazhuang", "河北省", 38.042, 114.514},
    {"101100101", "太原市", "taiyuan", "山西省", 37.870, 112.549},
    {"101110101", "西安市", "xian", "陕西省", 34.341, 108.940},
    {"101120101", "济南市", "jinan", "山东省", 36.651, 117.120},
    {"101120201", "青岛市", "qingdao", "山东省", 36.067, 120.383},
    {"101130101", "乌鲁木齐市", "wulumuqi", "新疆维吾尔自治区", 43.825, 87.617},
    {"101140101", "拉萨市", "lasa", "西藏自治区", 29.652, 91.172},
    {"101150101", "西宁市", "xining", "青海省", 36.617, 101.778},
    {"101160101", "兰州市", "lanzhou", "甘肃省", 36.061, 103.834},
    {"101170101", "银川市", "yinchuan", "宁夏回族自治区", 38.487, 106.231},
    {"101180101", "郑州市", "zhengzhou", "河南省", 34.747, 113.625},
    {"101190101", "南京市", "nanjing", "江苏省", 32.060, 118.797},
    {"101190201", "无锡市", "wuxi", "江苏省", 31.491, 120.312},
    {"101190401", "苏州市", "suzhou", "江苏省", 31.299, 120.585},
    {"101190601", "扬州市", "yangzhou", "江苏省", 32.394, 119.413},
    {"101190801", "徐州市", "xuzhou", "江苏省", 34.205, 117.284},
    {"101200101", "武汉市", "wuhan", "湖北省", 30.593, 114.305},
    {"101210101", "杭州市", "hangzhou", "浙江省", 30.274, 120.155},
    {"101210401", "宁波市", "ningbo", "浙江省", 29.868, 121.544},
    {"101220101", "合肥市", "hefei", "安徽省", 31.821, 117.227},
    {"101230101", "福州市", "fuzhou", "福建省", 26.074, 119.296},
    {"101230201", "厦门市", "xiamen", "福建省", 24.479, 118.089},
    {"101240101", "南昌市", "nanchang", "江西省", 28.682, 115.858},
    {"101250101", "长沙市", "changsha", "湖南省", 28.228, 112.939},
    {"101260101", "贵阳市", "guiyang", "贵州省", 26.647, 106.630},
    {"101270101", "成都市", "chengdu", "四川省", 30.573, 104.066},
    {"101280101", "广州市", "guangzhou", "广东省", 23.129, 113.264},
    {"101280601", "深圳市", "shenzhen", "广东省", 22.543, 114.058},
    {"101290101", "昆明市", "kunming", "云南省", 25.038, 102.718},
    {"101300101", "南宁市", "nanning", "广西壮族自治区", 22.817, 108.366},
    {"101310101", "海口市", "haikou", "海南省", 20.044, 110.199},
    {"101320101", "香港", "hongkong", "香港特别行政区", 22.320, 114.170},
    {"101330101", "澳门", "aomen", "澳门特别行政区", 22.199, 113.544},
    {"101340101", "台北市", "taibei", "台湾省", 25.033, 121.565},
};

// A sky's text and its two picture codes; from goes out under the odd img number of a day, to
// under the even one.
struct WeatherSky {
  const char* weather;
  int from;
  int to;  // 99: the same all day
};

// Warm-season and cold-season skies; a day picks one by the city and the day.
constexpr WeatherSky kWeatherWarmSkies[] = {
    {"晴", 0, 99},     {"多云", 1, 99},     {"晴转多云", 0, 1},  {"阴", 2, 99},
    {"小雨", 7, 99},   {"阵雨", 3, 99},     {"雷阵雨", 4, 99},   {"多云转晴", 1, 0},
    {"小雨转多云", 7, 1}, {"中雨", 8, 99},  {"多云", 1, 99},     {"晴", 0, 99},
};
// The pick is a remainder by the array's length, so adding or removing an entry here changes the
// skies of many days, not just one. The same holds for the warm skies and the winds.
constexpr WeatherSky kWeatherColdSkies[] = {
    {"晴", 0, 99}, {"多云", 1, 99}, {"阴", 2, 99}, {"小雪", 14, 99},
    {"雨夹雪", 6, 99}, {"雾", 18, 99}, {"多云转晴", 1, 0}, {"阴转小雪", 2, 14},
};
constexpr const char* kWeatherWinds[] = {"微风", "北风3-4级", "东南风小于3级", "南风3-4级", "西北风4-5级", "东风小于3级"};
// Indexed by a weekday that counts from 1 for Sunday; slot 0 is the empty text used for a value
// outside 1 to 7.
constexpr const char* kWeatherWeekNames[] = {"", "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means an
// unknown code.
const WeatherCity* weatherCityOf(const std::string& code) {
  for (const WeatherCity& c : kWeatherCities)
    if (code == c.code) return &c;
  return nullptr;
}

// A small fixed mix of the city and the day.
unsigned weatherMixOf(const std::string& code, long long dayNumber) {
  unsigned h = 2166136261u;
  // Unsigned arithmetic wraps on overflow by definition, so the same text gives the same value
  // each time. The cast keeps bytes above 127 from being sign-extended where char is signed.
  for (char ch : code) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  h = (h ^ static_cast<unsigned>(dayNumber & 0xffffffff)) * 16777619u;
  // Folds high bits into the low ones, because forecast takes its choices from bits 0, 4, 8 and 12
  // upwards.
  return h ^ (h >> 13);
}

// Great-circle distance by the haversine formula, on a sphere of radius 6371 km. Arguments are in
// degrees.
double weatherDistanceKm(double lat1, double lng1, double lat2, double lng2) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double dlat = (lat2 - lat1) * kRad, dlng = (lng2 - lng1) * kRad;
  const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlng / 2) * std::sin(dlng / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// Accepts the text only if strtod consumes all of it: "118.8" passes, "118.8x" and an empty text
// do not. "nan" and "inf" parse but are refused as not finite, so the range checks in the route
// compare real numbers.
std::optional<double> geocoderNumberOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The name the weather service writes: without the geocoder's final "市".
std::string weatherShortName(const std::string& name) {
  const std::string suffix = "市";
  // Sizes are in bytes, so the whole multi-byte character is cut; a name without it, such as "香港",
  // is returned unchanged.
  return name.ends_with(suffix) ? name.substr(0, name.size() - suffix.size()) : name;
}

}  // namespace

base::Value WeatherService::forecast(const std::string& code, double now) {
  const WeatherCity* city = weatherCityOf(code);
  if (!city) return base::Value();
  base::Calendar calendar;
  const double today = calendar.startOfDay(now);
  const base::DateComponents first = calendar.components(today);
  // Counted from the start of the day rather than from now, so all instants of one day share a
  // number and get the same forecast.
  const long long dayNumber = static_cast<long long>(std::floor(today / 86400));
  base::Value info = base::Value::dictionary({
      {"city", weatherShortName(city->name)},
      {"city_en", city->english},
      {"date_y", base::format("%d年%d月%d日", first.year, first.month, first.day)},
      {"week", kWeatherWeekNames[first.weekday >= 1 && first.weekday <= 7 ? first.weekday : 0]},
      {"cityid", city->code},
  });
  for (int i = 1; i <= kDays; ++i) {
    // Noon of day i, with i = 1 for today. Twelve hours of slack keep the date right even if a
    // clock change makes a day an hour longer or shorter.
    const double day = today + (i - 1) * 86400.0 + 43200;
    const base::DateComponents parts = calendar.components(day);
    // The mix follows the day itself, not its place in the forecast: tomorrow uses dayNumber + 1
    // today and, as day 1, the same number tomorrow.
    const unsigned mix = weatherMixOf(code, dayNumber + i - 1);
    // Warmest in late July, coldest in late January; colder to the north.
    const double season = std::cos((parts.dayOfYear - 205) / 365.0 * 2 * 3.14159265358979323846);
    // For latitude 32.06 on day 205, season is 1 and 21 + 12 - 1.545 rounds to 31; the mix then
    // shifts it by -2 to 2, giving 29 to 33. The remainder is cast to int before 2 is subtracted,
    // as an unsigned result would wrap below zero.
    const int high = static_cast<int>(std::lround(21 + 12 * season - (city->latitude - 30) * 0.75)) +
                     static_cast<int>(mix % 5) - 2;
    // The low lies 6 to 10 degrees under the high, so it can never exceed it.
    const int low = high - 6 - static_cast<int>((mix >> 4) % 5);
    const bool cold = high < 5;
    WeatherSky sky = cold ? kWeatherColdSkies[(mix >> 8) % (sizeof kWeatherColdSkies / sizeof kWeatherColdSkies[0])]
                          : kWeatherWarmSkies[(mix >> 8) % (sizeof kWeatherWarmSkies / sizeof kWeatherWarmSkies[0])];
    // Thunderstorms belong to warm days; a cool one gets showers instead.
    if (sky.from == 4 && high < 18) sky = {"阵雨", 3, 99};
    info.set(base::format("temp%d", i), base::format("%d℃~%d℃", high, low));
    info.set(base::format("weather%d", i), sky.weather);
    // Two pictures a day: day 1 fills img1 and img2, day 6 fills img11 and img12.
    info.set(base::format("img%d", 2 * i - 1), base::format("%d", sky.from));
    info.set(base::format("img%d", 2 * i), base::format("%d", sky.to));
    info.set(base::format("wind%d", i), kWeatherWinds[(mix >> 12) % (sizeof kWeatherWinds / sizeof kWeatherWinds[0])]);
  }
  return base::Value::dictionary({{"weatherinfo", info}});
}

base::Value WeatherService::placemarkNear(double latitude, double longitude) {
  const WeatherCity* nearest = nullptr;
  // Starting at the limit lets one comparison serve both as range check and as search for the
  // minimum. A city at exactly kNearbyKm counts, and of two equally near the later row wins.
  double best = kNearbyKm;
  for (const WeatherCity& c : kWeatherCities) {
    const double d = weatherDistanceKm(latitude, longitude, c.latitude, c.longitude);
    if (d <= best) {
      best = d;
      nearest = &c;
    }
  }
  if (!nearest) return base::Value();
  return base::Value::dictionary(
      {{"locality", nearest->name}, {"administrative_area", nearest->province}, {"country", "中国"}});
}

void WeatherService::installNew(const Route& downloadRoute) {
  downloadRoute("GET", std::string(kWeatherPrefix) + "/data/{file}", [](const RecordedRequest&, const DemoServer::Params& p) {
    const auto it = p.find("file");
    const std::string file = it == p.end() ? "" : it->second;
    const std::string suffix = ".html";
    // A bare ".html" is refused here too, so the code cut out below is never empty.
    if (file.size() <= suffix.size() || !file.ends_with(suffix)) return DemoReply::text(404, "not found");
    const base::Value answer = forecast(file.substr(0, file.size() - suffix.size()), static_cast<double>(std::time(nullptr)));
    if (!answer.isDictionary()) return DemoReply::text(404, "not found");
    return DemoReply::json(base::Json::write(answer));
  });
  downloadRoute("GET", std::string(kGeocoderPrefix) + "/reverse", [](const RecordedRequest& r, const DemoServer::Params&) {
    const std::string location = r.queryValue("location");
    const std::size_t comma = location.find(',');
    // Splits at the first comma; a second one stays in the longitude text and makes it fail to
    // parse, as in "32.06,118.8,1".
    const auto lat = comma == std::string::npos ? std::nullopt : geocoderNumberOf(location.substr(0, comma));
    const auto lng = comma == std::string::npos ? std::nullopt : geocoderNumberOf(location.substr(comma + 1));
    // The two empty checks must come first, since the range checks dereference the values. Exactly
    // 90 and 180 are accepted.
    if (!lat || !lng || std::fabs(*lat) > 90 || std::fabs(*lng) > 180)
      return DemoReply::json(R"({"status": 400})", 400);
    base::Value places = base::Value::array();
    const base::Value place = placemarkNear(*lat, *lng);
    // No city in range is still a success: status 0 with an empty list.
    if (place.isDictionary()) places.append(place);
    return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", 0}, {"placemarks", places}})));
  });
}

}  // namespace demo
