// What the talk session tells its two listeners. Both are called on the session's own threads
// (received payloads and floor messages on the receiving thread, the time-out on the control
// thread); a listener moves user-interface work to the main thread itself.
#pragma once

#include <cstdint>

class TalkManager;

// The talk screen: floor messages and a peer that stopped answering.
class TalkManagerControlingDelegate {
 public:
  virtual ~TalkManagerControlingDelegate() = default;
  // A control message of this type arrived (every type but the acknowledgement and the second
  // heartbeat), after its acknowledgement went out. Repeats of a lost acknowledgement come again.
  virtual void talkManagerResponsedWithControlType(TalkManager& manager, std::int32_t type) = 0;
  // The oldest waiting control message expired; called once.
  virtual void timeoutForTalkManager(TalkManager& manager) = 0;
};

// The voice receiver: every received payload that is not a control message.
class TalkManagerDataDelegate {
 public:
  virtual ~TalkManagerDataDelegate() = default;
  // The bytes are valid only during the call.
  virtual void talkManagerResponsedWithData(TalkManager& manager, const std::uint8_t* data,
                                            std::int32_t length) = 0;
};
