// net::ReverseGeocoder: the place a position lies in (its city), from a reverse-geocoding
// service over HTTP with JSON replies; the platform has no geocoder of its own.
//
// Where: the setting "reverse_geocoder_base" ("" for "<download_host>/outside/geocoder", the
// demo server's stand-in).
//
//   GET <base>/reverse?location=LAT,LNG
//       {"status": 0, "placemarks": [{"locality": "南京市", "administrative_area": "江苏省",
//                                     "country": "中国"}, ...]}
//
// A status other than 0, or a reply that is not that, ends the lookup with kErrorNoAnswer; no
// reply at all with kErrorNetwork; an empty list with kErrorNoResult. A place that is not an
// object is left out. The request carries no credentials of any kind. One
// lookup at a time: a new one cancels the one running. The completion runs on the main loop,
// never after cancelGeocode() or the geocoder's end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace net {

class HttpClient;
class HttpRequest;

struct Placemark {
  std::string locality;            // the city
  std::string administrativeArea;  // the province
  std::string country;
};

class ReverseGeocoder : public std::enable_shared_from_this<ReverseGeocoder> {
 public:
  enum Error { kErrorNone = 0, kErrorNetwork = 2, kErrorNoAnswer = 3, kErrorNoResult = 8 };
  using Completion = std::function<void(const std::vector<Placemark>& placemarks, int error)>;

  static std::shared_ptr<ReverseGeocoder> create();
  ReverseGeocoder();
  ~ReverseGeocoder();

  void reverseGeocodeLocation(double latitude, double longitude, Completion completion);
  void cancelGeocode();
  bool isGeocoding() const { return request_ != nullptr; }

  // The reply's error (kErrorNone, or kErrorNoAnswer for a status other than 0 or a reply of
  // another shape) and its places.
  static int parseReply(std::string_view body, std::vector<Placemark>* placemarks);
  // A line for logs.
  static std::string errorDescription(int error);
  static std::string serviceBase();

 private:
  void finish(int sequence, std::vector<Placemark> placemarks, int error);

  std::unique_ptr<HttpClient> client_;
  std::shared_ptr<HttpRequest> request_;
  Completion completion_;
  int sequence_ = 0;
};

}  // namespace net
