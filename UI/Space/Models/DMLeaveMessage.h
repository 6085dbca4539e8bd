// A guest-book message: a personal-space post of space kind 0 and message type 12 whose owner is
// the space owner and whose publisher the writer (contest fan messages are the same kind of post
// with message type 202 or 204). The store hands back plain DMPersonalSpace records; this name
// is what the guest-book screens make for a message they know only by its ids.
#pragma once

#include "UI/Space/Models/DMPersonalSpace.h"

class DMLeaveMessage : public DMPersonalSpace {
  BASE_DECLARE_CLASS(DMLeaveMessage)

 public:
  static constexpr int kGuestBookMessageType = 12;
  static constexpr int kFanMessageType = 202;
  static constexpr int kFanReplyMessageType = 204;

  DMLeaveMessage();
  ~DMLeaveMessage() override;
};
