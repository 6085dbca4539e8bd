// The small signed control messages of a talk session: floor requests and releases,
// acknowledgements and heartbeats. They travel as RTP payloads in the same stream as the voice,
// so a receiver tells them apart only by their fixed 40-byte layout and a valid signature.
//
// Wire layout, every integer big-endian:
//   0  4  0x00000000
//   4  4  0x1010AAAA
//   8  4  type (kCMT_*)
//   12 4  high-order word of the sequence number
//   16 4  low-order word of the sequence number
//   20 20 HMAC-SHA1 of bytes 0..19
//
// The signing key is the call's own random key (TalkSessionInfo::controlKey); a key shorter than
// kMinKeyLength signs nothing and recognises nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"  // base::Bytes

enum : std::int32_t {
  kCMT_WTT = 1,  // the listening side asks for the floor
  kCMT_DNT = 2,  // the sender gives up the floor
  kCMT_RDY = 3,  // ready (never sent; handled like 1 and 2 on receipt)
  kCMT_ACK = 4,  // acknowledges one received message, carrying its sequence number
  kCMT_HB = 5,   // heartbeat (never sent; handled like 1 and 2 on receipt)
  kCMT_HB2 = 6,  // heartbeat sent after 5 s of silence
};

// "kCMT_WTT" ... "kCMT_HB2", and "unkown control message type" for any other value.
std::string stringOfCMessageType(std::int32_t type);

class CMessage : public base::Object {
 public:
  static constexpr std::size_t kLength = 40;
  static constexpr std::size_t kSignedLength = 20;
  static constexpr std::size_t kMinKeyLength = 16;
  using Wire = std::array<std::uint8_t, kLength>;

  // Takes the next number of the process-wide counter (never reset, so a second call goes on
  // where the first stopped): the counter's low 32 bits read as signed, widened. Any thread.
  static std::int64_t nextSequenceNumber();

  // A signed message with the next sequence number; null when the key is too short.
  static std::shared_ptr<CMessage> make(std::int32_t type, const base::Bytes& key);
  // The same with a given number (acknowledgements); the counter is not touched.
  static std::shared_ptr<CMessage> make(std::int32_t type, std::int64_t sequenceNumber,
                                        const base::Bytes& key);

  // Writes the HMAC of bytes 0..19 into bytes 20..39; false (nothing written) for a short key.
  static bool makeSignature(Wire& wire, const base::Bytes& key);
  // True when bytes 20..39 are the HMAC of bytes 0..19, compared in constant time.
  static bool checkSignature(const Wire& wire, const base::Bytes& key);

  // The control message a received payload holds, or null when it is voice: shorter than 40
  // bytes, wrong code words or a signature that does not match. Bytes after the 40th are ignored.
  static std::shared_ptr<CMessage> fromPacket(const std::uint8_t* data, std::int32_t length,
                                              const base::Bytes& key);

  explicit CMessage(const Wire& wire) : wire_(wire) {}

  std::int32_t type() const;
  std::int64_t sequenceNumber() const;
  const std::uint8_t* bytes() const { return wire_.data(); }
  std::size_t length() const { return kLength; }
  const Wire& wire() const { return wire_; }

  // "code = %08x %08x, type = NAME<%08x>, sn = %08x %08x".
  std::string description() const override;

 private:
  Wire wire_;
};

// One control message waiting for its acknowledgement, and the policy that repeats it: a
// message goes out at once, then again whenever more than the interval has passed since its last
// sending, until it has been sent the maximum number of times (found expired the round after).
class CMessageQueueEntity : public base::Object {
 public:
  static constexpr double kRetryInterval = 0.06;
  static constexpr double kHeartbeatRetryInterval = 0.5;
  static constexpr std::int32_t kMaxSendings = 170;
  static constexpr std::int32_t kMaxHeartbeatSendings = 20;

  std::shared_ptr<CMessage> cmsg;
  double timestamp = 0;        // wall seconds of the last sending; 0 before the first
  std::int32_t retryTimes = 0;  // sendings so far

  // Due at `now` (wall seconds): never sent, or strictly more than the interval since.
  bool retryNeeded(double now) const;
  bool expired() const;

  // {"cmsg", "timestamp", "retryTimes"} as a dictionary's text.
  std::string description() const override;

 private:
  bool isHeartbeat() const;
};
