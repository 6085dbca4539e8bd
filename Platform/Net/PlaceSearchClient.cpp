/*
 * Turns place queries into HTTP requests and their JSON replies into places. A query takes a
 * sequence number, starts a request and returns the number; one lambda serves as both the finished
 * and the failed callback, parses a 200 reply and posts the outcome through the base class. The
 * parsers look at the reply's status before anything else and leave their output untouched when
 * they return an error.
 */
#include "Platform/Net/PlaceSearchClient.h"

#include <cmath>
#include <limits>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/Format.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"

namespace net {

namespace {

constexpr double kTimeoutSeconds = 20;

// Latitude comes first; six decimals are about a tenth of a metre, so 48.5 and 2.25 give
// "48.500000,2.250000".
std::string locationText(const GeoCoordinate& point) {
  return base::format("%.6f,%.6f", point.latitude, point.longitude);
}

bool readPlace(const base::Value& item, PlaceInfo* place) {
  if (!item.isDictionary() || !item["name"].isString()) return false;
  const base::Value location = item["location"];
  const base::Value lat = location["lat"], lng = location["lng"];
  // Booleans are ruled out separately, so that a JSON true cannot pass as the coordinate 1.
  if (!lat.isNumber() || lat.isBool() || !lng.isNumber() || lng.isBool()) return false;
  const double latitude = lat.doubleValue(), longitude = lng.doubleValue();
  // NaN compares false with everything and would slip past the two limits, hence the finite
  // checks. The limits are inclusive: latitude 90 passes, 90.1 does not.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
      std::fabs(longitude) > 180)
    return false;
  place->name = item["name"].stringValue();
  if (place->name.empty()) return false;
  place->pt = {latitude, longitude};
  return true;
}

// An unusable entry is dropped without failing the rest: three entries, one of them nameless, give
// two places. With no array to walk the list is empty, which is not an error.
std::vector<PlaceInfo> readPlaces(const base::Value& list) {
  std::vector<PlaceInfo> places;
  if (auto items = list.arrayRef()) {
    for (const auto& item : *items) {
      PlaceInfo place;
      if (readPlace(item, &place)) places.push_back(std::move(place));
    }
  }
  return places;
}

// The reply's status: 0, the service's own number, or kErrorNoAnswer for no readable reply.
int readStatus(const base::Value& reply) {
  if (!reply.isDictionary()) return PlaceSearch::kErrorNoAnswer;
  const base::Value status = reply["status"];
  if (!status.isInteger()) return PlaceSearch::kErrorNoAnswer;
  const std::int64_t n = status.integerValue();
  // Checked in 64 bits before narrowing: 4294967296 cast to int would typically become 0 and read
  // as success. Refusing negatives keeps -1 for kErrorNoAnswer alone.
  if (n < 0 || n > std::numeric_limits<int>::max()) return PlaceSearch::kErrorNoAnswer;
  return static_cast<int>(n);
}

// Leaves `*out` unchanged when it returns false.
bool readCount(const base::Value& value, int* out) {
  if (!value.isInteger()) return false;
  const std::int64_t n = value.integerValue();
  if (n < 0 || n > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(n);
  return true;
}

}  // namespace

std::shared_ptr<PlaceSearchClient> PlaceSearchClient::create() { return std::make_shared<PlaceSearchClient>(); }

PlaceSearchClient::PlaceSearchClient() : client_(std::make_unique<HttpClient>()) {}
PlaceSearchClient::~PlaceSearchClient() = default;

// Every trailing slash is removed because the callers append paths that begin with one: a base
// ending in "/map//" comes back ending in "/map".
std::string PlaceSearchClient::serviceBase() {
  std::string base = base::Settings::getString("map_service_base");
  if (base.empty()) base = base::Settings::getString("api_base") + "/outside/map";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

int PlaceSearchClient::parseSearchReply(std::string_view body, PlaceResult* result) {
  const base::Value reply = base::Json::parse(body);
  const int status = readStatus(reply);
  if (status != kErrorNone) return status;
  // Filled locally and moved out only after both counts are read, so a reply with status 0 but no
  // usable "page_num" leaves `*result` as it was.
  PlaceResult page;
  if (!readCount(reply["page_index"], &page.pageIndex) || !readCount(reply["page_num"], &page.pageNum))
    return kErrorNoAnswer;
  page.poiInfoList = readPlaces(reply["results"]);
  *result = std::move(page);
  return kErrorNone;
}

int PlaceSearchClient::parseGeocoderReply(std::string_view body, std::vector<PlaceInfo>* places) {
  const base::Value reply = base::Json::parse(body);
  const int status = readStatus(reply);
  if (status != kErrorNone) return status;
  *places = readPlaces(reply["result"]["pois"]);
  return kErrorNone;
}

int PlaceSearchClient::reverseGeocode(const GeoCoordinate& point) {
  const int sequence = nextSequence();
  auto request = HttpRequest::create(serviceBase() + "/geocoder?location=" +
                                     Url::encodeQueryValue(locationText(point)));
  request->setHeader("X-Map-Key", base::Settings::serviceKey("map_key"));
  request->setTimeout(kTimeoutSeconds);
  // The weak pointer has the base type, since that is where enable_shared_from_this sits. The
  // callback casts it back statically, which holds because it was made from this very object.
  std::weak_ptr<PlaceSearch> weak = weak_from_this();
  auto answer = [weak, sequence](HttpRequest& r) {
    auto self = std::static_pointer_cast<PlaceSearchClient>(weak.lock());
    if (!self) return;
    std::vector<PlaceInfo> places;
    int error = kErrorNoAnswer;
    // A failed request or another HTTP status skips the parser and keeps kErrorNoAnswer: a 500
    // reaches the delegate as -1.
    if (r.isFinished() && r.responseStatusCode() == 200) error = parseGeocoderReply(r.responseData(), &places);
    if (error != kErrorNone) TLOG_WARN("place service: no places around the point (%d)", error);
    self->postAddrResult(sequence, error == kErrorNone ? std::move(places) : std::vector<PlaceInfo>(), error);
  };
  HttpRequest::Callbacks callbacks;
  callbacks.finished = answer;
  callbacks.failed = answer;
  request->setCallbacks(std::move(callbacks));
  // Started last, so that the key, the timeout and the callbacks are in place before an answer can
  // come.
  client_->start(request);
  return sequence;
}

int PlaceSearchClient::poiSearchNearBy(const std::string& keyword, const GeoCoordinate& centre,
                                       int radiusMetres, int pageIndex) {
  const int sequence = nextSequence();
  // The key word is encoded so that its own characters cannot split the query: "A&B" stays one
  // value. The integers need no encoding.
  auto request = HttpRequest::create(
      serviceBase() + "/place/search?query=" + Url::encodeQueryValue(keyword) +
      "&location=" + Url::encodeQueryValue(locationText(centre)) + "&radius=" + std::to_string(radiusMetres) +
      "&page_index=" + std::to_string(pageIndex) + "&page_size=" + std::to_string(kPageSize));
  request->setHeader("X-Map-Key", base::Settings::serviceKey("map_key"));
  request->setTimeout(kTimeoutSeconds);
  std::weak_ptr<PlaceSearch> weak = weak_from_this();
  auto answer = [weak, sequence](HttpRequest& r) {
    auto self = std::static_pointer_cast<PlaceSearchClient>(weak.lock());
    if (!self) return;
    PlaceResult page;
    int error = kErrorNoAnswer;
    if (r.isFinished() && r.responseStatusCode() == 200) error = parseSearchReply(r.responseData(), &page);
    if (error != kErrorNone) TLOG_WARN("place service: the search found nothing (%d)", error);
    // On an error the delegate gets a default page whose pageIndex is 0 whatever page was asked
    // for, so the error has to be checked before the index is used.
    self->postPoiResult(sequence, error == kErrorNone ? std::move(page) : PlaceResult(), error);
  };
  HttpRequest::Callbacks callbacks;
  callbacks.finished = answer;
  callbacks.failed = answer;
  request->setCallbacks(std::move(callbacks));
  client_->start(request);
  return sequence;
}

}  // namespace net
