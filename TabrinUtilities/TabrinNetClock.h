// The server's current time, so that deadlines, countdowns and once-a-day rules do not depend
// on the phone's clock.
//
//   TabrinNetClock::setupNetClockWithTimeSever("http://download.host/");  // once, at start
//   double now = TabrinNetClock::networkTime();  // seconds since 1970
//
// The clock fetches the URL and takes the reply's "Date" header (any reply that has one: an
// error status or an empty body still carries the server's time) as the server time at the
// middle of the round trip; from then on "now" is that time plus the time elapsed on the
// monotonic clock, so changing the phone's clock does not move it. It samples again every
// 10 s until a reply came back within 2 s and faster than every earlier one. Attempts wait
// while the host is unreachable. Requests that fail without any reply are retried after a
// delay that starts at 1 s and doubles up to 300 s. Until a "Date" header is taken, and
// without a clock, "now" is the phone's own time. Main thread, except networkTime().
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Object.h"

namespace net {
class HttpRequest;
class Reachability;
}

class TabrinNetClock : public base::Object {
 public:
  static constexpr double kRequestTimeout = 20.0;
  static constexpr double kResampleDelay = 10.0;
  static constexpr double kGoodRoundTrip = 2.0;
  static constexpr double kDumpInterval = 20.0;
  static constexpr double kFirstFailureDelay = 1.0;
  static constexpr double kMaxFailureDelay = 300.0;

  explicit TabrinNetClock(std::string timeServer);
  ~TabrinNetClock() override;
  // Reachability of the server's host, its observer, and the state dump every 20 s.
  void didInit() override;

  // Creates the shared clock and starts it; does nothing when it exists.
  static void setupNetClockWithTimeSever(const std::string& url);
  static std::shared_ptr<TabrinNetClock> sharedInstance();  // null before setup
  static void releaseInstance();
  // The shared clock's time, or the phone's when there is none. Any thread.
  static double networkTime();

  // This clock's time. Any thread.
  double currentNetworkTime() const;
  // Server time at the base instant; nothing until a "Date" header was taken.
  std::optional<double> baseNetworkTime() const;
  // The best round trip so far (60 s at creation).
  double deltTimeInterval() const { return deltTimeInterval_; }
  // Failures without any reply since the last reply.
  int failureCount() const { return failureCount_; }

  void requestNetTime();
  std::string description() const override;

 private:
  void resetRequest();
  void loadFinished(const std::shared_ptr<net::HttpRequest>& request);
  void loadFailed(const std::shared_ptr<net::HttpRequest>& request);
  void requestAfterDelayed(double delay);
  void reachabilityChanged();
  void dump();

  std::string timeServer_;
  std::shared_ptr<net::HttpRequest> request_;
  std::shared_ptr<net::Reachability> reachability_;
  base::NotificationCenter::ObserverToken reachabilityToken_;
  double requestMonotonic_ = 0;
  // The base: server time `baseNetworkTime_` at monotonic instant `baseMonotonic_`, published
  // together through one atomic pointer for readers on other threads.
  struct Base {
    double network;
    double monotonic;
  };
  std::atomic<std::shared_ptr<const Base>> base_;
  double deltTimeInterval_ = 60.0;
  int failureCount_ = 0;
  bool waitingForReachability_ = false;
};
