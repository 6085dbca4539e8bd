// net::Reachability: whether a host's port answers, by a real TCP connect.
//
// currentStatus() answers the last probe (probing once when none ran yet). startNotifier()
// probes again every `interval` seconds on a thread of its own and, when the status changes,
// posts kReachabilityChangedNotification (sender: this object) from that thread; observers
// that touch the UI move to the main loop themselves. setOverride() makes every probe in the
// process answer a fixed status (tests).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Base/Object.h"

namespace net {

inline constexpr const char* kReachabilityChangedNotification = "ReachabilityChangedNotification";

class Reachability : public base::Object {
 public:
  enum class Status { NotReachable = 0, Reachable = 1 };

  Reachability(std::string host, int port);
  ~Reachability() override;
  static std::shared_ptr<Reachability> create(std::string host, int port);

  // One TCP connect to host:port within `timeoutSeconds` (name resolution included).
  static Status probe(const std::string& host, int port, double timeoutSeconds = 3.0);
  // A fixed answer for every probe; nullopt returns to real probing.
  static void setOverride(std::optional<Status> status);

  const std::string& host() const { return host_; }
  int port() const { return port_; }
  Status currentStatus();
  // The last probe's answer without probing (std::nullopt before the first): for code on the
  // main loop, which must not wait for a connect.
  std::optional<Status> lastStatus() const;
  bool isReachable() { return currentStatus() == Status::Reachable; }
  // Probes now; posts the notification when the status changed since the last probe.
  Status refresh();

  // With `reportInitialStatus` the notifier's first probe is posted too (as the phone's monitor
  // reports the status it starts with); otherwise only changes are.
  void startNotifier(double intervalSeconds = 10.0, bool reportInitialStatus = false);
  void stopNotifier();

  std::string description() const override;

 private:
  Status refresh(bool report);
  std::string host_;
  int port_;
  double timeout_ = 3.0;
  mutable std::mutex mutex_;
  std::optional<Status> status_;
  // Shared with the prober thread, which may outlive this object by a moment.
  struct Control {
    std::mutex mutex;
    std::condition_variable cv;
    bool stopping = false;
  };
  std::shared_ptr<Control> control_;
  std::thread thread_;
};

}  // namespace net
