// A pushed stanza from the chat server, as far as the app reads it: the XML envelope, its
// sender's user id, the JSON event inside it, a piece notice and a push-to-talk message made
// from that JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  // A sender is a user only as "<digits>@tabrin" with any resource.
  for (const std::string_view from : {std::string_view(stanza.from), input}) {
    const std::string user = PushStanza::userOf(from, "tabrin");
    if (user.empty()) continue;
    if (PushStanza::bareOf(from) != user + "@tabrin") std::abort();
    if (user.find_first_not_of("0123456789") != std::string::npos) std::abort();
  }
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
