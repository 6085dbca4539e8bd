/*
 * Stands in for a map service: it finds named places near a position, or by a word within a
 * radius. Accepted keys and places are loaded once and only read afterwards, so handlers can keep
 * pointers into the place list. Each request passes the key check, then has its location parsed,
 * and only then are distances measured. Both handlers sort by distance before cutting the list, so
 * the nearest places come first.
 */
#include "tools/demo-server/MapPlaceService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/StringUtil.h"

namespace demo {

namespace map_place_service {
namespace {

// In metres, which makes every distance and radius here metres too.
constexpr double kEarthRadius = 6371000;

struct Point {
  double lat = 0;
  double lng = 0;
};

// "LAT,LNG" in decimal degrees, on the globe.
std::optional<Point> readLocation(const std::string& text) {
  // Splits at the first comma. A second one ends up in the longitude text, where the number check
  // refuses it: "39.9,116.4,5" gives no point.
  const auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::string latText = text.substr(0, comma), lngText = text.substr(comma + 1);
  // Needed before strtod: for an empty string its end pointer would already be at the terminator,
  // and the text would pass as 0.
  if (latText.empty() || lngText.empty()) return std::nullopt;
  char* end = nullptr;
  const double lat = std::strtod(latText.c_str(), &end);
  // Anything left after the number, as in "39.9x", refuses the whole location.
  if (*end != '\0') return std::nullopt;
  const double lng = std::strtod(lngText.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  // strtod also accepts "nan" and "inf". A NaN would slip through the range tests, because
  // comparisons with it are false.
  if (!std::isfinite(lat) || !std::isfinite(lng) || std::fabs(lat) > 90 || std::fabs(lng) > 180)
    return std::nullopt;
  return Point{lat, lng};
}

// Haversine great-circle distance; one degree of latitude comes to about 111195 metres.
double metresBetween(const Point& a, double lat, double lng) {
  constexpr double kRad = M_PI / 180;
  const double dLat = (lat - a.lat) * kRad, dLng = (lng - a.lng) * kRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.lat * kRad) * std::cos(lat * kRad) * std::sin(dLng / 2) * std::sin(dLng / 2);
  // Rounding can push the root slightly above 1, where asin would return NaN, so it is capped.
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

DemoReply status(int code) { return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", code}}))); }

}  // namespace
}  // namespace map_place_service

// An unreadable file leaves both lists empty; with no keys, every request is then refused.
MapPlaceService::MapPlaceService(const std::string& placesFile) {
  const base::Value doc = base::Json::parse(base::FileUtil::readText(placesFile).value_or("{}"));
  if (auto keys = doc["keys"].arrayRef()) {
    for (const auto& k : *keys)
      if (!k.stringValue().empty()) keys_.push_back(k.stringValue());
  }
  if (auto list = doc["places"].arrayRef()) {
    for (const auto& p : *list) {
      Place place{p["name"].stringValue(), p["location"]["lat"].doubleValue(), p["location"]["lng"].doubleValue()};
      // Nameless entries are dropped, so each place kept can be shown by name.
      if (!place.name.empty()) places_.push_back(std::move(place));
    }
  }
}

void MapPlaceService::install(const Route& route) {
  route("GET", "/outside/map/geocoder", [this](const RecordedRequest& r, const DemoServer::Params&) {
    return keyAccepted(r) ? around(r) : map_place_service::status(kStatusKeyRefused);
  });
  route("GET", "/outside/map/place/search", [this](const RecordedRequest& r, const DemoServer::Params&) {
    return keyAccepted(r) ? search(r) : map_place_service::status(kStatusKeyRefused);
  });
}

// The routes share ownership of the service, so it lives on even if the caller drops the returned
// pointer.
std::shared_ptr<MapPlaceService> MapPlaceService::installFrom(const std::string& placesFile, const Route& route) {
  auto service = std::make_shared<MapPlaceService>(placesFile);
  service->install([&route, service](std::string method, const std::string& pattern, DemoServer::Handler handler) {
    route(std::move(method), pattern, [service, handler = std::move(handler)](const RecordedRequest& r,
                                                                              const DemoServer::Params& p) {
      return handler(r, p);
    });
  });
  return service;
}

// Gives the first place kept from the file. Without places it returns false and leaves both
// outputs untouched.
bool MapPlaceService::samplePosition(double* lat, double* lng) const {
  if (places_.empty()) return false;
  *lat = places_.front().lat;
  *lng = places_.front().lng;
  return true;
}

bool MapPlaceService::keyAccepted(const RecordedRequest& r) const {
  const std::string key = r.header("X-Map-Key");
  return !key.empty() && std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

namespace map_place_service {
namespace {

base::Value placeValue(const std::string& name, double lat, double lng) {
  return base::Value::dictionary(
      {{"name", name}, {"location", base::Value::dictionary({{"lat", lat}, {"lng", lng}})}});
}

}  // namespace
}  // namespace map_place_service

DemoReply MapPlaceService::around(const RecordedRequest& r) const {
  const auto centre = map_place_service::readLocation(r.queryValue("location"));
  if (!centre) return map_place_service::status(kStatusAmbiguous);
  std::vector<std::pair<double, const Place*>> near;
  for (const auto& p : places_) {
    const double d = map_place_service::metresBetween(*centre, p.lat, p.lng);
    if (d <= kAroundMetres) near.emplace_back(d, &p);
  }
  // Only distances are compared; the stable sort keeps places at equal distance in file order, so
  // replies are repeatable.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Cut after sorting, so the places dropped are the farthest.
  if (near.size() > static_cast<std::size_t>(kAroundCount)) near.resize(kAroundCount);
  base::Value pois = base::Value::array();
  for (const auto& [d, p] : near) pois.append(map_place_service::placeValue(p->name, p->lat, p->lng));
  return DemoReply::json(base::Json::write(base::Value::dictionary(
      {{"status", 0}, {"result", base::Value::dictionary({{"pois", pois}})}})));
}

DemoReply MapPlaceService::search(const RecordedRequest& r) const {
  const auto centre = map_place_service::readLocation(r.queryValue("location"));
  if (!centre) return map_place_service::status(kStatusAmbiguous);
  const std::string word = r.queryValue("query");
  if (base::isBlank(word)) return map_place_service::status(kStatusBadQuery);
  // A negative radius becomes 0, which matches only places at the centre itself.
  const double radius = std::clamp(static_cast<double>(r.queryNumber("radius", 1000)), 0.0, kMaxRadius);
  const long long index = std::clamp(r.queryNumber("page_index", 0), 0LL, 1000000LL);
  long long size = r.queryNumber("page_size", kDefaultPageSize);
  // Zero or a negative size means the default. Bounding both index and size also keeps index *
  // size small enough not to overflow.
  size = std::clamp(size <= 0 ? kDefaultPageSize : size, 1LL, static_cast<long long>(kMaxPageSize));
  std::vector<std::pair<double, const Place*>> found;
  for (const auto& p : places_) {
    // Plain substring match on bytes, so case matters. It comes before the distance because it is
    // the cheaper test.
    if (p.name.find(word) == std::string::npos) continue;
    const double d = map_place_service::metresBetween(*centre, p.lat, p.lng);
    if (d <= radius) found.emplace_back(d, &p);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Rounds up: 45 places at size 20 give (45 + 19) / 20 = 3 pages, and no places give 0.
  const long long pages = (static_cast<long long>(found.size()) + size - 1) / size;
  base::Value results = base::Value::array();
  // Page 2 of those 45 covers 40 to 44. An index past the end runs no steps, so results are empty
  // while page_num still tells how many pages exist.
  for (long long i = index * size; i < std::min<long long>(found.size(), (index + 1) * size); ++i)
    results.append(map_place_service::placeValue(found[i].second->name, found[i].second->lat, found[i].second->lng));
  return DemoReply::json(base::Json::write(base::Value::dictionary({{"status", 0},
                                                                     {"page_index", index},
                                                                     {"page_num", pages},
                                                                     {"results", results}})));
}

}  // namespace demo
