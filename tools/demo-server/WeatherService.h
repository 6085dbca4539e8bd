// demo::WeatherService: stand-ins of the public weather service and of a reverse geocoder, plain
// HTTP on the download host, without any sign-in (neither is the campus server):
//
//   GET "/outside/weather/data/<code>.html"   the six-day forecast of the city with that code:
//        {"weatherinfo": {"city", "city_en", "date_y" ("yyyy年M月d日", today by the demo's
//        wall clock, the one its "Date" headers give), "week" ("星期一"..), "cityid", "temp1".."temp6" ("25℃~18℃"), "weather1"..
//        "weather6", "img1".."img12" (two picture codes a day; "99" repeats the first),
//        "wind1".."wind6"}}. A code of no city here is answered 404.
//   GET "/outside/geocoder/reverse?location=LAT,LNG"
//        the city the position lies in: {"status": 0, "placemarks": [{"locality" ("南京市"),
//        "administrative_area" ("江苏省"), "country" ("中国")}]}, the nearest city within
//        kNearbyKm; none that near: {"status": 0, "placemarks": []}; a location that is not two
//        numbers on the globe: 400 {"status": 400}.
//
// The cities are the provincial capitals, the four municipalities, the two special regions,
// Taipei and a few large cities, under the codes of the app's city table. The forecast is made
// from the city's latitude, the season and the day, so it is the same for a day all run long.
#pragma once

#include <functional>
#include <string>

#include "tools/demo-server/DemoServer.h"

namespace demo {

class WeatherService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr const char* kWeatherPrefix = "/outside/weather";
  static constexpr const char* kGeocoderPrefix = "/outside/geocoder";
  static constexpr double kNearbyKm = 80;
  static constexpr int kDays = 6;

  // The service keeps no state: its routes are all there is.
  static void installNew(const Route& downloadRoute);

  // The answer for a city code at an instant (seconds since 1970); nil for an unknown code.
  static base::Value forecast(const std::string& code, double now);
  // The placemark of the nearest city within kNearbyKm; nil when there is none.
  static base::Value placemarkNear(double latitude, double longitude);
};

}  // namespace demo
