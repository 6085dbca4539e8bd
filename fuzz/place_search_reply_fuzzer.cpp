// Replies of the map's place service (pages of a key-word search and the places around a
// point): never a crash, and whatever is read is a place with a name on the globe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Platform/Net/PlaceSearchClient.h"

namespace {

void check(const std::vector<net::PlaceInfo>& places) {
  for (const auto& p : places) {
    if (p.name.empty() || !(std::fabs(p.pt.latitude) <= 90) || !(std::fabs(p.pt.longitude) <= 180)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  net::PlaceResult page;
  if (net::PlaceSearchClient::parseSearchReply(body, &page) == 0) {
    if (page.pageIndex < 0 || page.pageNum < 0) std::abort();
    check(page.poiInfoList);
  }
  std::vector<net::PlaceInfo> places;
  if (net::PlaceSearchClient::parseGeocoderReply(body, &places) == 0) check(places);
  return 0;
}
