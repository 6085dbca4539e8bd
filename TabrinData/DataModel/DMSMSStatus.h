// The state of a close-friend invitation sent by SMS, shaped like a row of "_sms_status".
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMSMSStatus : public base::Object {
  BASE_DECLARE_CLASS(DMSMSStatus)

 public:
  std::string userId;  // "user_id": the other user
  std::string mobile;  // "mobile": where the invitation went (the row's key)
  std::string accept;  // "accept": "1" invited, "2" accepted, "3" refused
  std::string time;    // "time"
  std::string recordId;

  // The accept code of a personal-message kind: 36 -> "1", 37 -> "2", 38 -> "3", else empty.
  static std::shared_ptr<DMSMSStatus> initWithContentTypeSMS(int kind);
  // "other", "mobile", "time" of a server personal message.
  void convertFromServerPM(const base::Value& pm);
  // "user_id", "mobile", "time", "accept" (the set ones) and "current_user_id": the short
  // column keys of "_sms_status", ready for the generic save.
  base::Value convertToSeverDic() const;
};
