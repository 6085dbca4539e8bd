// What the friend-request popup tells the screen that opened it. The popup sends nothing
// itself: the opener sends the request from the dictionary it is handed.
#pragma once

namespace base {
class Value;
}

class InviteFriendMaskViewDelegate {
 public:
  virtual ~InviteFriendMaskViewDelegate() = default;
  // {"content": greeting (only when not empty), "file": a FileData voice note (only while one
  // is attached), "closedFriend": bool (always)}.
  virtual void sendInviteFriendData(const base::Value& data) = 0;
  // The popup is about to close because the user tapped outside it.
  virtual void doSomeBeforeDismissView() {}
};
