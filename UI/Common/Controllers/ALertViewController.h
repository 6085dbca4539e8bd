// A screen without a visible view that the root keeps as a child for the whole run: it turns
// pushed personal and group messages into status-bar notices (StatusBarHandle), with the
// vibration and the alert sound the user's settings ask for. It claims no result, so the
// screens behind it still receive every message.
//
// A personal message (700553): a requested receipt goes out first (a PUT through the outbox,
// even for a message the user sent); then, unless the user sent it or it is of a kind that
// raises nothing, a notice of the sender: a conversation (type 0), a friend request (1) or a
// reply to one (2), each left out while the screen it is about is on view (the current page
// notice). The vibration and sound follow whether or not a notice was raised.
// A group message (700182): nothing at all for a group the user has shielded; otherwise a
// notice of type 5 "<sender>(小组消息)" with the vibration and sound, unless that sender's
// group message is already the current page notice.
#pragma once

#include <memory>
#include <string>

#include "TabrinFoundation/BaseViewController.h"

class DMAlert;

class ALertViewController : public BaseViewController {
  BASE_DECLARE_CLASS(ALertViewController)

 public:
  static constexpr const char* kSoundName = "alert";
  static constexpr const char* kSoundType = "wav";
  static constexpr const char* kGroupMessageFormat = "%@(小组消息)";

  ALertViewController();
  ~ALertViewController() override;

  // 700553 and 700182 as above; always false.
  bool handleMessage(int type, int result, base::Value arg) override;

  // Vibrates when the user's "isShake" is "true"; plays the bundled alert sound when the
  // user's "isOpenSound" is "true". A missing sound plays nothing.
  void notify();

 private:
  void personalMessage(const base::Value& message);
  void groupMessage(const base::Value& message);
};
