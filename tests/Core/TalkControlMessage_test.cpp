// The control messages of a talk session: their wire bytes, their names, the sequence counter,
// what a received payload must hold to count as one, and when a waiting message is repeated or
// given up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Value.h"
#include "UI/Push2Talk/Models/CMessage.h"

namespace talk_control_message_test {
namespace {

// Sixteen bytes, a length that make() accepts; the tests below show that fifteen are refused both
// for building and for reading.
const base::Bytes kTalkCmsgKey(16, 0x5A);

std::string talkCmsgHex(const std::uint8_t* bytes, std::size_t length) {
  return base::Crypto::hex(base::Bytes(bytes, bytes + length));
}

// Checks the fixed layout of a 40-byte message: 20 signed bytes followed by their 20-byte
// HMAC-SHA1.
TEST(TalkControlMessage, WireBytesAndSignature) {
  struct Case {
    std::int32_t type;
    std::int64_t sequenceNumber;
    const char* signedHex;  // bytes 0..19
  };
  // The signed part is two constant words, the type in four bytes and the sequence number in
  // eight, all big-endian. For the ACK, type 4 becomes 00000004 and the number 0000000100000002.
  // The values fill the high half, the low half and the sign bit, so a number cut to 32 bits would
  // show.
  const Case cases[] = {
      {kCMT_WTT, 0, "000000001010aaaa000000010000000000000000"},
      {kCMT_ACK, 0x0000000100000002LL, "000000001010aaaa000000040000000100000002"},
      {kCMT_HB2, -1, "000000001010aaaa00000006ffffffffffffffff"},
      {kCMT_DNT, 0x7fffffffLL, "000000001010aaaa00000002000000007fffffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signedHex);
    const auto message = CMessage::make(c.type, c.sequenceNumber, kTalkCmsgKey);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->length(), 40u);
    EXPECT_EQ(talkCmsgHex(message->bytes(), 20), c.signedHex);
    const base::Bytes signedPart(message->bytes(), message->bytes() + 20);
    EXPECT_EQ(talkCmsgHex(message->bytes() + 20, 20),
              base::Crypto::hex(base::Crypto::hmacSha1(kTalkCmsgKey, signedPart)));
    EXPECT_EQ(message->type(), c.type);
    EXPECT_EQ(message->sequenceNumber(), c.sequenceNumber);
  }
  EXPECT_EQ(CMessage::make(kCMT_ACK, 0x0000000100000002LL, kTalkCmsgKey)->description(),
            "code = 00000000 1010aaaa, type = kCMT_ACK<00000004>, sn = 00000001 00000002");
}

TEST(TalkControlMessage, TypeNames) {
  // The numbers 0 and 7 lie just outside the known types 1 to 6 and get the fallback text.
  const std::pair<std::int32_t, const char*> names[] = {
      {0, "unkown control message type"}, {1, "kCMT_WTT"}, {2, "kCMT_DNT"}, {3, "kCMT_RDY"},
      {4, "kCMT_ACK"}, {5, "kCMT_HB"}, {6, "kCMT_HB2"}, {7, "unkown control message type"},
  };
  for (const auto& [type, name] : names) EXPECT_EQ(stringOfCMessageType(type), name) << type;
}

TEST(TalkControlMessage, SequenceNumbersCountOnAndAcknowledgementsTakeNone) {
  // The counter is shared by the whole process and other tests may have moved it, so only
  // differences from this first number are checked.
  const std::int64_t first = CMessage::make(kCMT_WTT, kTalkCmsgKey)->sequenceNumber();
  const std::int64_t second = CMessage::make(kCMT_DNT, kTalkCmsgKey)->sequenceNumber();
  EXPECT_EQ(second, first + 1);
  (void)CMessage::make(kCMT_ACK, first, kTalkCmsgKey);
  // Reading the next number also uses it up. That is why the later check expects second + 2 and
  // not second + 1; a refused message that took a number would make it second + 3.
  EXPECT_EQ(CMessage::nextSequenceNumber(), second + 1);
  // Without a usable key nothing is built, and no number is used up.
  EXPECT_FALSE(CMessage::make(kCMT_WTT, base::Bytes(15, 1)));
  EXPECT_EQ(CMessage::nextSequenceNumber(), second + 2);
}

// A payload counts as a control message when it has at least 40 bytes, both constant words match
// and the signature fits the key. Otherwise fromPacket returns nothing.
TEST(TalkControlMessage, RecognisingAReceivedPayload) {
  const auto message = CMessage::make(kCMT_WTT, 42, kTalkCmsgKey);
  const std::vector<std::uint8_t> wire(message->bytes(), message->bytes() + 40);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> payload;
    base::Bytes key;
    bool isControl;
  };
  auto withTail = wire;
  withTail.insert(withTail.end(), {1, 2, 3});
  auto otherCodeLow = wire;
  otherCodeLow[2] = 1;
  auto otherCodeHigh = wire;
  otherCodeHigh[7] = 0xAB;
  // Each rejected case breaks one condition and leaves the others intact. The 0x5B key has a valid
  // length, so there the signature is what fails.
  const Case cases[] = {
      {"as built", wire, kTalkCmsgKey, true},
      {"with bytes after the 40th", withTail, kTalkCmsgKey, true},
      {"39 bytes", std::vector<std::uint8_t>(wire.begin(), wire.end() - 1), kTalkCmsgKey, false},
      {"empty", {}, kTalkCmsgKey, false},
      {"first word not zero", otherCodeLow, kTalkCmsgKey, false},
      {"second word changed", otherCodeHigh, kTalkCmsgKey, false},
      {"signed with another key", wire, base::Bytes(16, 0x5B), false},
      {"key too short", wire, base::Bytes(kTalkCmsgKey.begin(), kTalkCmsgKey.end() - 1), false},
  };
  for (const auto& c : cases) {
    // For the empty case data() may be null, so the length must be looked at before any byte is
    // read.
    const auto read = CMessage::fromPacket(c.payload.data(), static_cast<std::int32_t>(c.payload.size()), c.key);
    EXPECT_EQ(static_cast<bool>(read), c.isControl) << c.name;
    if (read) {
      // The message read back holds just the first 40 bytes; the three extra ones in the tail case
      // are left out.
      EXPECT_EQ(talkCmsgHex(read->bytes(), 40), talkCmsgHex(wire.data(), 40)) << c.name;
    }
  }
  // Any single changed byte, signed part or signature, makes it voice.
  for (std::size_t at = 0; at < wire.size(); ++at) {
    auto flipped = wire;
    // One flipped bit in bytes 8 to 19 leaves both constant words right, so only the signature can
    // reveal a changed type or sequence number.
    flipped[at] ^= 0x01;
    EXPECT_FALSE(CMessage::fromPacket(flipped.data(), 40, kTalkCmsgKey)) << "byte " << at;
  }
}

TEST(TalkControlMessage, RetryPolicy) {
  // At this size neighbouring doubles lie about 0.24 microseconds apart, so t + 0.06 - t comes out
  // slightly below 0.06. The 0.061 case keeps well clear of that rounding.
  constexpr double t = 1400000000.0;  // a wall time as the clock reads it
  struct Case {
    std::int32_t type;
    std::int32_t retryTimes;
    double sinceLastSending;
    bool due;
    bool expired;
  };
  // WTT and DNT repeat after 0.06 s and HB2 after 0.5 s. With 170 and 20 sendings, a message is
  // given up after roughly ten seconds either way: 170 x 0.06 = 10.2 and 20 x 0.5 = 10.
  const Case cases[] = {
      {kCMT_WTT, 0, 0.0, true, false},       // never sent: goes out at once
      {kCMT_WTT, 1, 0.03, false, false},
      {kCMT_WTT, 1, 0.06, false, false},     // exactly one interval: not yet
      {kCMT_WTT, 1, 0.061, true, false},
      {kCMT_DNT, 169, 0.07, true, false},
      {kCMT_DNT, 170, 0.07, true, true},     // the 170th sending was the last
      {kCMT_HB2, 1, 0.06, false, false},
      {kCMT_HB2, 1, 0.5, false, false},
      {kCMT_HB2, 1, 0.51, true, false},
      {kCMT_HB2, 19, 0.51, true, false},
      {kCMT_HB2, 20, 0.51, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(stringOfCMessageType(c.type) + " sent " + std::to_string(c.retryTimes) + " after " +
                 std::to_string(c.sinceLastSending));
    CMessageQueueEntity entity;
    entity.cmsg = CMessage::make(c.type, 7, kTalkCmsgKey);
    entity.retryTimes = c.retryTimes;
    // An unsent entity keeps timestamp 0, so the time since its last sending is all of t, far
    // beyond either interval.
    entity.timestamp = c.retryTimes == 0 ? 0 : t;
    EXPECT_EQ(entity.retryNeeded(t + c.sinceLastSending), c.due);
    // Expiry depends on the number of sendings and takes no time. An entity can be due and expired
    // at once, so being due does not by itself allow another sending.
    EXPECT_EQ(entity.expired(), c.expired);
  }
}

}  // namespace
}  // namespace talk_control_message_test
