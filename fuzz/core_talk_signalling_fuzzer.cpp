// A push-to-talk signalling body from a peer, and the connectivity description it carries: the
// body's fields and control key, then every candidate line of the description.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"
#include "UI/Push2Talk/Models/Stunwrapper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Seeds are bodies (JSON) or bare descriptions.
  ReadConnectivity(input);
  const base::Value body = base::Json::parse(input);
  if (!body.isDictionary()) return 0;
  const auto msg = Push2TalkMsg::initFromDictionary(body);
  msg->contentCode();
  msg->sampleRate();
  msg->controlKey();
  const IceConnectivity peer = ReadConnectivity(msg->connectivity);
  // What is read writes again, and reads back the same.
  if (!peer.candidates.empty() && ReadConnectivity(WriteConnectivity(peer)) != peer)
    __builtin_trap();
  return 0;
}
