// The RTP talk session on loopback: two sessions talking to each other (one on an odd port), and
// one session facing a bare UDP socket that plays a peer which never answers unless told to.
// Time is the task environment's virtual clock, moved by hand, so nothing is repeated unless a
// test moves the clock past a retry interval.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "Platform/Testing/WaitCeiling.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"
#include "tests/support/LoopbackUdpSocket.h"
#include "tests/support/ProcessThreads.h"

namespace talk_session_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both listeners of one session, recording what arrives on the session's threads.
class TalkSessionRecorder : public TalkManagerControlingDelegate, public TalkManagerDataDelegate {
 public:
  void talkManagerResponsedWithControlType(TalkManager&, std::int32_t type) override {
    std::lock_guard<std::mutex> lock(mutex_);
    types_.push_back(type);
  }
  void timeoutForTalkManager(TalkManager&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++timeouts_;
  }
  void talkManagerResponsedWithData(TalkManager&, const std::uint8_t* data, std::int32_t length) override {
    std::lock_guard<std::mutex> lock(mutex_);
    data_.emplace_back(data, data + length);
  }
  std::vector<std::int32_t> types() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return types_;
  }
  std::vector<Bytes> data() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
  }
  int timeouts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return timeouts_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::int32_t> types_;
  std::vector<Bytes> data_;
  int timeouts_ = 0;
};

// A UDP socket on loopback that speaks raw RTP.
class TalkTestSocket {
 public:
  unsigned port() const { return socket_.port(); }

  void send(unsigned toPort, const Bytes& payload, std::uint32_t ssrc = 0x01020304) {
    Bytes packet(TalkRtpHeader::kLength);
    TalkRtpHeader header;
    header.ssrc = ssrc;
    header.sequence = sequence_++;
    header.write(packet.data());
    packet.insert(packet.end(), payload.begin(), payload.end());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(toPort));
    ::sendto(socket_.fd(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }

  // The next datagram, or none when the ceiling passes.
  std::optional<Bytes> receive(double ceiling = base::test::waitCeiling(5)) {
    pollfd waiting{socket_.fd(), POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(ceiling * 1000)) <= 0) return std::nullopt;
    Bytes packet(2048);
    const ssize_t n = ::recv(socket_.fd(), packet.data(), packet.size(), 0);
    if (n < 0) return std::nullopt;
    packet.resize(static_cast<std::size_t>(n));
    return packet;
  }
  // The control message the next datagram carries, or none.
  std::shared_ptr<CMessage> receiveControl(const Bytes& key) {
    const auto packet = receive();
    if (!packet) return nullptr;
    const auto parsed = TalkRtpHeader::read(packet->data(), packet->size());
    if (!parsed) return nullptr;
    return CMessage::fromPacket(packet->data() + parsed->payloadOffset,
                                static_cast<std::int32_t>(parsed->payloadLength), key);
  }
  // Datagrams already waiting.
  int drain() {
    int count = 0;
    while (receive(0)) ++count;
    return count;
  }

 private:
  testsupport::LoopbackUdpSocket socket_;
  std::uint16_t sequence_ = 0;
};

// A port nobody holds, odd or even as asked.
unsigned talkFreePort(bool odd) {
  for (;;) {
    TalkTestSocket probe;
    if ((probe.port() % 2 == 1) == odd) return probe.port();
  }
}

std::shared_ptr<TalkSessionInfo> talkInfo(unsigned localPort, unsigned remotePort, const Bytes& key,
                                          std::string remoteIP = "127.0.0.1") {
  auto info = base::make<TalkSessionInfo>();
  info->localPort = localPort;
  info->remotePort = remotePort;
  info->remoteIP = std::move(remoteIP);
  info->controlKey = key;
  return info;
}

class TalkSessionTest : public ::testing::Test {
 protected:
  bool until(const std::function<bool()>& predicate) {
    return env_.runUntil(predicate, 10);  // scaled by the wait ceiling
  }
  void start(TalkManager& manager, TalkSessionRecorder& recorder, const TalkSessionInfo& info) {
    manager.setControlingDelegate(&recorder);
    manager.setDataDelegate(&recorder);
    ASSERT_TRUE(manager.startPush2TalkWithSessionInfo(info));
  }

  base::test::TaskEnvironment env_;
  const Bytes key_ = base::Crypto::randomBytes(16);
};

// Two sessions of one call, A on an odd port.
class TalkSessionPairTest : public TalkSessionTest {
 protected:
  void SetUp() override {
    portA_ = talkFreePort(true);
    portB_ = talkFreePort(false);
    start(*a_, recorderA_, *talkInfo(portA_, portB_, key_));
    start(*b_, recorderB_, *talkInfo(portB_, portA_, key_));
  }
  void TearDown() override {
    a_->endSession();
    b_->endSession();
  }

  unsigned portA_ = 0, portB_ = 0;
  TalkSessionRecorder recorderA_, recorderB_;
  std::shared_ptr<TalkManager> a_ = base::make<TalkManager>();
  std::shared_ptr<TalkManager> b_ = base::make<TalkManager>();
};

TEST_F(TalkSessionPairTest, FloorMessagesArriveOnceInOrderAndAcknowledgementsEmptyTheQueue) {
  a_->sendControlMessage(kCMT_WTT);
  a_->sendControlMessage(kCMT_DNT);
  // No count is read in between: the peer may acknowledge the first before the test looks.
  ASSERT_TRUE(until([&] { return a_->queuedMessageCount() == 0; }));
  EXPECT_EQ(recorderB_.types(), (std::vector<std::int32_t>{kCMT_WTT, kCMT_DNT}));
  EXPECT_TRUE(recorderA_.types().empty());  // acknowledgements are not reported
  EXPECT_TRUE(recorderB_.data().empty());
  EXPECT_TRUE(recorderA_.data().empty());
}

TEST_F(TalkSessionPairTest, PayloadsThatAreNotSignedControlMessagesAreVoice) {
  const auto message = CMessage::make(kCMT_WTT, key_);
  Bytes flipped(message->bytes(), message->bytes() + 40);
  flipped[25] ^= 0x80;
  const Bytes voice = {0x78, 0x01, 0x02, 0x03};
  a_->sendData(flipped.data(), 40);
  a_->sendData(voice.data(), static_cast<std::int32_t>(voice.size()));
  // The intact message sent the same way is control: the flip alone made the difference.
  a_->sendData(message->bytes(), 40);
  ASSERT_TRUE(until([&] { return recorderB_.types().size() == 1; }));
  EXPECT_EQ(recorderB_.data(), (std::vector<Bytes>{flipped, voice}));
  EXPECT_EQ(recorderB_.types(), std::vector<std::int32_t>{kCMT_WTT});
}

TEST_F(TalkSessionPairTest, DatagramsFromAThirdPortAreIgnored) {
  TalkTestSocket stranger;
  const auto forged = CMessage::make(kCMT_WTT, key_);  // even one signed with the call's key
  stranger.send(portB_, Bytes(forged->bytes(), forged->bytes() + 40));
  stranger.send(portB_, {9, 9, 9});
  const Bytes marker = {1, 2, 3};
  a_->sendData(marker.data(), 3);
  ASSERT_TRUE(until([&] { return !recorderB_.data().empty(); }));
  EXPECT_EQ(recorderB_.data(), std::vector<Bytes>{marker});
  EXPECT_TRUE(recorderB_.types().empty());
}

// One session whose peer is a bare socket; the session's remote address is left empty, so it
// sends to loopback.
class TalkSessionSilentPeerTest : public TalkSessionTest {
 protected:
  void SetUp() override { start(*a_, recorder_, *talkInfo(talkFreePort(false), peer_.port(), key_, "")); }
  void TearDown() override { a_->endSession(); }

  // Sends from the peer, then a voice marker, and waits until the marker is delivered: what
  // came before it has been handled by then.
  void sendFromPeerAndSettle(const Bytes& payload, std::uint32_t ssrc = 0x01020304) {
    peer_.send(localPort(), payload, ssrc);
    const std::size_t before = recorder_.data().size();
    peer_.send(localPort(), {0xEE});
    ASSERT_TRUE(until([&] {
      const auto data = recorder_.data();
      return data.size() > before && data.back() == Bytes{0xEE};
    }));
  }
  unsigned localPort() const { return localPort_; }
  Bytes wire(const std::shared_ptr<CMessage>& m) { return Bytes(m->bytes(), m->bytes() + 40); }

  TalkTestSocket peer_;
  TalkSessionRecorder recorder_;
  std::shared_ptr<TalkManager> a_ = base::make<TalkManager>();
  unsigned localPort_ = 0;

 private:
  void start(TalkManager& manager, TalkSessionRecorder& recorder, const TalkSessionInfo& info) {
    localPort_ = info.localPort;
    TalkSessionTest::start(manager, recorder, info);
  }
};

TEST_F(TalkSessionSilentPeerTest, PacketHeadersCountOnFromARandomStart) {
  const Bytes one = {1}, two = {2};
  a_->sendData(one.data(), 1);
  a_->sendData(two.data(), 1);
  const auto first = peer_.receive(), second = peer_.receive();
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->size(), 13u);
  EXPECT_EQ((*first)[0], 0x80);  // version 2, no padding, extension or CSRC
  EXPECT_EQ((*first)[1], 0x00);  // no marker, payload type 0
  const auto h1 = TalkRtpHeader::read(first->data(), first->size());
  const auto h2 = TalkRtpHeader::read(second->data(), second->size());
  ASSERT_TRUE(h1 && h2);
  EXPECT_EQ(h1->header.ssrc, a_->ssrc());
  EXPECT_EQ(h2->header.ssrc, a_->ssrc());
  EXPECT_EQ(static_cast<std::uint16_t>(h2->header.sequence - h1->header.sequence), 1);
  EXPECT_EQ(h2->header.timestamp - h1->header.timestamp, 60u);
  EXPECT_EQ((*second)[12], 2);
}

TEST_F(TalkSessionSilentPeerTest, AnUnansweredFloorMessageGoesOut170TimesThenOneTimeOut) {
  a_->sendControlMessage(kCMT_WTT);
  for (int sent = 1; sent <= CMessageQueueEntity::kMaxSendings; ++sent) {
    const auto message = peer_.receiveControl(key_);
    ASSERT_TRUE(message) << "sending " << sent;
    ASSERT_EQ(message->type(), kCMT_WTT);
    base::Clock::advanceVirtualTime(0.07);
  }
  ASSERT_TRUE(until([&] { return recorder_.timeouts() == 1; }));
  a_->sendControlMessage(kCMT_DNT);  // stays queued: nothing goes out after the time-out
  base::Clock::advanceVirtualTime(6);
  a_->endSession();
  EXPECT_EQ(peer_.drain(), 0);
  EXPECT_EQ(recorder_.timeouts(), 1);
}

TEST_F(TalkSessionSilentPeerTest, FiveSilentSecondsSendOneHeartbeatThatGivesWayToAFloorMessage) {
  base::Clock::advanceVirtualTime(TalkManager::kHeartbeatAfter + 0.1);
  const auto heartbeat = peer_.receiveControl(key_);
  ASSERT_TRUE(heartbeat);
  EXPECT_EQ(heartbeat->type(), kCMT_HB2);
  EXPECT_EQ(a_->queuedMessageCount(), 1u);

  // Unanswered, the heartbeat is dropped for the floor message queued behind it.
  a_->sendControlMessage(kCMT_WTT);
  const auto floor = peer_.receiveControl(key_);
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->type(), kCMT_WTT);
  EXPECT_EQ(a_->queuedMessageCount(), 1u);

  // An acknowledgement for any other number leaves the queue as it is; the right one empties it.
  sendFromPeerAndSettle(wire(CMessage::make(kCMT_ACK, heartbeat->sequenceNumber(), key_)));
  EXPECT_EQ(a_->queuedMessageCount(), 1u);
  peer_.send(localPort(), wire(CMessage::make(kCMT_ACK, floor->sequenceNumber(), key_)));
  ASSERT_TRUE(until([&] { return a_->queuedMessageCount() == 0; }));
  EXPECT_EQ(peer_.drain(), 0);  // one heartbeat in all
}

TEST_F(TalkSessionSilentPeerTest, ReceivedMessagesAreAcknowledgedAndReportedEachTime) {
  const auto wtt = CMessage::make(kCMT_WTT, key_);
  const auto heartbeat = CMessage::make(kCMT_HB2, key_);
  for (const auto& m : {wtt, wtt, heartbeat}) {  // a repeat, as after a lost acknowledgement
    peer_.send(localPort(), wire(m));
    const auto ack = peer_.receiveControl(key_);
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->type(), kCMT_ACK);
    EXPECT_EQ(ack->sequenceNumber(), m->sequenceNumber());
  }
  EXPECT_TRUE(until([&] { return recorder_.types().size() == 2; }));
  EXPECT_EQ(recorder_.types(), (std::vector<std::int32_t>{kCMT_WTT, kCMT_WTT}));  // no heartbeat
  EXPECT_EQ(a_->queuedMessageCount(), 0u);  // acknowledgements never wait
}

TEST_F(TalkSessionSilentPeerTest, PacketsCarryingOurOwnSourceAreDropped) {
  sendFromPeerAndSettle({0x42}, a_->ssrc());
  EXPECT_EQ(recorder_.data(), std::vector<Bytes>{Bytes{0xEE}});
}

TEST_F(TalkSessionTest, ASessionThatCannotBeOpenedSaysSoAndStartsNothing) {
  TalkTestSocket holder;  // a port already taken
  const unsigned free = talkFreePort(false);
  struct Case {
    const char* name;
    std::shared_ptr<TalkSessionInfo> info;
  };
  const Case cases[] = {
      {"port taken", talkInfo(holder.port(), 4000, key_)},
      {"no local port", talkInfo(0, 4000, key_)},
      {"remote port out of range", talkInfo(free, 70000, key_)},
      {"remote address not IPv4", talkInfo(free, 4000, key_, "::1")},
      {"remote address a name", talkInfo(free, 4000, key_, "localhost")},
      {"key too short", talkInfo(free, 4000, Bytes(15, 7))},
      {"no key", talkInfo(free, 4000, {})},
  };
  const int fds = testsupport::openFileCount();
  const int threads = testsupport::threadCount();
  for (const auto& c : cases) {
    auto manager = base::make<TalkManager>();
    EXPECT_FALSE(manager->startPush2TalkWithSessionInfo(*c.info)) << c.name;
    EXPECT_FALSE(manager->isStarted()) << c.name;
    EXPECT_EQ(testsupport::threadCount(), threads) << c.name;
    EXPECT_EQ(testsupport::openFileCount(), fds) << c.name;
  }
}

TEST_F(TalkSessionTest, RepeatedCallsLeaveNoThreadAndNoSocket) {
  const int fds = testsupport::openFileCount();
  const int threads = testsupport::threadCount();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const unsigned portA = talkFreePort(round % 2 == 1), portB = talkFreePort(false);
    TalkSessionRecorder recorderA, recorderB;
    auto a = base::make<TalkManager>();
    auto b = base::make<TalkManager>();
    start(*a, recorderA, *talkInfo(portA, portB, key_));
    start(*b, recorderB, *talkInfo(portB, portA, key_));
    // Four of their own; the last round's, joined, may still be on their way out.
    testsupport::waitUntilSettled([&] { return testsupport::threadCount() == threads + 4; });
    EXPECT_EQ(testsupport::threadCount(), threads + 4);
    a->sendControlMessage(kCMT_WTT);
    ASSERT_TRUE(until([&] { return a->queuedMessageCount() == 0; }));
    if (round % 2 == 0) a->endSession();  // ended, or just released
    b->endSession();
  }
  // A released session's threads end on their own: wait for them (generously), then count.
  until([&] { return testsupport::threadCount() == threads && testsupport::openFileCount() == fds; });
  EXPECT_EQ(testsupport::threadCount(), threads);
  EXPECT_EQ(testsupport::openFileCount(), fds);
}

}  // namespace
}  // namespace talk_session_test
