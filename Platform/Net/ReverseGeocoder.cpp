/*
 * Looks up the place at a position with one HTTP GET and hands the parsed answer to a completion
 * on the main loop. Each lookup takes a fresh sequence number, which its answer carries along with
 * a weak reference, so finish() can drop an answer that was cancelled or overtaken. The request's
 * callback touches no member: it parses the body into locals and posts them, leaving the state
 * changes to finish().
 */
#include "Platform/Net/ReverseGeocoder.h"

#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Url.h"

namespace net {

namespace {

constexpr double kGeocoderTimeoutSeconds = 20;
constexpr std::size_t kGeocoderMaxPlacemarks = 10;

// A missing or non-text field becomes an empty string, and the placemark is still kept.
std::string placemarkText(const base::Value& value) { return value.isString() ? value.stringValue() : std::string(); }

}  // namespace

std::shared_ptr<ReverseGeocoder> ReverseGeocoder::create() { return std::make_shared<ReverseGeocoder>(); }

ReverseGeocoder::ReverseGeocoder() : client_(std::make_unique<HttpClient>()) {}

ReverseGeocoder::~ReverseGeocoder() { cancelGeocode(); }

std::string ReverseGeocoder::serviceBase() {
  std::string base = base::Settings::getString("reverse_geocoder_base");
  if (base.empty()) base = base::Settings::getString("download_host") + "/outside/geocoder";
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

int ReverseGeocoder::parseReply(std::string_view body, std::vector<Placemark>* placemarks) {
  const base::Value reply = base::Json::parse(body);
  if (!reply.isDictionary()) return kErrorNoAnswer;
  const base::Value status = reply["status"];
  // A boolean is refused by name, so that false cannot pass for status 0.
  if (!status.isInteger() || status.isBool()) return kErrorNoAnswer;
  if (status.integerValue() != 0) return kErrorNoAnswer;
  const base::Value list = reply["placemarks"];
  if (!list.isArray()) return kErrorNoAnswer;
  // Places are gathered locally, so the caller's vector is replaced only on success and stays
  // untouched on an error.
  std::vector<Placemark> out;
  list.forEachItem([&](const base::Value& item) {
    // Items that are not objects do not count towards the limit of ten; those after the tenth
    // place are skipped.
    if (!item.isDictionary() || out.size() >= kGeocoderMaxPlacemarks) return;
    out.push_back({placemarkText(item["locality"]), placemarkText(item["administrative_area"]), placemarkText(item["country"])});
  });
  *placemarks = std::move(out);
  return kErrorNone;
}

std::string ReverseGeocoder::errorDescription(int error) {
  switch (error) {
    case kErrorNone: return "no error";
    case kErrorNetwork: return "the geocoding service could not be reached";
    case kErrorNoAnswer: return "the geocoding service gave no readable answer";
    case kErrorNoResult: return "no place at this position";
    default: return base::format("geocoding error %d", error);
  }
}

void ReverseGeocoder::reverseGeocodeLocation(double latitude, double longitude, Completion completion) {
  // This must come before the new completion is stored, since it clears completion_. The overtaken
  // lookup's completion is dropped without being called.
  cancelGeocode();
  // The cancel above has already raised the number once, so the first lookup of a new object runs
  // as 2.
  const int sequence = ++sequence_;
  completion_ = std::move(completion);
  // Six decimals are always written and the comma is escaped: 32.06 and 118.8 become
  // "32.060000%2C118.800000".
  request_ = HttpRequest::create(serviceBase() + "/reverse?location=" +
                                 Url::encodeQueryValue(base::format("%.6f,%.6f", latitude, longitude)));
  request_->setTimeout(kGeocoderTimeoutSeconds);
  std::weak_ptr<ReverseGeocoder> weak = weak_from_this();
  // Serves success and failure alike. A request that did not finish keeps kErrorNetwork; a
  // finished one with a status code other than 200 gives kErrorNoAnswer without its body being
  // parsed.
  auto answer = [weak, sequence](HttpRequest& r) {
    std::vector<Placemark> places;
    int error = kErrorNetwork;
    if (r.isFinished()) {
      error = r.responseStatusCode() == 200 ? parseReply(r.responseData(), &places) : kErrorNoAnswer;
      if (error == kErrorNone && places.empty()) error = kErrorNoResult;
    }
    base::MainLoop::current().post([weak, sequence, places = std::move(places), error]() mutable {
      if (auto self = weak.lock()) self->finish(sequence, std::move(places), error);
    });
  };
  HttpRequest::Callbacks callbacks;
  callbacks.finished = answer;
  callbacks.failed = answer;
  request_->setCallbacks(std::move(callbacks));
  client_->start(request_);
}

void ReverseGeocoder::finish(int sequence, std::vector<Placemark> placemarks, int error) {
  if (sequence != sequence_ || !request_) return;  // cancelled, or a newer lookup runs
  request_.reset();
  // The completion may start another lookup, which assigns request_ and completion_. Both are
  // therefore cleared first, and the running function lives in a local.
  Completion completion = std::move(completion_);
  completion_ = nullptr;
  if (completion) completion(placemarks, error);
}

void ReverseGeocoder::cancelGeocode() {
  // An answer already posted to the main loop can't be recalled by cancelling the request; the
  // changed number makes finish() ignore it.
  ++sequence_;
  completion_ = nullptr;
  if (auto request = std::move(request_)) request->cancel();
}

}  // namespace net
