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

int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

class ReachabilityTest : public ::testing::Test {
 protected:
  void TearDown() override { Reachability::setOverride(std::nullopt); }
};

TEST_F(ReachabilityTest, ProbesARealConnection) {
  LoopbackServer server([](const LoopbackRequest&) { return LoopbackResponse::text(200, ""); });
  ASSERT_TRUE(server.start(0, 0));
  EXPECT_EQ(Reachability::probe("127.0.0.1", server.port()), Reachability::Status::Reachable);
  EXPECT_EQ(Reachability::probe("localhost", server.port()), Reachability::Status::Reachable);
  EXPECT_EQ(Reachability::probe("127.0.0.1", closedPort()), Reachability::Status::NotReachable);
  EXPECT_EQ(Reachability::probe("", 80), Reachability::Status::NotReachable);
  EXPECT_EQ(Reachability::probe("127.0.0.1", 0), Reachability::Status::NotReachable);
  EXPECT_EQ(Reachability::probe("no-such-host.invalid", 80), Reachability::Status::NotReachable);
}

TEST_F(ReachabilityTest, PostsAChangeOnlyWhenTheStatusChanges) {
  auto reach = Reachability::create("127.0.0.1", closedPort());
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
  Reachability::setOverride(Reachability::Status::Reachable);
  EXPECT_EQ(reach->refresh(), Reachability::Status::Reachable);
  EXPECT_EQ(reach->refresh(), Reachability::Status::Reachable);
  EXPECT_EQ(posts, 1);
  Reachability::setOverride(Reachability::Status::NotReachable);
  reach->refresh();
  EXPECT_EQ(posts, 2);
}

TEST_F(ReachabilityTest, NotifierReprobesUntilStopped) {
  auto reach = Reachability::create("127.0.0.1", closedPort());
  std::atomic<int> posts{0};
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kReachabilityChangedNotification, reach, [&](const base::Notification&) { ++posts; });
  reach->currentStatus();
  Reachability::setOverride(Reachability::Status::Reachable);
  reach->startNotifier(0.01);
  EXPECT_TRUE(testsupport::waitUntilSettled([&] { return posts > 0; }));
  reach->stopNotifier();
  EXPECT_EQ(posts, 1);
  EXPECT_TRUE(reach->isReachable());
}

TEST_F(ReachabilityTest, ANotifierAskedToReportsTheStatusItStartsWith) {
  Reachability::setOverride(Reachability::Status::NotReachable);
  for (bool report : {false, true}) {
    auto reach = Reachability::create("127.0.0.1", closedPort());
    std::atomic<int> posts{0};
    std::atomic<int> status{-1};
    auto token = base::NotificationCenter::defaultCenter().addObserver(
        {}, kReachabilityChangedNotification, reach, [&](const base::Notification& n) {
          status = n.userInfo.intValue();
          ++posts;
        });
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
