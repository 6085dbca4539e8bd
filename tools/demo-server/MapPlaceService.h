// demo::MapPlaceService: a loopback stand-in of the map's place service, so that no outside
// map service is ever called. It answers under "/outside/map" of the API host, from the sample
// places of fixtures/map_places.json (around the sample campus) and the map keys listed there:
//
//   GET "/outside/map/geocoder?location=LAT,LNG"
//        the places within kAroundMetres of the point, nearest first, at most kAroundCount:
//        {"status": 0, "result": {"pois": [PLACE, ...]}}
//   GET "/outside/map/place/search?query=WORD&location=LAT,LNG&radius=R&page_index=I&page_size=N"
//        the places whose name holds WORD within R metres (at most kMaxRadius), nearest first,
//        N a page (10 when missing, at most 20), pages from I = 0:
//        {"status": 0, "page_index": I, "page_num": PAGES, "results": [PLACE, ...]}
//
// PLACE is {"name", "location": {"lat", "lng"}}. The key comes in the header "X-Map-Key"; a
// missing or unknown one is answered {"status": 101}, an unreadable location {"status": 4},
// a blank WORD {"status": 2}.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "tools/demo-server/DemoServer.h"

namespace demo {

class MapPlaceService {
 public:
  using Route = std::function<void(std::string method, const std::string& pattern, DemoServer::Handler handler)>;

  static constexpr double kAroundMetres = 1000;
  static constexpr int kAroundCount = 10;
  static constexpr double kMaxRadius = 50000;
  static constexpr int kDefaultPageSize = 10;
  static constexpr int kMaxPageSize = 20;
  static constexpr int kStatusKeyRefused = 101;
  static constexpr int kStatusAmbiguous = 4;
  static constexpr int kStatusBadQuery = 2;

  // Reads places and keys from `placesFile` (missing: none, and every key is refused).
  explicit MapPlaceService(const std::string& placesFile);
  void install(const Route& route);
  // A service of `placesFile` whose routes keep it alive (also returned).
  static std::shared_ptr<MapPlaceService> installFrom(const std::string& placesFile, const Route& route);

  // What a client of the demo uses unless told otherwise: the first key listed ("" for none)
  // and the sample campus, the first place (its library), where the device stands when no
  // location service answers (false when no place is listed).
  std::string clientKey() const { return keys_.empty() ? std::string() : keys_.front(); }
  bool samplePosition(double* lat, double* lng) const;

 private:
  struct Place {
    std::string name;
    double lat = 0;
    double lng = 0;
  };
  bool keyAccepted(const RecordedRequest& r) const;
  DemoReply around(const RecordedRequest& r) const;
  DemoReply search(const RecordedRequest& r) const;

  std::vector<Place> places_;
  std::vector<std::string> keys_;
};

}  // namespace demo
