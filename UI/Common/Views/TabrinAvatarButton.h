// The user's picture in lists and headers: the avatar loaded over a placeholder inside a
// stretchable border, an online (or official-account) mark overhanging the lower right corner,
// an optional real-name mark at the lower left, a wiggle while its message cell is in delete
// mode, and a tap that asks the app to open the user's personal space.
//
// Built in two steps: create the button, add it to its parent (a cell's content view), then
// call custominit(). Without custominit() it is a plain picture button.
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"
#include "UI/Common/Views/AvatarState.h"

namespace ui {
class ImageView;
}
class UserInfo;

class TabrinAvatarButton : public ui::Button {
  BASE_DECLARE_CLASS(TabrinAvatarButton)

 public:
  TabrinAvatarButton();
  explicit TabrinAvatarButton(const gfx::Rect& frame);
  ~TabrinAvatarButton() override;
  static std::shared_ptr<TabrinAvatarButton> create(const gfx::Rect& frame = gfx::Rect());

  // Tap action, border, mark, enclosing cell, and the presence and delete-mode observers.
  void custominit();

  const std::shared_ptr<UserInfo>& user() const { return state_.user; }
  // The record's own picture when it has one (nothing is loaded); else the placeholder, and
  // the avatar loaded over it. The record keeps the real picture once it has arrived.
  void setUser(std::shared_ptr<UserInfo> user);

  void setIsOnline(bool online);
  // "online" for YES, "away" for NO; the mark's visibility is left alone.
  void refreshMyStatus(bool online);
  ui::ImageView* onlineView() const { return state_.onlineView.get(); }
  // Replaces the mark; nil removes it for good.
  void setOnlineView(std::shared_ptr<ui::ImageView> view);
  ui::ImageView* realnameView() const { return realnameView_.get(); }
  void setRealnameView(std::shared_ptr<ui::ImageView> view);
  ui::ImageView* avatarBorderView() const { return avatarBorderView_.lock().get(); }
  bool shakeFlag() const { return state_.shakeFlag; }

  void changeOnlineStatus(const base::Notification* notification) {
    state_.changeOnlineStatus(notification);
  }
  void shakeAvatar(const base::Notification& notification) { state_.shakeAvatar(notification); }
  void changeCellStatus() { state_.changeCellStatus(); }
  ui::View* getAvatarCell() const;
  void actionPressed() { state_.actionPressed(); }

  void layoutSubviews() override;

 private:
  AvatarState state_;
  std::weak_ptr<ui::ImageView> avatarBorderView_;
  std::shared_ptr<ui::ImageView> realnameView_;
};
