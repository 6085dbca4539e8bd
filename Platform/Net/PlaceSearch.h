// net::PlaceSearch: the map's place service, as the place picker sees it.
//
//   reverseGeocode(point)                        the places around a point: one page
//   poiSearchNearBy(word, centre, radius, page)  the places whose name holds a key word within
//                                                `radius` metres of a centre, a page at a time
//
// Each call returns the sequence number its answer carries (increasing per search object,
// never 0), so that a caller that started a newer search can tell a superseded answer from the
// one it waits for. Answers arrive on the main loop, to the delegate set when they arrive: a
// search object whose delegate was cleared (a covered screen) drops them. Error 0 is an
// answer; kErrorAmbiguous is the service's word for a starting point it cannot place;
// kErrorNoAnswer is a failed request or a reply that cannot be read; any other number is the
// service's own status (a refused key, say).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace net {

class PlaceSearchDelegate;

struct GeoCoordinate {
  double latitude = 0;
  double longitude = 0;
};

struct PlaceInfo {
  std::string name;
  GeoCoordinate pt;
};

// One page of a key-word search.
struct PlaceResult {
  int pageIndex = 0;  // the page answered, from 0
  int pageNum = 0;    // how many pages the search has
  std::vector<PlaceInfo> poiInfoList;
};

class PlaceSearch : public std::enable_shared_from_this<PlaceSearch> {
 public:
  static constexpr int kErrorNone = 0;
  static constexpr int kErrorNoAnswer = -1;
  static constexpr int kErrorAmbiguous = 4;

  virtual ~PlaceSearch();

  void setDelegate(std::weak_ptr<PlaceSearchDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<PlaceSearchDelegate> delegate() const { return delegate_.lock(); }

  virtual int reverseGeocode(const GeoCoordinate& point) = 0;
  virtual int poiSearchNearBy(const std::string& keyword, const GeoCoordinate& centre, int radiusMetres,
                              int pageIndex) = 0;

 protected:
  int nextSequence() { return ++sequence_; }
  // Hand an answer to the delegate on the main loop; any thread. Nothing happens when the
  // search object is gone or has no delegate by then.
  void postPoiResult(int sequence, PlaceResult result, int error);
  void postAddrResult(int sequence, std::vector<PlaceInfo> places, int error);

 private:
  std::weak_ptr<PlaceSearchDelegate> delegate_;
  int sequence_ = 0;
};

}  // namespace net
