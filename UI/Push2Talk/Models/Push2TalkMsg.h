// One push-to-talk signalling message, carried as JSON in the body of a chat message between
// two users. `request` names the step ("q_sdp:", "r_sdp:", "q_con:", "r_con:", "r_ack:",
// "d_con:"); it is empty when the body is no signalling at all.
//
// The writing side: bodyString() makes the body text of one message. "q_sdp:" and "r_sdp:" also
// carry the call's control key ("ckey", Base64), which signs the control messages of the media
// path; a new key is made for every call.
#pragma once

#include <cstddef>
#include <cstdint>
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
  std::string ckey;         // Base64 of the sender's control key ("q_sdp:" and "r_sdp:")

  // The request values.
  static constexpr const char* kRequestOffer = "q_sdp:";
  static constexpr const char* kRequestAnswer = "r_sdp:";
  static constexpr const char* kRequestCallerConnected = "q_con:";
  static constexpr const char* kRequestCalleeConnected = "r_con:";
  static constexpr const char* kRequestAccepted = "r_ack:";
  static constexpr const char* kRequestDisconnect = "d_con:";

  // Reason codes of "d_con:" (`content`).
  enum Reason : std::int32_t {
    kReasonInAnotherCall = 1,  // understood on receipt, never sent
    kReasonBusy = 2,           // an offer arrived during another call
    kReasonRefused = 3,        // refused, or the incoming-call card ran out
    kReasonHungUp = 4,
  };
  // The text the receiver of a "d_con:" shows for its reason code.
  static std::string reasonText(std::int32_t reason);

  // A control key holds this many bytes; a "ckey" of another size is no key.
  static constexpr std::size_t kControlKeyMin = 16;
  static constexpr std::size_t kControlKeyMax = 64;

  // The body of one signalling message: streamtype and version 1; the key only when given.
  // "" when no text can be written.
  static std::string bodyString(const std::string& request, const std::string& connectivity,
                                std::int32_t content, std::int32_t samplerate,
                                const std::string& controlKey = {});
  // The short form: no connectivity, samplerate 0.
  static std::string bodyString(const std::string& request, std::int32_t content);

  // The numbers of a received body; a missing or non-numeric value gives 0.
  std::int32_t contentCode() const;
  std::int32_t sampleRate() const;
  // The peer's control key as raw bytes, or "" when "ckey" is missing, not Base64 or of a size
  // outside kControlKeyMin..kControlKeyMax.
  std::string controlKey() const;

  static std::shared_ptr<Push2TalkMsg> initFromDictionary(const base::Value& dic);
  // True for the request kinds above.
  static bool isRequestKind(const std::string& request);
  void setOtherUserId(std::string userId) { otherUserId = std::move(userId); }
};
