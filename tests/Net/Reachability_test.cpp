/*
 * Checks how a host and port are judged reachable, and when a change of that status is announced.
 * Static probes run against a live loopback server and a port that refuses connections. The other
 * tests watch one Reachability object through the default notification center, counting posts
 * while a static override stands in for the network's answer. That override is shared by the whole
 * process, so the fixture clears it after each test.
 */
#include "Platform/Net/Reachability.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Net/LoopbackServer.h"
#include "tests/support/ProcessThreads.h"

namespace net {
namespace reachability_test {
namespace {

// A port bound but never listening: a connection to it is refused, and while the socket is held
// no other test running beside this one can take the port and answer on it.
class ClosedPort {
 public:
  // `addr` starts zeroed, so its port is 0 and the kernel picks a free one at bind.
  ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // getsockname takes the buffer's size in `len` and writes the chosen port back into `addr`;
    // without that call the port would still read 0.
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  // Closing gives the port up to others, so the object has to outlive every probe that expects a
  // refusal.
  ~ClosedPort() { ::close(fd_); }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

class ReachabilityTest : public ::testing::Test {
 protected:
  // Runs after failed assertions too, so a forced status cannot leak into the next test.
  void TearDown() override { Reachability::setOverride(std::nullopt); }
};

TEST_F(ReachabilityTest, ProbesARealConnection) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, ""); });
  ASSERT_TRUE(server.start(0, 0));
  EXPECT_EQ(Reachability::probe("127.0.0.1", server.port()), Reachability::Status::Reachable);
  EXPECT_EQ(Reachability::probe("localhost", server.port()), Reachability::Status::Reachable);
  const ClosedPort closed;
  EXPECT_EQ(Reachability::probe("127.0.0.1", closed.port()), Reachability::Status::NotReachable);
  // These cannot connect anywhere: an empty host, port 0, and a name under `.invalid`, a top-level
  // domain reserved so that it never resolves. Each has to come back as NotReachable, not as an
  // error.
  EXPECT_EQ(Reachability::probe("", 80), Reachability::Status::NotReachable);
  EXPECT_EQ(Reachability::probe("127.0.0.1", 0), Reachability::Status::NotReachable);
  EXPECT_EQ(Reachability::probe("no-such-host.invalid", 80), Reachability::Status::NotReachable);
}

TEST_F(ReachabilityTest, PostsAChangeOnlyWhenTheStatusChanges) {
  const ClosedPort closed;
  auto reach = Reachability::create("127.0.0.1", closed.port());
  // Declared before `token`, so the token is destroyed first and the counter outlives it. It is
  // atomic because the handler may run on another thread.
  std::atomic<int> posts{0};
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kReachabilityChangedNotification, reach,
      [&](const base::Notification& n) {
        EXPECT_EQ(n.object, reach);
        ++posts;
      });
  EXPECT_FALSE(reach->isReachable());  // first probe: no change to report
  EXPECT_EQ(reach->refresh(), Reachability::Status::NotReachable);
  EXPECT_EQ(posts, 0);
  // The port still refuses, so from here the status comes from the override. The first refresh is
  // a change and posts; the second finds the same status and leaves the count at 1.
  Reachability::setOverride(Reachability::Status::Reachable);
  EXPECT_EQ(reach->refresh(), Reachability::Status::Reachable);
  EXPECT_EQ(reach->refresh(), Reachability::Status::Reachable);
  EXPECT_EQ(posts, 1);
  Reachability::setOverride(Reachability::Status::NotReachable);
  reach->refresh();
  EXPECT_EQ(posts, 2);
}

TEST_F(ReachabilityTest, NotifierReprobesUntilStopped) {
  const ClosedPort closed;
  auto reach = Reachability::create("127.0.0.1", closed.port());
  std::atomic<int> posts{0};
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kReachabilityChangedNotification, reach, [&](const base::Notification&) { ++posts; });
  // Settles the status as NotReachable before the override. Otherwise the notifier's first probe
  // would find Reachable with nothing earlier to differ from, and no post would come.
  reach->currentStatus();
  Reachability::setOverride(Reachability::Status::Reachable);
  reach->startNotifier(0.01);
  EXPECT_TRUE(testsupport::waitUntilSettled([&] { return posts > 0; }));
  // Stopped before counting, so the count is final. However many probes ran at this short
  // interval, the status changed once.
  reach->stopNotifier();
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(reach->isReachable());
}

TEST_F(ReachabilityTest, ANotifierAskedToReportsTheStatusItStartsWith) {
  Reachability::setOverride(Reachability::Status::NotReachable);
  for (bool report : {false, true}) {
    const ClosedPort closed;
  auto reach = Reachability::create("127.0.0.1", closed.port());
    std::atomic<int> posts{0};
    std::atomic<int> status{-1};
    // The handler stores the status before raising `posts`, so a wait that sees a post can then
    // read the status that came with it.
    auto token = base::NotificationCenter::defaultCenter().addObserver(
        {}, kReachabilityChangedNotification, reach, [&](const base::Notification& n) {
          status = n.userInfo.intValue();
          ++posts;
        });
    // An interval this long keeps a second probe out of the test, so a post can come only from the
    // start.
    reach->startNotifier(60, report);
    // The first probe has run once the status is known (the wait is bounded, not timed).
    EXPECT_TRUE(testsupport::waitUntilSettled(
        [&] { return reach->currentStatus() == Reachability::Status::NotReachable; }));
    if (report) {
      EXPECT_TRUE(testsupport::waitUntilSettled([&] { return posts > 0; }));
    }
    reach->stopNotifier();
    EXPECT_EQ(posts, report ? 1 : 0) << "report " << report;
    if (report) {
      EXPECT_EQ(status, static_cast<int>(Reachability::Status::NotReachable));
    }
  }
}

}  // namespace
}  // namespace reachability_test
}  // namespace net
