// A client of the GeoClue 2 location service over D-Bus (the system bus, or a bus address for
// tests). It runs on a thread of its own: start() blocks while it asks the service for a
// client, sets the distance threshold and starts it, and returns null when the service does
// not answer. Each new location is handed to `onUpdate` on the client's thread. Destroying
// the client stops it at the service and ends the thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace location {

class GeoClueClient {
 public:
  using Update = std::function<void(double latitude, double longitude, double accuracy)>;

  // `busAddress` "" is the system bus. `desktopId` names the app to the service.
  static std::unique_ptr<GeoClueClient> start(const std::string& busAddress,
                                              const std::string& desktopId,
                                              unsigned distanceThreshold, Update onUpdate);
  ~GeoClueClient();
  GeoClueClient(const GeoClueClient&) = delete;
  GeoClueClient& operator=(const GeoClueClient&) = delete;

  struct State;

 private:
  explicit GeoClueClient(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace location
