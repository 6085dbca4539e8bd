/*
 * Builds, signs and recognises control messages, and decides when an unacknowledged one is due
 * again. A message is kept as its 40 wire bytes, and the accessors decode them on demand, so what
 * is read is exactly what was signed. Sending goes through make and makeSignature, receiving
 * through fromPacket and checkSignature, and both sides share one HMAC helper. CMessageQueueEntity
 * only judges its own counters; the code that sends must update timestamp and retryTimes.
 */
#include "UI/Push2Talk/Models/CMessage.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"

namespace {

constexpr std::uint32_t kCMsgCodeLow = 0x00000000;
constexpr std::uint32_t kCMsgCodeHigh = 0x1010AAAA;

// Assembled byte by byte, so the result depends neither on the host's byte order nor on the
// alignment of p.
std::uint32_t cmsgReadWord(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

void cmsgWriteWord(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// Covers the first 20 bytes alone, so the code words, type and sequence number must all be in
// place before signing.
base::Bytes cmsgHmac(const CMessage::Wire& wire, const base::Bytes& key) {
  const std::string_view keyText(reinterpret_cast<const char*>(key.data()), key.size());
  const std::string_view signedPart(reinterpret_cast<const char*>(wire.data()),
                                    CMessage::kSignedLength);
  return base::Crypto::hmacSha1(keyText, signedPart);
}

std::mutex g_cmsgSequenceLock;
std::uint64_t g_cmsgSequenceNumber = 0;

}  // namespace

std::string stringOfCMessageType(std::int32_t type) {
  switch (type) {
    case kCMT_WTT: return "kCMT_WTT";
    case kCMT_DNT: return "kCMT_DNT";
    case kCMT_RDY: return "kCMT_RDY";
    case kCMT_ACK: return "kCMT_ACK";
    case kCMT_HB: return "kCMT_HB";
    case kCMT_HB2: return "kCMT_HB2";
    default: return "unkown control message type";
  }
}

std::int64_t CMessage::nextSequenceNumber() {
  std::lock_guard<std::mutex> lock(g_cmsgSequenceLock);
  const std::uint64_t taken = g_cmsgSequenceNumber++;
  // The low 32 bits are read as signed and then widened: a count of 0x80000000 becomes
  // -2147483648, whose high word on the wire is 0xFFFFFFFF. Numbers repeat after 2^32 messages.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(taken));
}

std::shared_ptr<CMessage> CMessage::make(std::int32_t type, const base::Bytes& key) {
  // Checked before a number is taken, so a short key leaves no gap in the sequence.
  if (key.size() < kMinKeyLength) return nullptr;
  return make(type, nextSequenceNumber(), key);
}

std::shared_ptr<CMessage> CMessage::make(std::int32_t type, std::int64_t sequenceNumber,
                                         const base::Bytes& key) {
  Wire wire{};
  cmsgWriteWord(wire.data(), kCMsgCodeLow);
  cmsgWriteWord(wire.data() + 4, kCMsgCodeHigh);
  cmsgWriteWord(wire.data() + 8, static_cast<std::uint32_t>(type));
  // Unsigned, so the shift gives plain bit patterns: -1 is written as two words of 0xFFFFFFFF, and
  // sequenceNumber() joins them back to -1.
  const auto number = static_cast<std::uint64_t>(sequenceNumber);
  cmsgWriteWord(wire.data() + 12, static_cast<std::uint32_t>(number >> 32));
  cmsgWriteWord(wire.data() + 16, static_cast<std::uint32_t>(number));
  if (!makeSignature(wire, key)) return nullptr;
  return base::make<CMessage>(wire);
}

bool CMessage::makeSignature(Wire& wire, const base::Bytes& key) {
  if (key.size() < kMinKeyLength) return false;
  const base::Bytes mac = cmsgHmac(wire, key);
  // An HMAC-SHA1 is 20 bytes and fills bytes 20..39 exactly; another size would leave part of the
  // signature unwritten or run past the array.
  if (mac.size() != kLength - kSignedLength) return false;
  std::copy(mac.begin(), mac.end(), wire.begin() + kSignedLength);
  return true;
}

bool CMessage::checkSignature(const Wire& wire, const base::Bytes& key) {
  if (key.size() < kMinKeyLength) return false;
  const base::Bytes mac = cmsgHmac(wire, key);
  // Without this test an empty HMAC would leave nothing to compare, and the message would pass as
  // valid.
  if (mac.size() != kLength - kSignedLength) return false;
  // Every byte is looked at whatever the first difference, so the time taken tells a forger
  // nothing about how much of a guessed signature was right.
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < mac.size(); ++i) difference |= mac[i] ^ wire[kSignedLength + i];
  return difference == 0;
}

std::shared_ptr<CMessage> CMessage::fromPacket(const std::uint8_t* data, std::int32_t length,
                                               const base::Bytes& key) {
  if (data == nullptr || length < static_cast<std::int32_t>(kLength)) return nullptr;
  // The length is tested before any byte is read, and the code words before the HMAC, so a payload
  // that lacks them costs no hashing.
  if (cmsgReadWord(data) != kCMsgCodeLow) return nullptr;
  if (cmsgReadWord(data + 4) != kCMsgCodeHigh) return nullptr;
  Wire wire;
  // The message owns a copy of its 40 bytes, so the packet buffer may be reused after the call.
  std::copy(data, data + kLength, wire.begin());
  if (!checkSignature(wire, key)) return nullptr;
  return base::make<CMessage>(wire);
}

std::int32_t CMessage::type() const { return static_cast<std::int32_t>(cmsgReadWord(wire_.data() + 8)); }

std::int64_t CMessage::sequenceNumber() const {
  // Held in 64 bits, since shifting a 32-bit word by 32 would be undefined.
  const std::uint64_t high = cmsgReadWord(wire_.data() + 12);
  const std::uint64_t low = cmsgReadWord(wire_.data() + 16);
  return static_cast<std::int64_t>((high << 32) | low);
}

std::string CMessage::description() const {
  return base::format("code = %08x %08x, type = %s<%08x>, sn = %08x %08x", cmsgReadWord(wire_.data()),
                      cmsgReadWord(wire_.data() + 4), stringOfCMessageType(type()),
                      cmsgReadWord(wire_.data() + 8), cmsgReadWord(wire_.data() + 12),
                      cmsgReadWord(wire_.data() + 16));
}

// Only kCMT_HB2 gets the slower heartbeat policy; kCMT_HB and an entity without a message follow
// the ordinary one.
bool CMessageQueueEntity::isHeartbeat() const { return cmsg && cmsg->type() == kCMT_HB2; }

bool CMessageQueueEntity::retryNeeded(double now) const {
  // Before the first sending the timestamp means nothing, so it is not consulted.
  if (retryTimes == 0) return true;
  // Whole microseconds: wall seconds since 1970 carry rounding in the seventh decimal, which
  // would otherwise make a sending exactly one interval later due or not by chance.
  const long long elapsed = std::llround((now - timestamp) * 1e6);
  const long long interval =
      std::llround((isHeartbeat() ? kHeartbeatRetryInterval : kRetryInterval) * 1e6);
  // For an ordinary message 60000 microseconds is not yet due and 60001 is. If the wall clock is
  // set back, elapsed turns negative and the repeat waits until the clock has caught up.
  return elapsed > interval;
}

bool CMessageQueueEntity::expired() const {
  // The last of 170 ordinary sendings comes at least 169 * 0.06 = 10.14 s after the first, the
  // last of 20 heartbeats at least 19 * 0.5 = 9.5 s after.
  return retryTimes >= (isHeartbeat() ? kMaxHeartbeatSendings : kMaxSendings);
}

std::string CMessageQueueEntity::description() const {
  return base::format("{cmsg = %s; timestamp = %f; retryTimes = %d}",
                      cmsg ? cmsg->description() : std::string("(null)"), timestamp, retryTimes);
}
