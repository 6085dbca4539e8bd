// One push-to-talk call's peer and media settings. The call session manager and the talk screen
// share one object; the talk session and the voice sender and receiver read it once the call is
// connected (the ports and the peer's address come from the pair that ICE selected).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"

class UserInfo;

class TalkSessionInfo : public base::Object {
  BASE_DECLARE_CLASS(TalkSessionInfo)

 public:
  static constexpr unsigned kLocalSampleRate = 24000;

  std::int32_t userType = 0;  // 0 caller, 1 callee
  std::shared_ptr<UserInfo> remoteUserInfo;
  std::string remoteIP;        // dotted IPv4 of the peer's side of the selected pair
  unsigned remotePort = 0;
  unsigned localPort = 0;      // this side's port of the selected pair, which the session binds
  unsigned remoteSampleRate = 0;  // from the peer's "q_sdp:" or "r_sdp:"
  unsigned localSampleRate = kLocalSampleRate;
  bool connected = false;      // set when the call starts
  // The call's random key (at least 16 bytes) that signs the control messages of the talk
  // session; both ends hold the same one. A secret: kept out of description() and the logs.
  std::vector<std::uint8_t> controlKey;

  std::string description() const override;
};
