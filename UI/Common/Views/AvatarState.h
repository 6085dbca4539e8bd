// The state and behaviour both avatar controls share: the record shown, the online mark, the
// enclosing message cell found at set-up, the delete mode of that cell's class, and the
// presence and delete-mode observers. The control owns it and forwards to it.
#pragma once

#include <memory>

#include "Platform/Base/NotificationCenter.h"

namespace ui {
class Button;
class ImageView;
class View;
}  // namespace ui
class UserInfo;

class AvatarState {
 public:
  // The mark as set-up makes it: "online", aspect-fit, hidden.
  static std::shared_ptr<ui::ImageView> makeOnlineMark();

  // Finds the enclosing cell of `control` (which is the view that wiggles), reads the stored
  // mode of its class, and follows presence and delete-mode notifications from now on.
  void setUp(ui::View& control);

  // The record's own picture when it has one (and any pending load is dropped), else the
  // placeholder with the avatar loaded over it; the record keeps the real picture once it
  // arrived. `background`: the button's background image, else its image.
  void showUser(ui::Button& button, bool background);

  void setIsOnline(bool online);
  void changeOnlineStatus(const base::Notification* notification);
  void shakeAvatar(const base::Notification& notification);
  void changeCellStatus();
  ui::View* getAvatarCell() const;
  void actionPressed();

  std::shared_ptr<UserInfo> user;
  std::shared_ptr<ui::ImageView> onlineView;
  bool shakeFlag = false;

 private:
  ui::View* control_ = nullptr;  // the owner
  std::weak_ptr<base::Object> parentCell_;
  base::NotificationCenter::ObserverToken presenceToken_;
  base::NotificationCenter::ObserverToken shakeToken_;
};
