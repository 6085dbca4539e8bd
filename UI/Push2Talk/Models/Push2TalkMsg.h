// One push-to-talk signalling message, carried as JSON in the body of a chat message between
// two users. `request` names the step ("q_sdp:", "r_sdp:", "q_con:", "r_con:", "r_ack:",
// "d_con:"); it is empty when the body is no signalling at all.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class Push2TalkMsg : public base::Object {
  BASE_DECLARE_CLASS(Push2TalkMsg)

 public:
  std::string from;
  std::string connectivity;
  std::string request;
  std::string content;
  std::string samplerate;
  std::string streamtype;
  std::string version;
  std::string otherUserId;  // the remote user, set by the receiver from the stanza's sender

  static std::shared_ptr<Push2TalkMsg> initFromDictionary(const base::Value& dic);
  // True for the request kinds above.
  static bool isRequestKind(const std::string& request);
  void setOtherUserId(std::string userId) { otherUserId = std::move(userId); }
};
