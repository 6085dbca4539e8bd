// net::PlaceSearchClient: the place service over HTTP (JSON replies).
//
// Where: the setting "map_service_base" ("" for "<api_base>/outside/map", the demo server's
// stand-in). The app's map key, the outside-service key "map_key", goes in the header
// "X-Map-Key", never in a URL (URLs reach logs).
//
//   GET <base>/geocoder?location=LAT,LNG
//       {"status": 0, "result": {"pois": [PLACE, ...]}}
//   GET <base>/place/search?query=WORD&location=LAT,LNG&radius=R&page_index=I&page_size=N
//       {"status": 0, "page_index": I, "page_num": PAGES, "results": [PLACE, ...]}
//
// PLACE is {"name": text, "location": {"lat": number, "lng": number}}. A status other than 0
// is the answer's error; a place without a name or with coordinates off the globe is left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Net/PlaceSearch.h"

namespace net {

class HttpClient;

class PlaceSearchClient : public PlaceSearch {
 public:
  static constexpr int kPageSize = 10;

  static std::shared_ptr<PlaceSearchClient> create();
  PlaceSearchClient();
  // Cancels what is in flight; no answer of it arrives.
  ~PlaceSearchClient() override;

  int reverseGeocode(const GeoCoordinate& point) override;
  int poiSearchNearBy(const std::string& keyword, const GeoCoordinate& centre, int radiusMetres,
                      int pageIndex) override;

  // The replies' readers: the error the reply carries (PlaceSearch's numbers), the page or the
  // places filled when it is 0.
  static int parseSearchReply(std::string_view body, PlaceResult* result);
  static int parseGeocoderReply(std::string_view body, std::vector<PlaceInfo>* places);

  static std::string serviceBase();

 private:
  std::unique_ptr<HttpClient> client_;
};

}  // namespace net
