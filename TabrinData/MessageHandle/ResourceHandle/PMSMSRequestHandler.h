// A close-friend invitation, delivered by the server as an SMS. The argument is the invitation
// dictionary ("type", "mobile", "text", "mContents": ContentInfo items). Its file items are
// uploaded first, in item order, each by its own job; the main request carries one
// {"type", "item": "[%s]"} per file (filled with the uploaded file's id) and one
// {"type", "message"} per text item. No local row is written before the server answers.
#pragma once

#include "TabrinData/MessageHandle/ResourceHandler.h"

class PMSMSRequestHandler : public ResourceHandler {
  BASE_DECLARE_CLASS(PMSMSRequestHandler)

 public:
  PMSMSRequestHandler();
  void handleCommonResource(base::Value resource, int type) override;
  // The toast "发送成功"; the answer's "friend" replaces the values of that friend row (700308).
  void sentTaskSuccessed(const base::Value& result, int type) override;
  // Status 6: the invitee is not a China Telecom user; 0: nothing; else a general failure.
  void sentTaskFailedwithData(const base::Value& result, int type) override;
};
