// The device's position for the app: GeoClue 2 when its service answers, otherwise the
// position written in the settings ("location_latitude", "location_longitude": decimal
// degrees as text, e.g. --location_latitude=39.9042; absent or not a number means unknown).
// The setting "location_source" "settings" skips GeoClue (tests, machines that should not be
// located); absent, GeoClue is asked first. "off" makes the device's location services
// disabled and "refused" leaves them enabled but the app unauthorised; either gives no
// position at all.
//
// Updates and failures arrive on the main loop. An update closer than the distance filter to
// the last one delivered is held back. A service that does not answer or refuses the app
// falls back to the settings; with no position there either, the failure is
// kErrorLocationUnknown. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace location {

class GeoClueClient;

class LocationManager : public std::enable_shared_from_this<LocationManager> {
 public:
  enum Error { kErrorLocationUnknown = 0, kErrorDenied = 1, kErrorNetwork = 2 };
  enum Authorization { kNotDetermined = 0, kRestricted = 1, kDenied = 2, kAuthorized = 3 };

  struct Fix {
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;  // metres; 0 when the source does not say
    std::string description() const;
  };
  using UpdateHandler = std::function<void(const Fix&)>;
  using FailureHandler = std::function<void(int code, const std::string& description)>;

  static std::shared_ptr<LocationManager> create();
  ~LocationManager();

  void setUpdateHandler(UpdateHandler handler) { onUpdate_ = std::move(handler); }
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
  void setDistanceFilter(double metres) { distanceFilter_ = metres; }

  // Whether some source can give a position, and whether the app may use it.
  static bool locationServicesEnabled();
  static Authorization authorizationStatus();

  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdating() const { return updating_; }

  // Metres between two positions on the earth's mean radius.
  static double distance(double lat1, double lon1, double lat2, double lon2);

 private:
  LocationManager() = default;
  void deliver(const Fix& fix);
  void useSettings();

  UpdateHandler onUpdate_;
  FailureHandler onFailure_;
  double distanceFilter_ = 0;
  bool updating_ = false;
  int generation_ = 0;
  bool haveLast_ = false;
  Fix last_;
  std::shared_ptr<GeoClueClient> geoclue_;
};

}  // namespace location
