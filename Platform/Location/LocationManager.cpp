#include "Platform/Location/LocationManager.h"

#include <cmath>
#include <cstdlib>
#include <thread>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Settings.h"
#include "Platform/Location/GeoClueClient.h"

namespace location {

namespace {

constexpr const char* kDesktopId = "quadhaven";

// "off" and "refused" stand for a device whose location services are switched off and one
// whose user refused the app: neither source is asked then.
bool sourceOff() { return base::Settings::getString("location_source") == "off"; }
bool sourceRefused() { return base::Settings::getString("location_source") == "refused"; }

bool geoclueAllowed() {
  return base::Settings::getString("location_source") != "settings" && !sourceOff() && !sourceRefused();
}

// A decimal number in [-limit, limit] from a setting, or nothing.
bool settingDegrees(const char* name, double limit, double* out) {
  const std::string text = base::Settings::getString(name);
  if (text.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > limit)
    return false;
  *out = value;
  return true;
}

bool settingsPosition(LocationManager::Fix* fix) {
  return settingDegrees("location_latitude", 90, &fix->latitude) &&
         settingDegrees("location_longitude", 180, &fix->longitude);
}

}  // namespace

std::string LocationManager::Fix::description() const {
  return base::format("<%+.8f,%+.8f> +/- %.2fm", latitude, longitude, accuracy);
}

std::shared_ptr<LocationManager> LocationManager::create() {
  return std::shared_ptr<LocationManager>(new LocationManager());
}

LocationManager::~LocationManager() = default;

bool LocationManager::locationServicesEnabled() {
  if (sourceOff()) return false;
  if (sourceRefused()) return true;
  Fix fix;
  return geoclueAllowed() || settingsPosition(&fix);
}

LocationManager::Authorization LocationManager::authorizationStatus() {
  if (sourceRefused()) return kDenied;
  return locationServicesEnabled() ? kAuthorized : kDenied;
}

void LocationManager::startUpdatingLocation() {
  if (updating_) return;
  updating_ = true;
  const int generation = ++generation_;
  if (!geoclueAllowed()) {
    base::MainLoop::current().post(weak_from_this(), [this, generation] {
      if (updating_ && generation == generation_) useSettings();
    });
    return;
  }
  // Asking the service may take seconds: a thread of its own, counted as work in flight.
  std::weak_ptr<LocationManager> weak = weak_from_this();
  std::thread([weak, generation, token = base::PendingWork::Token()]() mutable {
    auto onUpdate = [weak, generation](double lat, double lon, double accuracy) {
      base::MainLoop::current().post([weak, generation, lat, lon, accuracy] {
        auto self = weak.lock();
        if (self && self->updating_ && generation == self->generation_)
          self->deliver(Fix{lat, lon, accuracy});
      });
    };
    auto client = GeoClueClient::start("", kDesktopId, 0, onUpdate);
    base::MainLoop::current().post([weak, generation, c = std::shared_ptr<GeoClueClient>(std::move(client))]() mutable {
      auto self = weak.lock();
      if (!self || !self->updating_ || generation != self->generation_) return;
      if (c) {
        self->geoclue_ = std::move(c);  // its thread keeps running until the manager stops
      } else {
        self->useSettings();
      }
    });
    token.release();
  }).detach();
}

void LocationManager::stopUpdatingLocation() {
  updating_ = false;
  ++generation_;
  geoclue_.reset();
}

void LocationManager::useSettings() {
  Fix fix;
  if (sourceOff() || sourceRefused()) {
    if (onFailure_) onFailure_(kErrorDenied, "Location services are off or the app may not use them");
  } else if (settingsPosition(&fix)) {
    deliver(fix);
  } else if (onFailure_) {
    onFailure_(kErrorLocationUnknown, "The position is unknown: no location service answers "
                                      "and the settings name no position");
  }
}

void LocationManager::deliver(const Fix& fix) {
  if (haveLast_ && distance(last_.latitude, last_.longitude, fix.latitude, fix.longitude) < distanceFilter_)
    return;
  haveLast_ = true;
  last_ = fix;
  if (onUpdate_) onUpdate_(fix);
}

double LocationManager::distance(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kEarthRadius = 6371000.0;
  constexpr double kRad = M_PI / 180.0;
  const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace location
