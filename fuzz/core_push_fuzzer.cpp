// A pushed stanza from the chat server, as far as the app reads it: the XML envelope, the JSON
// event inside it, a piece notice and a push-to-talk message made from that JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "TabrinData/XMPPHandler/PieceNotice.h"
#include "TabrinData/XMPPHandler/PushStanza.h"
#include "UI/Push2Talk/Models/Push2TalkMsg.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceLogs();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const PushStanza stanza = PushStanza::parse(input);
  // A stanza carries its JSON in the event or the body; seeds may also be bare JSON.
  for (const std::string_view text :
       {std::string_view(stanza.eventText), std::string_view(stanza.bodyText), input}) {
    const base::Value payload = base::Json::parse(text);
    if (!payload.isDictionary()) continue;
    PieceNotice::fromPayload(payload);
    PieceNotice::markupForMessage(payload["message"].stringValue());
    Push2TalkMsg::initFromDictionary(payload);
  }
  return 0;
}
