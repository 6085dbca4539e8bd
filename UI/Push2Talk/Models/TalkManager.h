// One connected push-to-talk call: a single RTP stream over UDP/IPv4 between the two ports that
// ICE selected. Voice packets and signed control messages share the stream; the receiver tells
// them apart by the payload alone (CMessage::fromPacket).
//
// Two threads per started session, each holding a base::PendingWork token while it runs:
//   - the control thread, while a control message waits, wakes every 0.03 s and sends the
//     oldest one whenever it is due (stop-and-wait: one message at a time, each repeated until
//     acknowledged), and reports a time-out once when it expires; with none waiting it sleeps
//     until a message is scheduled or a heartbeat is due after 5 s without a sending;
//   - the receiving thread blocks in poll() on the socket and on a wake-up descriptor that
//     endSession() signals (so an idle call costs it nothing), takes datagrams only from the
//     peer's address and port, drops our own packets, acknowledges control messages and hands
//     everything else to the data listener.
// Times are read from base::Clock::now(), so tests move them with the task environment's clock.
//
// Calling order: set the listeners, start(), floor messages with sendControlMessage(), and
// endSession() (or destruction), from the owner's thread. endSession() must not be called from
// a listener callback: it waits for the very threads that make the callbacks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Platform/Base/Object.h"

class CMessage;
class CMessageQueueEntity;
class TalkManagerControlingDelegate;
class TalkManagerDataDelegate;
class TalkSessionInfo;
class VXQueue;

// The fixed part of an RTP packet (RFC 3550), as this session writes and reads it.
struct TalkRtpHeader {
  static constexpr std::size_t kLength = 12;
  static constexpr std::uint8_t kPayloadType = 0;
  static constexpr std::uint32_t kTimestampStep = 60;

  bool marker = false;
  std::uint8_t payloadType = kPayloadType;
  std::uint16_t sequence = 0;
  std::uint32_t timestamp = 0;
  std::uint32_t ssrc = 0;

  // The 12 header bytes: version 2, no padding, no extension, no CSRC.
  void write(std::uint8_t* out) const;

  struct Parsed;
  // A received datagram: version 2, CSRC list, extension and padding taken into account; none
  // when it is not a well-formed RTP packet.
  static std::optional<Parsed> read(const std::uint8_t* data, std::size_t length);
};

struct TalkRtpHeader::Parsed {
  TalkRtpHeader header;
  std::size_t payloadOffset = 0;
  std::size_t payloadLength = 0;
};

class TalkManager : public base::Object {
 public:
  // The largest payload sent or taken: one encoded voice frame fits well inside.
  static constexpr std::size_t kMaxPayload = 1500;
  static constexpr double kControlRound = 0.03;
  static constexpr double kHeartbeatAfter = 5.0;

  TalkManager();
  ~TalkManager() override;

  // Binds exactly info.localPort (any parity; no second port) and sends to
  // info.remoteIP:info.remotePort (loopback when the address is empty), then starts the
  // receiving and the control thread. False, with nothing started and the reason logged, when
  // the session cannot be opened: a control key shorter than 16 bytes, an address that is not
  // dotted IPv4, a port out of range or taken. The caller then ends the call. Once per manager.
  bool startPush2TalkWithSessionInfo(const TalkSessionInfo& info);
  bool isStarted() const { return started_; }

  // A new message of the type with the next sequence number, scheduled.
  void sendControlMessage(std::int32_t type);
  // A message with the given number (acknowledgements), scheduled.
  void sendControlMessage(std::int32_t type, std::int64_t sequenceNumber);
  // An acknowledgement goes out at once and is never repeated; anything else waits in the queue.
  void scheduleMessage(const std::shared_ptr<CMessage>& message);
  // The message's 40 bytes as one packet.
  void sendMessage(const CMessage& message);
  // The bytes as one packet, as handed over (voice frames from the sender's thread).
  void sendData(const std::uint8_t* data, std::int32_t length);

  // Clears both flags, wakes and joins both threads, then closes the socket and forgets the
  // listeners. No callback is running or comes once it returns. Safe to call more than once.
  void endSession();

  // The retry policy at the current time.
  bool retryNeeded(const CMessageQueueEntity& entity) const;
  bool entityExpired(const CMessageQueueEntity& entity) const;

  void setDataDelegate(TalkManagerDataDelegate* delegate) { dataDelegate_.store(delegate); }
  TalkManagerDataDelegate* dataDelegate() const { return dataDelegate_.load(); }
  void setControlingDelegate(TalkManagerControlingDelegate* delegate) {
    controlingDelegate_.store(delegate);
  }
  TalkManagerControlingDelegate* controlingDelegate() const { return controlingDelegate_.load(); }

  // Control messages waiting for their acknowledgement.
  std::size_t queuedMessageCount() const;
  // This session's random synchronisation source, which marks its own packets.
  std::uint32_t ssrc() const { return ssrc_; }

 private:
  void cmsgSendingThread();
  void receivingThread();
  void handlePayload(const std::uint8_t* payload, std::int32_t length);
  void sendPacket(const std::uint8_t* payload, std::size_t length);
  void joinThreads();

  std::shared_ptr<VXQueue> cmsgQueue_;  // of CMessageQueueEntity, oldest first
  mutable std::mutex queueLock_;
  std::vector<std::uint8_t> key_;

  int socket_ = -1;
  int wakeFd_ = -1;  // an eventfd: readable once the session ends, ending the receiving poll
  std::uint32_t remoteAddress_ = 0;  // network byte order
  std::uint16_t remotePort_ = 0;     // network byte order
  std::mutex sendLock_;              // the header's counters and the socket's sends
  std::uint16_t nextSequence_ = 0;
  std::uint32_t nextTimestamp_ = 0;
  const std::uint32_t ssrc_;

  std::atomic<bool> started_{false};
  std::atomic<bool> sending_{false};
  std::atomic<bool> receiving_{false};
  std::mutex wakeLock_;
  std::condition_variable wake_;
  double lastSendTimestamp_ = 0;  // set by the start, then the control thread's alone

  std::atomic<TalkManagerDataDelegate*> dataDelegate_{nullptr};
  std::atomic<TalkManagerControlingDelegate*> controlingDelegate_{nullptr};

  std::thread receiver_;
  std::thread controller_;
};
