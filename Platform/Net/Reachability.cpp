/*
 * Tells whether a host accepts a TCP connection by resolving its name and trying the addresses in
 * turn until one connects. The blocking probe runs without the object's lock; only comparing and
 * replacing the stored status happens under it, and the notification is posted after its release.
 * Between rounds the notifier thread holds just a weak reference and sleeps on a separately owned
 * control block, so the object can be destroyed while the thread waits. The process-wide override,
 * when set, is answered before any argument check or network access.
 */
#include "Platform/Net/Reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"

namespace net {

namespace {

std::mutex gOverrideMutex;
std::optional<Reachability::Status> gOverride;

// The socket is non-blocking so that connect() returns at once and poll() can bound the wait. A
// connect that succeeds immediately skips the poll.
bool connectOnce(const addrinfo* ai, int timeoutMs) {
  int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                    ai->ai_protocol);
  if (fd < 0) return false;
  bool ok = false;
  int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
  if (rc == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, timeoutMs) == 1) {
      int err = 0;
      socklen_t len = sizeof(err);
      // A refused connect makes the socket ready too, so readiness alone proves nothing. The
      // pending socket error decides: 0 means the connection was made.
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

Reachability::Reachability(std::string host, int port) : host_(std::move(host)), port_(port) {}

Reachability::~Reachability() { stopNotifier(); }

std::shared_ptr<Reachability> Reachability::create(std::string host, int port) {
  return base::make<Reachability>(std::move(host), port);
}

void Reachability::setOverride(std::optional<Status> status) {
  std::lock_guard<std::mutex> lock(gOverrideMutex);
  gOverride = status;
}

Reachability::Status Reachability::probe(const std::string& host, int port,
                                         double timeoutSeconds) {
  {
    std::lock_guard<std::mutex> lock(gOverrideMutex);
    if (gOverride) return *gOverride;
  }
  if (host.empty() || port <= 0 || port > 65535) return Status::NotReachable;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list)
    return Status::NotReachable;
  int timeoutMs = static_cast<int>(timeoutSeconds * 1000);
  bool reachable = false;
  for (addrinfo* ai = list; ai && !reachable; ai = ai->ai_next)
    reachable = connectOnce(ai, timeoutMs);
  ::freeaddrinfo(list);
  return reachable ? Status::Reachable : Status::NotReachable;
}

std::optional<Reachability::Status> Reachability::lastStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

Reachability::Status Reachability::currentStatus() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock's scope must end before refresh() runs, because that locks the same non-recursive
    // mutex.
    if (status_) return *status_;
  }
  return refresh();
}

Reachability::Status Reachability::refresh() { return refresh(false); }

Reachability::Status Reachability::refresh(bool report) {
  Status now = probe(host_, port_, timeout_);
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first probe has nothing to compare with, so it is no change; it is posted only when
    // `report` is set.
    changed = status_.has_value() && *status_ != now;
    status_ = now;
  }
  if (changed || report) {
    TLOG_INFO("reachability: %@:%d is now %@", host_, port_,
              now == Status::Reachable ? "reachable" : "not reachable");
    base::NotificationCenter::defaultCenter().post(
        kReachabilityChangedNotification,
        std::static_pointer_cast<base::Object>(shared_from_this()),
        base::Value(static_cast<int>(now)));
  }
  return now;
}

void Reachability::startNotifier(double intervalSeconds, bool reportInitialStatus) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A second start while a notifier runs does nothing: the first interval stays in force.
  if (thread_.joinable()) return;
  auto control = std::make_shared<Control>();
  control_ = control;
  std::weak_ptr<Reachability> weak = std::static_pointer_cast<Reachability>(shared_from_this());
  auto interval = std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 10.0);
  thread_ = std::thread([control, weak, interval, report = reportInitialStatus]() mutable {
    for (;;) {
      {
        // The strong reference lasts for one probe. If it turns out to be the last, the destructor
        // runs on this thread, which is why stopNotifier() compares thread ids before joining.
        auto self = weak.lock();
        if (!self) return;
        self->refresh(report);
        report = false;
      }
      std::unique_lock<std::mutex> wait(control->mutex);
      // The predicate catches a stop flagged before the wait began and ignores spurious wakeups. A
      // timeout returns false and leads to the next probe.
      if (control->cv.wait_for(wait, interval, [&] { return control->stopping; })) return;
    }
  });
}

void Reachability::stopNotifier() {
  std::thread thread;
  std::shared_ptr<Control> control;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Both are taken out under the lock but joined after it: the prober's refresh() needs the same
    // mutex, so joining while holding it would deadlock. A repeated call finds both empty.
    thread.swap(thread_);
    control.swap(control_);
  }
  if (control) {
    std::lock_guard<std::mutex> lock(control->mutex);
    control->stopping = true;
    control->cv.notify_all();
  }
  if (thread.joinable()) {
    if (thread.get_id() == std::this_thread::get_id())
      thread.detach();  // the last reference went on the prober thread itself
    else
      thread.join();
  }
}

std::string Reachability::description() const {
  return base::format("<Reachability: %@:%d>", host_, port_);
}

}  // namespace net
