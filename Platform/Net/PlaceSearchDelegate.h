// Told the answers of a net::PlaceSearch, on the main loop.
#pragma once

#include <vector>

#include "Platform/Net/PlaceSearch.h"

namespace net {

class PlaceSearchDelegate {
 public:
  virtual ~PlaceSearchDelegate() = default;
  // A page of a key-word search; `result` is empty unless `error` is 0.
  virtual void onGetPoiResult(PlaceSearch& search, const PlaceResult& result, int sequence, int error) = 0;
  // The places around a point; empty unless `error` is 0.
  virtual void onGetAddrResult(PlaceSearch& search, const std::vector<PlaceInfo>& poiList, int sequence,
                               int error) = 0;
};

}  // namespace net
