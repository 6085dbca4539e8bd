/*
 * Carries one call's voice data and control messages as RTP packets over a single UDP socket to a
 * single peer. Starting a session opens the socket and two threads. The receiver acknowledges
 * control messages and hands other payloads to the data delegate, while the controller resends the
 * oldest queued message until its ACK removes it, and queues a heartbeat after a silence. Senders
 * on different threads meet in sendPacket, where sendLock_ guards the RTP counters and the socket.
 * endSession clears the flags, wakes and joins both threads, and closes the descriptors last.
 */
#include "UI/Push2Talk/Models/TalkManager.h"

#include <pthread.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/PendingWork.h"
#include "Platform/Base/Value.h"
#include "TabrinUtilities/VXQueue.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkClockWait.h"
#include "UI/Push2Talk/Models/TalkManagerDelegate.h"
#include "UI/Push2Talk/Models/TalkSessionInfo.h"

namespace {

constexpr std::uint8_t kTalkRtpVersion = 2;

// Reads four bytes, high byte first. Each is widened before the shift, since a plain int shifted
// by 24 could run into the sign bit.
std::uint32_t talkRtpWord(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace

// Fills bytes 0 to 11 of `out` in network byte order; sequence 0x1234 goes out as 0x12, 0x34. The
// first byte is 0x80: version 2 with no padding, extension or CSRC entries.
void TalkRtpHeader::write(std::uint8_t* out) const {
  out[0] = static_cast<std::uint8_t>(kTalkRtpVersion << 6);
  out[1] = static_cast<std::uint8_t>((marker ? 0x80 : 0x00) | (payloadType & 0x7F));
  out[2] = static_cast<std::uint8_t>(sequence >> 8);
  out[3] = static_cast<std::uint8_t>(sequence);
  for (int i = 0; i < 4; ++i) {
    out[4 + i] = static_cast<std::uint8_t>(timestamp >> (24 - 8 * i));
    out[8 + i] = static_cast<std::uint8_t>(ssrc >> (24 - 8 * i));
  }
}

// Walks the variable parts of a received packet and returns where its payload lies. Each length is
// checked against what is left before it is used, so offset never passes length and the unsigned
// subtractions cannot wrap. An empty payload is accepted.
std::optional<TalkRtpHeader::Parsed> TalkRtpHeader::read(const std::uint8_t* data,
                                                         std::size_t length) {
  if (data == nullptr || length < kLength) return std::nullopt;
  if ((data[0] >> 6) != kTalkRtpVersion) return std::nullopt;
  const bool padding = (data[0] & 0x20) != 0;
  const bool extension = (data[0] & 0x10) != 0;
  const std::size_t csrcCount = data[0] & 0x0F;
  Parsed parsed;
  parsed.header.marker = (data[1] & 0x80) != 0;
  parsed.header.payloadType = data[1] & 0x7F;
  parsed.header.sequence = static_cast<std::uint16_t>((data[2] << 8) | data[3]);
  parsed.header.timestamp = talkRtpWord(data + 4);
  parsed.header.ssrc = talkRtpWord(data + 8);
  // Each CSRC entry takes 4 bytes, and the 4-bit count allows at most 15 of them, 60 bytes.
  std::size_t offset = kLength + 4 * csrcCount;
  if (offset > length) return std::nullopt;
  if (extension) {
    if (length - offset < 4) return std::nullopt;
    // The extension's length field counts 32-bit words after its own 4-byte head: a value of 2
    // moves the offset by 4 + 8 = 12 bytes.
    const std::size_t words = (std::size_t{data[offset + 2]} << 8) | data[offset + 3];
    if ((length - offset - 4) / 4 < words) return std::nullopt;
    offset += 4 + 4 * words;
  }
  std::size_t end = length;
  if (padding) {
    // The last byte of the packet says how many padding bytes there are, itself included, so 0 is
    // invalid. Padding may fill all the space after the header, which leaves a payload of length
    // 0.
    const std::size_t pad = data[length - 1];
    if (pad == 0 || pad > end - offset) return std::nullopt;
    end -= pad;
  }
  parsed.payloadOffset = offset;
  parsed.payloadLength = end - offset;
  return parsed;
}

// Sequence, timestamp and source id start at random values, as RTP expects. The source id also
// lets the receiver recognise this side's own packets.
TalkManager::TalkManager()
    : cmsgQueue_(base::make<VXQueue>()),
      nextSequence_(static_cast<std::uint16_t>(base::Crypto::randomUInt32())),
      nextTimestamp_(base::Crypto::randomUInt32()),
      ssrc_(base::Crypto::randomUInt32()) {}

TalkManager::~TalkManager() { endSession(); }

bool TalkManager::startPush2TalkWithSessionInfo(const TalkSessionInfo& info) {
  TLOG_INFO("sessionInfo = %s", info.description());
  // The exchange lets just one of several concurrent callers through. A refused start clears the
  // flag again and may be retried; after a successful one it stays set, even past endSession.
  if (started_.exchange(true)) {
    TLOG_ERROR("TalkManager: a session is started only once");
    return false;
  }
  // Undoes whatever was opened so far and returns false, so each failing step can return its
  // result directly.
  auto refuse = [this](const char* why) {
    TLOG_ERROR("TalkManager: cannot open the session: %s", why);
    if (socket_ >= 0) ::close(socket_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    socket_ = wakeFd_ = -1;
    started_ = false;
    return false;
  };
  if (info.controlKey.size() < CMessage::kMinKeyLength) return refuse("control key too short");
  if (info.localPort == 0 || info.localPort > 65535) return refuse("local port out of range");
  if (info.remotePort == 0 || info.remotePort > 65535) return refuse("remote port out of range");
  in_addr remote{};
  if (info.remoteIP.empty()) {
    // An empty remote address means the peer is on this machine.
    remote.s_addr = htonl(INADDR_LOOPBACK);
  } else if (::inet_pton(AF_INET, info.remoteIP.c_str(), &remote) != 1) {
    return refuse("remote address is not dotted IPv4");
  }
  key_ = info.controlKey;
  // Address and port are kept in network byte order, ready for sendto and for direct comparison
  // with what recvfrom returns.
  remoteAddress_ = remote.s_addr;
  remotePort_ = htons(static_cast<std::uint16_t>(info.remotePort));

  // Non-blocking, because a datagram that poll announced can still be gone when it is read; a
  // blocking read would then hold the receiver where the wake descriptor cannot reach it.
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return refuse(std::strerror(errno));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<std::uint16_t>(info.localPort));
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
    return refuse(std::strerror(errno));
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return refuse(std::strerror(errno));

  // Silence is counted from the start; taken here rather than on the new thread, so a clock
  // that moves right after the start counts in full.
  lastSendTimestamp_ = base::Clock::now();
  // Set before the threads start, since each loop tests its flag first and would otherwise end at
  // once.
  receiving_ = true;
  sending_ = true;
  // The call's threads last as long as the call: sessions, not work that ends by itself.
  receiver_ = std::thread([this, token = base::PendingWork::Token(base::PendingWork::Kind::Session)] {
    // Named, so a profile or /proc tells the call's threads apart.
    pthread_setname_np(pthread_self(), "talk-receive");
    receivingThread();
  });
  controller_ = std::thread([this, token = base::PendingWork::Token(base::PendingWork::Kind::Session)] {
    pthread_setname_np(pthread_self(), "talk-control");
    cmsgSendingThread();
  });
  return true;
}

void TalkManager::sendControlMessage(std::int32_t type) { scheduleMessage(CMessage::make(type, key_)); }

void TalkManager::sendControlMessage(std::int32_t type, std::int64_t sequenceNumber) {
  scheduleMessage(CMessage::make(type, sequenceNumber, key_));
}

void TalkManager::scheduleMessage(const std::shared_ptr<CMessage>& message) {
  if (!message) {
    TLOG_ERROR("TalkManager: no control message to schedule (no session key)");
    return;
  }
  // An ACK skips the queue because it is never acknowledged itself: queued, it would hold up the
  // messages behind it and be resent until it expired.
  if (message->type() == kCMT_ACK) {
    sendMessage(*message);
    return;
  }
  auto entity = base::make<CMessageQueueEntity>();
  entity->cmsg = message;
  {
    // Released before wakeLock_ is taken below. The control thread takes queueLock_ while holding
    // wakeLock_, so nesting them the other way round here could deadlock.
    std::lock_guard<std::mutex> lock(queueLock_);
    cmsgQueue_->push(base::Value(entity));
  }
  {
    // Taken so an idle control thread between its look at the queue and its wait still wakes.
    std::lock_guard<std::mutex> lock(wakeLock_);
  }
  wake_.notify_all();
  TLOG_TRACE("push in queue : %s", entity->description());
}

void TalkManager::sendMessage(const CMessage& message) {
  TLOG_DEBUG("RTP:SEND control message : %s", message.description());
  sendPacket(message.bytes(), message.length());
}

void TalkManager::sendData(const std::uint8_t* data, std::int32_t length) {
  TLOG_DEBUG("RTP:SEND raw data length : %d", length);
  // The sign is checked before the cast; a negative length would otherwise become a huge size.
  if (data == nullptr || length <= 0 || static_cast<std::size_t>(length) > kMaxPayload) {
    TLOG_ERROR("RTP:SEND error : payload of %d bytes refused", length);
    return;
  }
  sendPacket(data, static_cast<std::size_t>(length));
}

void TalkManager::sendPacket(const std::uint8_t* payload, std::size_t length) {
  std::uint8_t packet[TalkRtpHeader::kLength + kMaxPayload];
  if (length > kMaxPayload) return;
  // Held from numbering to sending, so packets leave in sequence order and endSession cannot close
  // the socket in between.
  std::lock_guard<std::mutex> lock(sendLock_);
  if (socket_ < 0) {
    TLOG_ERROR("RTP:SEND error : %s", "session not open");
    return;
  }
  TalkRtpHeader header;
  header.sequence = nextSequence_;
  header.timestamp = nextTimestamp_;
  header.ssrc = ssrc_;
  header.write(packet);
  std::memcpy(packet + TalkRtpHeader::kLength, payload, length);
  // Wraps from 65535 to 0. Both counters move on even if the send below fails, so the peer sees
  // that as a lost packet.
  nextSequence_ = static_cast<std::uint16_t>(nextSequence_ + 1);
  // A fixed step per packet, whatever its payload; the unsigned sum wraps by itself.
  nextTimestamp_ += TalkRtpHeader::kTimestampStep;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = remoteAddress_;
  to.sin_port = remotePort_;
  // A failed send is only logged. A control message still in the queue gets another try from the
  // control thread; voice data does not.
  if (::sendto(socket_, packet, TalkRtpHeader::kLength + length, MSG_NOSIGNAL,
               reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
    TLOG_ERROR("RTP:SEND error : %s", std::strerror(errno));
}

void TalkManager::endSession() {
  receiving_ = false;
  sending_ = false;
  {
    // Taken so a control thread between its flag check and its wait cannot miss the wake-up.
    std::lock_guard<std::mutex> lock(wakeLock_);
  }
  wake_.notify_all();
  {
    // The receiving thread's poll returns; the descriptor stays readable, so a thread on its way
    // into poll() returns at once as well.
    std::lock_guard<std::mutex> lock(sendLock_);
    const std::uint64_t one = 1;
    if (wakeFd_ >= 0 && ::write(wakeFd_, &one, sizeof one) < 0)
      TLOG_ERROR("TalkManager: cannot wake the receiving thread: %s", std::strerror(errno));
  }
  const auto self = std::this_thread::get_id();
  if ((receiver_.joinable() && receiver_.get_id() == self) ||
      (controller_.joinable() && controller_.get_id() == self)) {
    // From a callback: the flags end both threads within a round; the owner's own endSession()
    // or the destructor joins them and closes the socket.
    TLOG_ERROR("TalkManager: endSession from a listener callback; finished by the owner");
    return;
  }
  // Joined without sendLock_ held, because either thread may need it for a last packet before it
  // sees its flag.
  joinThreads();
  setDataDelegate(nullptr);
  setControlingDelegate(nullptr);
  // Closed under the lock, so a late sender finds -1 instead of a descriptor number the system may
  // have given to something else. A repeated call finds -1 here too and closes nothing.
  std::lock_guard<std::mutex> lock(sendLock_);
  if (socket_ >= 0) ::close(socket_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
  socket_ = wakeFd_ = -1;
}

void TalkManager::joinThreads() {
  if (receiver_.joinable()) receiver_.join();
  if (controller_.joinable()) controller_.join();
}

bool TalkManager::retryNeeded(const CMessageQueueEntity& entity) const {
  return entity.retryNeeded(base::Clock::now());
}

bool TalkManager::entityExpired(const CMessageQueueEntity& entity) const { return entity.expired(); }

std::size_t TalkManager::queuedMessageCount() const {
  std::lock_guard<std::mutex> lock(queueLock_);
  return cmsgQueue_->length();
}

// Each round looks only at the head of the queue, so one message is in flight at a time and the
// rest wait their turn. No lock is held while a packet is sent or the delegate is called.
void TalkManager::cmsgSendingThread() {
  while (sending_) {
    std::shared_ptr<CMessageQueueEntity> oldest;
    std::size_t queued = 0;
    {
      std::lock_guard<std::mutex> lock(queueLock_);
      // The entry stays in the queue; the shared pointer keeps it alive here even if an ACK
      // removes it on the receiving thread meanwhile.
      oldest = cmsgQueue_->peek().objectAs<CMessageQueueEntity>();
      queued = cmsgQueue_->length();
    }
    if (oldest) {
      // An unanswered message ends this thread, and with it retries and heartbeats, but the
      // receiver goes on until endSession.
      if (entityExpired(*oldest)) {
        sending_ = false;
        if (auto* delegate = controlingDelegate()) delegate->timeoutForTalkManager(*this);
        break;
      }
      if (oldest->cmsg->type() == kCMT_HB2 && queued >= 2) {
        // A heartbeat only proves the line is alive; the message behind it does that as well.
        std::lock_guard<std::mutex> lock(queueLock_);
        // The lock was let go since the peek, so an ACK may have removed the heartbeat already;
        // polling without this check would then throw away the message behind it.
        if (cmsgQueue_->peek().object() == oldest) cmsgQueue_->poll();
      } else if (retryNeeded(*oldest)) {
        oldest->timestamp = base::Clock::now();
        oldest->retryTimes += 1;
        lastSendTimestamp_ = oldest->timestamp;
        sendMessage(*oldest->cmsg);
      }
    }
    oldest.reset();
    // lastSendTimestamp_ is moved by sends from this queue, not by voice data or ACKs, so those do
    // not put off the heartbeat.
    if (base::Clock::now() - lastSendTimestamp_ > kHeartbeatAfter) sendControlMessage(kCMT_HB2);
    std::unique_lock<std::mutex> lock(wakeLock_);
    if (queuedMessageCount() > 0) {
      // A waiting message is looked at every (real) round.
      wake_.wait_for(lock, std::chrono::duration<double>(kControlRound), [this] { return !sending_; });
      continue;
    }
    // None waiting: nothing is due before the heartbeat (one round past the silence, so the
    // silence has then passed on base::Clock), and a message scheduled meanwhile wakes the
    // thread, so an idle call costs no wake-ups 33 times a second.
    const double silence = base::Clock::now() - lastSendTimestamp_;
    // Once the silence exceeds kHeartbeatAfter the second term drops below one round; the maximum
    // keeps the wait at a full round, so the loop cannot spin.
    const double wait = std::max(kControlRound, kHeartbeatAfter + kControlRound - silence);
    talk::waitOnClockUntil(wake_, lock, base::Clock::monotonic() + wait,
                           [this] { return !sending_ || queuedMessageCount() > 0; });
  }
}

void TalkManager::receivingThread() {
  // One byte larger than the biggest accepted packet. MSG_TRUNC makes recvfrom return the
  // datagram's real length, so a full-sized packet passes the check below and one a byte longer is
  // dropped.
  std::uint8_t buffer[TalkRtpHeader::kLength + kMaxPayload + 1];
  while (receiving_) {
    pollfd waiting[2] = {{socket_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // There is no timeout. When only the wake descriptor is readable, the socket's revents is 0
    // and control returns to the loop test, which ends the thread once the flag is cleared.
    if (::poll(waiting, 2, -1) <= 0 || waiting[0].revents == 0) continue;  // an error is read below
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t received = ::recvfrom(socket_, buffer, sizeof buffer, MSG_TRUNC,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (received < 0) continue;
    // Only the peer that ICE selected may speak in this call.
    if (fromLength != sizeof from || from.sin_family != AF_INET ||
        from.sin_addr.s_addr != remoteAddress_ || from.sin_port != remotePort_)
      continue;
    if (static_cast<std::size_t>(received) > sizeof buffer - 1) continue;  // over-long, cut
    const auto parsed = TalkRtpHeader::read(buffer, static_cast<std::size_t>(received));
    // A packet with this side's own source id is dropped, as it would be if its own traffic came
    // back to it.
    if (!parsed || parsed->header.ssrc == ssrc_) continue;
    handlePayload(buffer + parsed->payloadOffset, static_cast<std::int32_t>(parsed->payloadLength));
  }
}

void TalkManager::handlePayload(const std::uint8_t* payload, std::int32_t length) {
  const auto message = CMessage::fromPacket(payload, length, key_);
  if (!message) {
    // What does not read as a control message under this key is voice data. The pointer leads into
    // the receiver's buffer, which the next packet overwrites, so a delegate that needs the bytes
    // later must copy them.
    if (auto* delegate = dataDelegate()) delegate->talkManagerResponsedWithData(*this, payload, length);
    return;
  }
  TLOG_DEBUG("RTP:RECV control message : %s", message->description());
  const std::int32_t type = message->type();
  if (type != kCMT_ACK) {
    // Sent before the delegate is called, so a slow delegate does not delay it and cause the peer
    // to resend.
    sendControlMessage(kCMT_ACK, message->sequenceNumber());
    if (type != kCMT_HB2) {
      if (auto* delegate = controlingDelegate())
        delegate->talkManagerResponsedWithControlType(*this, type);
    }
    return;
  }
  // Only the head has been sent, so only the head can match. If message 7 went out twice and both
  // copies are acknowledged, the first ACK removes it; the second then finds message 8 or an empty
  // queue, and is just logged.
  std::lock_guard<std::mutex> lock(queueLock_);
  const auto oldest = cmsgQueue_->peek().objectAs<CMessageQueueEntity>();
  if (oldest && oldest->cmsg->sequenceNumber() == message->sequenceNumber()) {
    cmsgQueue_->poll();
  } else {
    TLOG_ERROR("ACK control messsage arrived unexpectedly");
  }
}
