#include "TabrinUtilities/TabrinNetClock.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/Url.h"

namespace {

constexpr const char* kRequestKey = "requestNetTime";
constexpr const char* kDumpKey = "dump";

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<TabrinNetClock>& clockSlot() {
  static std::shared_ptr<TabrinNetClock> clock;
  return clock;
}

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<double> parseHttpDate(const std::string& text) {
  static const auto formatter = [] {
    auto f = std::make_shared<base::DateFormatter>("EEE, dd MMM yyyy HH:mm:ss 'GMT'", "en_US_POSIX");
    f->setTimeZone("UTC");
    return f;
  }();
  return formatter->dateFromString(text);
}

std::string dateText(double seconds) {
  static const auto formatter = [] {
    auto f = std::make_shared<base::DateFormatter>("yyyy-MM-dd HH:mm:ss '+0000'", "en_US_POSIX");
    f->setTimeZone("UTC");
    return f;
  }();
  return formatter->stringFromDate(seconds);
}

}  // namespace

TabrinNetClock::TabrinNetClock(std::string timeServer) : timeServer_(std::move(timeServer)) {}

TabrinNetClock::~TabrinNetClock() {
  if (request_) request_->cancel();
  if (reachability_) reachability_->stopNotifier();
}

void TabrinNetClock::didInit() {
  auto url = net::Url::parse(timeServer_);
  if (url && !url->host().empty())
    reachability_ = net::Reachability::create(url->host(), url->effectivePort());
  if (reachability_) {
    std::weak_ptr<TabrinNetClock> weak = std::static_pointer_cast<TabrinNetClock>(shared_from_this());
    reachabilityToken_ = base::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), net::kReachabilityChangedNotification, reachability_,
        [weak](const base::Notification&) {
          // The notifier posts from its own thread.
          base::MainLoop::current().post(weak, [weak] {
            if (auto self = weak.lock()) self->reachabilityChanged();
          });
        });
  }
  std::weak_ptr<TabrinNetClock> weak = std::static_pointer_cast<TabrinNetClock>(shared_from_this());
  base::MainLoop::current().performAfterDelay(
      weak_from_this(), kDumpInterval, [weak] { if (auto self = weak.lock()) self->dump(); },
      kDumpKey);
}

void TabrinNetClock::setupNetClockWithTimeSever(const std::string& url) {
  std::shared_ptr<TabrinNetClock> clock;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    if (clockSlot()) return;
    clock = base::make<TabrinNetClock>(url);
    clockSlot() = clock;
  }
  clock->requestNetTime();
}

std::shared_ptr<TabrinNetClock> TabrinNetClock::sharedInstance() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  return clockSlot();
}

void TabrinNetClock::releaseInstance() {
  std::shared_ptr<TabrinNetClock> old;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    old = std::move(clockSlot());
  }
}

double TabrinNetClock::networkTime() {
  auto clock = sharedInstance();
  return clock ? clock->currentNetworkTime() : base::Clock::now();
}

double TabrinNetClock::currentNetworkTime() const {
  auto base = base_.load();
  if (!base) return base::Clock::now();
  return base->network + (base::Clock::monotonic() - base->monotonic);
}

std::optional<double> TabrinNetClock::baseNetworkTime() const {
  auto base = base_.load();
  if (!base) return std::nullopt;
  return base->network;
}

void TabrinNetClock::requestNetTime() {
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), kRequestKey);
  if (request_ && !request_->isComplete()) return;
  if (!reachability_ || reachability_->isReachable()) {
    waitingForReachability_ = false;
    resetRequest();
    requestMonotonic_ = base::Clock::monotonic();
    net::HttpClient::shared().start(request_);
  } else {
    waitingForReachability_ = true;
    reachability_->startNotifier();
  }
}

void TabrinNetClock::reachabilityChanged() {
  if (!waitingForReachability_ || !reachability_ || !reachability_->isReachable()) return;
  reachability_->stopNotifier();
  requestNetTime();
}

void TabrinNetClock::resetRequest() {
  if (request_) request_->cancel();
  request_ = net::HttpRequest::create(timeServer_);
  request_->setTimeout(kRequestTimeout);
  std::weak_ptr<TabrinNetClock> weak = std::static_pointer_cast<TabrinNetClock>(shared_from_this());
  std::weak_ptr<net::HttpRequest> weakRequest = request_;
  auto onMain = [weak, weakRequest](bool finished) {
    base::MainLoop::current().post(weak, [weak, weakRequest, finished] {
      auto self = weak.lock();
      auto request = weakRequest.lock();
      if (!self || !request || request != self->request_) return;
      if (finished)
        self->loadFinished(request);
      else
        self->loadFailed(request);
    });
  };
  net::HttpRequest::Callbacks callbacks;
  callbacks.finished = [onMain](net::HttpRequest&) { onMain(true); };
  callbacks.failed = [onMain](net::HttpRequest&) { onMain(false); };
  request_->setCallbacks(std::move(callbacks));
}

void TabrinNetClock::loadFinished(const std::shared_ptr<net::HttpRequest>& request) {
  failureCount_ = 0;
  const double roundTrip = base::Clock::monotonic() - requestMonotonic_;
  TLOG_DEBUG("request-response delt time interval : %f", roundTrip);
  bool again = true;
  if (roundTrip < deltTimeInterval_) {
    deltTimeInterval_ = roundTrip;
    if (auto date = parseHttpDate(request->responseHeader("Date")))
      base_.store(std::make_shared<const Base>(Base{*date, requestMonotonic_ + roundTrip / 2}));
    again = deltTimeInterval_ > kGoodRoundTrip;
  }
  if (again) requestAfterDelayed(kResampleDelay);
}

void TabrinNetClock::loadFailed(const std::shared_ptr<net::HttpRequest>& request) {
  // An answer whose body was empty or unusable still tells the server's time.
  if (request->responseStatusCode() > 0 && !request->responseHeader("Date").empty()) {
    loadFinished(request);
    return;
  }
  ++failureCount_;
  const double delay =
      std::min(kFirstFailureDelay * std::pow(2.0, failureCount_ - 1), kMaxFailureDelay);
  TLOG_DEBUG("net clock request failed (%d), next in %f s", failureCount_, delay);
  requestAfterDelayed(delay);
}

void TabrinNetClock::requestAfterDelayed(double delay) {
  std::weak_ptr<TabrinNetClock> weak = std::static_pointer_cast<TabrinNetClock>(shared_from_this());
  base::MainLoop::current().performAfterDelay(
      weak_from_this(), delay, [weak] { if (auto self = weak.lock()) self->requestNetTime(); },
      kRequestKey);
}

void TabrinNetClock::dump() {
  TLOG_DEBUG("%@", description());
  std::weak_ptr<TabrinNetClock> weak = std::static_pointer_cast<TabrinNetClock>(shared_from_this());
  base::MainLoop::current().performAfterDelay(
      weak_from_this(), kDumpInterval, [weak] { if (auto self = weak.lock()) self->dump(); },
      kDumpKey);
}

std::string TabrinNetClock::description() const {
  auto base = baseNetworkTime();
  return "TabrinNetClock:\nbaseNetworkTime : " + (base ? dateText(*base) : std::string("(null)")) +
         "\ncurNetworkTime : " + dateText(currentNetworkTime()) +
         "\nlocalTime : " + dateText(base::Clock::now()) + "\n";
}
