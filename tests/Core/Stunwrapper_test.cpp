// Push-to-talk's ICE layer: the connectivity description written and read back, the peer's
// candidate lines refused when malformed, two agents in one process connected through a real
// STUN server (coturn on loopback), a call without a STUN server failing with no thread left, and
// libnice opened by the first agent rather than at start.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/PendingWork.h"
#include "UI/Push2Talk/Models/Stunwrapper.h"
#include "tests/support/ProcessThreads.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/demo-server/TurnServer.h"

namespace stunwrapper_test {
namespace {

using Type = IceCandidateLine::Type;

constexpr auto kCap = std::chrono::seconds(60);  // real time for any one ICE event

// Leaves the type and the base address and port at their defaults, so a line of another type sets
// them afterwards, as the server-reflexive one below does.
IceCandidateLine hostLine(std::string foundation, std::uint32_t priority, std::string address,
                          unsigned port) {
  IceCandidateLine c;
  c.foundation = std::move(foundation);
  c.priority = priority;
  c.address = std::move(address);
  c.port = port;
  return c;
}

TEST(IceDescriptionTest, SurvivesWriteAndRead) {
  IceCandidateLine srflx = hostLine("2", 1694498815, "203.0.113.7", 61000);
  srflx.type = Type::ServerReflexive;
  srflx.baseAddress = "192.168.1.20";
  srflx.basePort = 50000;
  // The second case sits on the edges: a foundation of 32 characters, priority 0, the highest port
  // and one-character credentials.
  const IceConnectivity cases[] = {
      {"Ufr4", "p4ssw0rd+/longer-than-22", {hostLine("1", 2130706431, "192.168.1.20", 50000), srflx}},
      {"u", "p", {hostLine(std::string(32, 'f'), 0, "127.0.0.1", 65535)}},
  };
  for (const IceConnectivity& connectivity : cases) {
    const std::string text = WriteConnectivity(connectivity);
    SCOPED_TRACE(text);
    // The head names the last candidate, and every line ends with CR LF.
    const IceCandidateLine& last = connectivity.candidates.back();
    EXPECT_NE(text.find("c=IN IP4 " + last.address + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("m=audio " + std::to_string(last.port) + " RTP/AVP 0\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // Comparing the whole structure also covers the credentials, the order of the candidates and
    // their base addresses.
    EXPECT_EQ(ReadConnectivity(text), connectivity);
  }
  EXPECT_EQ(WriteConnectivity({"u", "p", {}}), "") << "no candidate, no description";
}

TEST(IceDescriptionTest, CandidateLines) {
  const std::string f32(32, 'a'), f33(33, 'a');
  // Refused rows give only the line and false. The defaults also serve accepted rows that name no
  // base address, and an unknown type word is expected to read as a host.
  const struct {
    std::string line;
    bool accepted;
    Type type = Type::Host;
    unsigned port = 0, basePort = 0;
    std::string baseAddress;
  } cases[] = {
      {"1 1 udp 2130706431 10.0.0.2 50000 typ host\r\n", true, Type::Host, 50000},
      {"2 1 udp 1694498815 198.51.100.9 61000 typ srflx raddr 10.0.0.2 rport 50000", true,
       Type::ServerReflexive, 61000, 50000, "10.0.0.2"},
      {"3 1 udp 5 10.0.0.2 1 typ relay raddr 10.0.0.3 rport 65535", true, Type::Relayed, 1, 65535,
       "10.0.0.3"},
      {"4 1 udp 7 10.0.0.2 9 typ whatever", true, Type::Host, 9},
      // Missing trailing fields keep their defaults.
      {"5 1 udp 7 10.0.0.2 9", true, Type::Host, 9},
      {"6 1 udp 7 10.0.0.2 9 typ srflx raddr 10.0.0.4", true, Type::ServerReflexive, 9, 0,
       "10.0.0.4"},
      {f32 + " 1 udp 7 10.0.0.2 9 typ host", true, Type::Host, 9},
      // Refused: over-long or empty fields, bad numbers, ports outside 1-65535, non-IPv4.
      {f33 + " 1 udp 7 10.0.0.2 9 typ host", false},
      {" 1 udp 7 10.0.0.2 9 typ host", false},
      {"1  1 udp 7 10.0.0.2 9 typ host", false},
      {"1 1 udp 7 10.0.0.2", false},
      {"1 1 udp 7 10.0.0.2 0 typ host", false},
      {"1 1 udp 7 10.0.0.2 65536 typ host", false},
      {"1 1 udp 7 10.0.0.2 -1 typ host", false},
      {"1 1 udp 7 10.0.0.2 80a typ host", false},
      {"1 1 udp 7 10.0.0.2 99999999999999999999 typ host", false},
      {"1 1 udp 4294967296 10.0.0.2 9 typ host", false},
      {"1 x udp 7 10.0.0.2 9 typ host", false},
      {"1 1 udp 7 ::1 9 typ host", false},
      {"1 1 udp 7 peer.example 9 typ host", false},
      {"1 1 udp 7 10.0.0 9 typ host", false},
      {"1 1 udp 7 10.0.0.2\t 9 typ host", false},
      {"1 1 udp 7 " + std::string(46, '1') + " 9 typ host", false},
      {"1 1 udp 7 10.0.0.2 9 typ srflx raddr ::1 rport 9", false},
      {"1 1 udp 7 10.0.0.2 9 typ srflx raddr 10.0.0.1 rport 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new candidate for each row keeps the values of an earlier line from standing in for fields
    // this line leaves out.
    IceCandidateLine candidate;
    ASSERT_EQ(ParseSDPSessionCandidate(c.line, candidate), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(candidate.type, c.type);
    EXPECT_EQ(candidate.port, c.port);
    EXPECT_EQ(candidate.basePort, c.basePort);
    EXPECT_EQ(candidate.baseAddress, c.baseAddress);
  }
}

TEST(IceDescriptionTest, ReadingKeepsCredentialsAndGoodLinesOnly) {
  // The password comes before the media line and the user fragment between candidates, so
  // credentials must be found wherever they stand. Of the four candidates, one has a foundation of
  // 33 characters and one has port 70000; each is dropped alone and reading goes on, which leaves
  // foundations 1 and 3.
  const std::string text =
      "v=0\r\no=x 0 0 IN IP4 10.0.0.2\r\ns=-\r\nc=IN IP4 10.0.0.2\r\nt=0 0\r\n"
      "a=ice-pwd:secret-pass\r\n"
      "m=audio 9 RTP/AVP 0\r\n"
      "a=candidate:" + std::string(33, 'x') + " 1 udp 7 10.0.0.2 9 typ host\r\n"
      "a=candidate:1 1 udp 7 10.0.0.2 9 typ host\r\n"
      "a=candidate:2 1 udp 7 10.0.0.2 70000 typ host\r\n"
      "a=ice-ufrag:UF\r\n"
      "a=candidate:3 1 udp 7 10.0.0.3 10 typ host\n";  // a bare LF ends a line too
  const IceConnectivity read = ReadConnectivity(text);
  EXPECT_EQ(read.password, "secret-pass");
  EXPECT_EQ(read.ufrag, "UF");
  ASSERT_EQ(read.candidates.size(), 2u);
  EXPECT_EQ(read.candidates[0].foundation, "1");
  EXPECT_EQ(read.candidates[1].address, "10.0.0.3");

  // Bounds: a credential with a space or beyond 256 characters is none; candidates beyond the
  // cap are dropped; an over-long description is read as nothing.
  EXPECT_EQ(ReadConnectivity("a=ice-ufrag:a b\r\n").ufrag, "");
  EXPECT_EQ(ReadConnectivity("a=ice-pwd:" + std::string(257, 'p') + "\r\n").password, "");
  std::string many;
  // These short lines are valid because missing trailing fields keep their defaults, so only the
  // cap can reduce the 40.
  for (int i = 0; i < 40; ++i) many += "a=candidate:" + std::to_string(i) + " 1 udp 7 10.0.0.2 9\r\n";
  EXPECT_EQ(ReadConnectivity(many).candidates.size(), kIceCandidatesMax);
  // The same text gave two candidates above. The padding adds only blank lines, so its length
  // alone makes the result empty.
  EXPECT_TRUE(ReadConnectivity(text + std::string(kIceDescriptionMax, '\n')).candidates.empty());
}

// ---- agents ----

// Records what one agent reports (on its STUN thread) and lets the test wait for it.
class Recorder : public StunwrapperUser {
 public:
  // The agent's thread writes here while the test's thread waits, so the fields change under the
  // mutex and each report wakes the waiter.
  void handleStunAddr(const std::string& description, unsigned streamId) override {
    std::lock_guard<std::mutex> guard(mutex_);
    description_ = description;
    streamId_ = streamId;
    changed_.notify_all();
  }
  void handleSelectPair(const std::string& remoteIP, unsigned remotePort,
                        unsigned localPort) override {
    // The three values are set under one lock, so a waiter that sees the local port also sees the
    // remote address and port that belong to it.
    std::lock_guard<std::mutex> guard(mutex_);
    remoteIP_ = remoteIP;
    remotePort_ = remotePort;
    localPort_ = localPort;
    changed_.notify_all();
  }
  void handleStunFailed(const std::string& message) override {
    std::lock_guard<std::mutex> guard(mutex_);
    failure_ = message;
    changed_.notify_all();
  }

  // The condition is tested before the first wait, so a report that came earlier is not missed. It
  // runs with the mutex held and may read the fields directly, but must not call anything that
  // locks this recorder again. After kCap the result is whatever the condition then says.
  template <typename Done>
  bool waitFor(Done done) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kCap, [&] { return done(*this); });
  }

  // Empty and zero mean "not reported yet", and the tests' conditions rely on that. Tests read the
  // fields without the lock once waitFor has returned.
  std::string description_, remoteIP_, failure_;
  unsigned streamId_ = 0, remotePort_ = 0, localPort_ = 0;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Waits for the count to move from the value last seen and looks at the deadline between waits.
// Returns false if work is still pending when the time is up.
bool waitForNoPendingWork() {
  const auto deadline = std::chrono::steady_clock::now() + kCap;
  int seen = base::PendingWork::count();
  while (seen != 0 && std::chrono::steady_clock::now() < deadline)
    seen = base::PendingWork::waitForChange(seen, 1.0);
  return seen == 0;
}

class StunAgentsTest : public testsupport::TemporaryFolderTest {};

TEST_F(StunAgentsTest, CallerAndCalleeSelectMirroredLoopbackPairs) {
  ASSERT_TRUE(demo::TurnServer::available()) << "scripts/install-deps installs coturn";
  demo::TurnServer turn(dir_ + "/coturn");
  std::string error;
  ASSERT_TRUE(turn.start(&error)) << error;
  // The port is asked of the running server, so this must come after start.
  const StunServer server{"127.0.0.1", static_cast<unsigned>(turn.port())};
  // Counted after the server has started, so that whatever threads it may add to this process
  // belong to the baseline and only the agents' threads show as a difference.
  const int threadsBefore = testsupport::threadCount();

  // Declared before the agents, and so destroyed after them: each agent is given a plain pointer
  // to its recorder and reports through it from its own thread.
  Recorder caller, callee;
  auto callerStun = StunThread::start(&caller, server, 1);
  ASSERT_TRUE(callerStun);
  ASSERT_TRUE(caller.waitFor([](Recorder& r) { return !r.description_.empty(); }));
  EXPECT_EQ(caller.streamId_, callerStun->streamId());
  EXPECT_NE(caller.description_.find("a=candidate:"), std::string::npos);

  // The callee gathers when the offer arrives, then answers and applies the offer.
  auto calleeStun = StunThread::start(&callee, server, 0);
  ASSERT_TRUE(calleeStun);
  ASSERT_TRUE(callee.waitFor([](Recorder& r) { return !r.description_.empty(); }));
  // Each agent needs the other's description, so both must have finished gathering before either
  // call. The stream id is the one reported along with the agent's own description.
  GetSDPDec(calleeStun.get(), callee.streamId_, caller.description_);
  GetSDPDec(callerStun.get(), caller.streamId_, callee.description_);

  // Zero is not a usable port, so any other value means that a pair was selected.
  const auto selected = [](Recorder& r) { return r.localPort_ != 0; };
  ASSERT_TRUE(caller.waitFor(selected));
  ASSERT_TRUE(callee.waitFor(selected));
  EXPECT_EQ(caller.remoteIP_, "127.0.0.1");
  EXPECT_EQ(callee.remoteIP_, "127.0.0.1");
  // The two views must mirror each other: if the caller sends from port 40000 and the callee from
  // 40001, the caller's remote port is 40001 and the callee's is 40000.
  EXPECT_EQ(caller.remotePort_, callee.localPort_);
  EXPECT_EQ(callee.remotePort_, caller.localPort_);
  EXPECT_TRUE(caller.failure_.empty() && callee.failure_.empty());

  // Closing also empties the pointer passed in, which is why a second close and a late description
  // find no agent to act on.
  StunClose(callerStun);
  StunClose(calleeStun);
  StunClose(calleeStun);  // twice is harmless
  EXPECT_FALSE(callerStun);
  // Threads may take a moment to disappear from the count, so it is polled first. The check after
  // it then reports the actual number if it never settles.
  testsupport::waitUntilSettled([&] { return testsupport::threadCount() == threadsBefore; });
  EXPECT_EQ(testsupport::threadCount(), threadsBefore);
  EXPECT_TRUE(waitForNoPendingWork());
  // Applying a description after the close does nothing.
  GetSDPDec(callerStun.get(), caller.streamId_, callee.description_);
}

bool libniceIsOpen() {
  // RTLD_NOLOAD gives a handle only if the library is already in the process and never loads it,
  // so asking does not change the answer. A handle obtained this way still adds a reference, which
  // dlclose gives back.
  void* handle = ::dlopen("libnice.so.10", RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

// The program does not load libnice (and the libraries it brings) at start: the first agent
// opens it. Run in a fresh process, so that no earlier test has opened it; 0 when all held.
bool theFirstAgentOpensLibnice() {
  if (libniceIsOpen()) {
    std::fprintf(stderr, "FAILED: libnice was open before any agent\n");
    return false;
  }
  Recorder user;
  // No server has to answer on this port: only the loading of the library matters, not whether
  // gathering succeeds.
  auto stun = StunThread::start(&user, StunServer{"127.0.0.1", 9}, 1);
  // The library may be opened on the agent's thread after start has returned, so its presence is
  // polled. If no agent was started, the wait is skipped.
  const bool opened = stun && testsupport::waitUntilSettled([] { return libniceIsOpen(); });
  if (!opened) std::fprintf(stderr, "FAILED: the agent did not open libnice\n");
  StunClose(stun);
  return opened;
}

TEST_F(StunAgentsTest, LibniceIsOpenedByTheFirstAgent) {
  // In this style the child runs the test program again from the beginning instead of continuing
  // as a copy of this process, which may already have libnice loaded from an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh
  // _Exit ends the child with the result as its status, without running static destructors or exit
  // handlers.
  EXPECT_EXIT(std::_Exit(theFirstAgentOpensLibnice() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(StunAgentsTest, WithoutAStunServerGatheringFailsAndLeavesNoThread) {
  const int threadsBefore = testsupport::threadCount();
  // No host, no port, and a host given by a name under the reserved "example" domain, which does
  // not resolve.
  const StunServer servers[] = {{"", 3478}, {"127.0.0.1", 0}, {"stun.example", 3478}};
  for (const StunServer& server : servers) {
    SCOPED_TRACE(server.host + ":" + std::to_string(server.port));
    // A new recorder for each server, since a failure text left from the previous one would end
    // the wait at once.
    Recorder user;
    auto stun = StunThread::start(&user, server, 1);
    // Start succeeds even with an unusable server. The failure arrives later through
    // handleStunFailed, so callers cannot rely on the returned pointer alone.
    ASSERT_TRUE(stun);
    ASSERT_TRUE(user.waitFor([](Recorder& r) { return !r.failure_.empty(); }));
    EXPECT_EQ(stun->streamId(), 0u);
    EXPECT_TRUE(user.description_.empty());
    StunClose(stun);
    // Checked after each server, so that a thread left behind is reported under the server that
    // caused it.
    testsupport::waitUntilSettled([&] { return testsupport::threadCount() == threadsBefore; });
    EXPECT_EQ(testsupport::threadCount(), threadsBefore);
    EXPECT_TRUE(waitForNoPendingWork());
  }
}

}  // namespace
}  // namespace stunwrapper_test
