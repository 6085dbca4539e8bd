// The app's one location manager and the last known coordinates, which screens read
// (nearby groups, the photo wall, weather, the home page). Every update is posted as the
// notification "kUpdateLocation"; the root controller answers it by uploading the position.
// The coordinates are 0, 0 until the first update and keep their values through failures; a
// failure is posted as "kUpdateLocationFailed" (with "code" in the user information), so a
// screen waiting for a first position can say that no place is known.
// Main thread only.
#pragma once

#include <memory>

#include "Platform/Base/Object.h"

namespace location {
class LocationManager;
}

class LocationHelper : public base::Object {
  BASE_DECLARE_CLASS(LocationHelper)

 public:
  static constexpr double kDistanceFilter = 5000.0;
  static constexpr const char* kUpdateNotification = "kUpdateLocation";
  static constexpr const char* kFailureNotification = "kUpdateLocationFailed";

  // The one helper; every call makes sure its manager exists and traces the service state.
  static std::shared_ptr<LocationHelper> sharedInstance();
  static void releaseInstance();

  void creatlocMangner();
  void start();
  void stop();

  double currentLatitude() const { return currentLatitude_; }
  double currentLongitude() const { return currentLongitude_; }
  void setCurrentLatitude(double v) { currentLatitude_ = v; }
  void setCurrentLongitude(double v) { currentLongitude_ = v; }
  const std::shared_ptr<location::LocationManager>& locManager() const { return locManager_; }

 private:
  std::shared_ptr<location::LocationManager> locManager_;
  double currentLatitude_ = 0;
  double currentLongitude_ = 0;
};
