// The network clock against the demo server's download host: the server's "Date" header sets
// the clock (whatever the reply), a fast reply ends the sampling, the phone's clock does not
// move it, and failed requests back off on the mock clock.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "Platform/Base/Clock.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinUtilities/TabrinNetClock.h"
#include "tools/demo-server/DemoServer.h"

namespace net_clock_test {
namespace {

using demo::DemoServer;

class NetClockTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DemoServer::Options options;
    options.httpsPort = 0;
    options.httpPort = 0;
    server_ = new DemoServer(options);
    ASSERT_TRUE(server_->start());
  }
  static void TearDownTestSuite() {
    if (server_) server_->stop();
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { server_->clearRequests(); }
  void TearDown() override {
    TabrinNetClock::releaseInstance();
    net::Reachability::setOverride(std::nullopt);
  }

  static DemoServer* server_;
  base::test::TaskEnvironment env_;
};
DemoServer* NetClockTest::server_ = nullptr;

TEST_F(NetClockTest, WithoutAClockNowIsThePhonesTime) {
  EXPECT_EQ(TabrinNetClock::networkTime(), base::Clock::now());
}

TEST_F(NetClockTest, AnyReplyWithADateSetsTheClock) {
  // A file, a missing file (404) and an empty body (which the client reports as a failure).
  for (const char* path : {"/hello.txt", "/no-such-file", "/empty"}) {
    SCOPED_TRACE(path);
    server_->clearRequests();
    TabrinNetClock::releaseInstance();
    TabrinNetClock::setupNetClockWithTimeSever(server_->downloadBase() + path);
    auto clock = TabrinNetClock::sharedInstance();
    ASSERT_TRUE(env_.runUntil([&] { return clock->baseNetworkTime().has_value(); }));
    // Virtual phone time is in 2014; the clock now follows the server's (real) time.
    EXPECT_LT(std::fabs(TabrinNetClock::networkTime() - static_cast<double>(std::time(nullptr))), 5.0);
    EXPECT_EQ(clock->failureCount(), 0);

    // A fast reply ends the sampling; the phone's clock moving changes nothing.
    const double before = TabrinNetClock::networkTime();
    env_.fastForwardBy(100);
    EXPECT_EQ(server_->requests().size(), 1u);
    base::Clock::setVirtualWallTime(base::Clock::now() + 3600);
    EXPECT_DOUBLE_EQ(TabrinNetClock::networkTime(), before + 100);
  }
}

TEST_F(NetClockTest, SecondSetupChangesNothing) {
  TabrinNetClock::setupNetClockWithTimeSever(server_->downloadBase() + "/hello.txt");
  auto clock = TabrinNetClock::sharedInstance();
  TabrinNetClock::setupNetClockWithTimeSever("http://127.0.0.1:1/other");
  EXPECT_EQ(TabrinNetClock::sharedInstance(), clock);
  ASSERT_TRUE(env_.runUntil([&] { return clock->baseNetworkTime().has_value(); }));
  EXPECT_EQ(server_->requests().size(), 1u);
}

TEST_F(NetClockTest, FailuresBackOff) {
  // The host looks reachable but nothing answers: every request fails without a reply.
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  TabrinNetClock::setupNetClockWithTimeSever("http://127.0.0.1:1/");
  auto clock = TabrinNetClock::sharedInstance();
  ASSERT_TRUE(env_.runUntil([&] { return clock->failureCount() == 1; }));
  // Retries after 1, 2, 4, 8 s: four more failures by t = 15.5, none more before t = 31.
  struct Step {
    double advance;
    int failures;
  };
  for (const Step step : {Step{0.9, 1}, Step{0.2, 2}, Step{2.0, 3}, Step{12.4, 5}, Step{15.4, 5},
                          Step{0.2, 6}}) {
    env_.fastForwardBy(step.advance);
    env_.runUntilIdle();
    EXPECT_EQ(clock->failureCount(), step.failures);
  }
  EXPECT_FALSE(clock->baseNetworkTime());
}

}  // namespace
}  // namespace net_clock_test
