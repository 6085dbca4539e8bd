// A datagram as the talk session receives it: the RTP header, then a payload that is a control
// message or voice. Never a crash; the payload lies inside the datagram; a payload taken as a
// control message is its first 40 bytes unchanged and carries their own valid signature.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/Base/Value.h"
#include "UI/Push2Talk/Models/CMessage.h"
#include "UI/Push2Talk/Models/TalkManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  // The first 16 bytes are the call's key, so signed messages can be reached at all.
  if (size < CMessage::kMinKeyLength) return 0;
  const base::Bytes key(data, data + CMessage::kMinKeyLength);
  data += CMessage::kMinKeyLength;
  size -= CMessage::kMinKeyLength;

  const auto parsed = TalkRtpHeader::read(data, size);
  if (!parsed) return 0;
  if (parsed->payloadOffset < TalkRtpHeader::kLength || parsed->payloadOffset > size ||
      parsed->payloadLength > size - parsed->payloadOffset)
    std::abort();
  const std::uint8_t* payload = data + parsed->payloadOffset;
  const auto message =
      CMessage::fromPacket(payload, static_cast<std::int32_t>(parsed->payloadLength), key);
  if (!message) return 0;
  if (parsed->payloadLength < CMessage::kLength) std::abort();
  if (std::memcmp(message->bytes(), payload, CMessage::kLength) != 0) std::abort();
  if (!CMessage::checkSignature(message->wire(), key)) std::abort();
  (void)message->description();
  (void)stringOfCMessageType(message->type());
  return 0;
}
