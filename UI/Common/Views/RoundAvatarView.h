// The avatar's twin for a few rows and headers: the same record, online mark, wiggle rule and
// tap, drawn as a white rounded frame with a thin grey border around the picture. Its whole
// set-up runs at creation, before any cell holds it, so it never finds an enclosing cell.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"
#include "UI/Common/Views/AvatarState.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class UserInfo;

class RoundAvatarView : public ui::View {
  BASE_DECLARE_CLASS(RoundAvatarView)

 public:
  RoundAvatarView();
  explicit RoundAvatarView(const gfx::Rect& frame);
  ~RoundAvatarView() override;
  static std::shared_ptr<RoundAvatarView> create(const gfx::Rect& frame);
  void didInit() override;

  const std::shared_ptr<UserInfo>& user() const { return state_.user; }
  void setUser(std::shared_ptr<UserInfo> user);
  ui::Button* avatarBtn() const { return avatarBtn_.get(); }
  ui::ImageView* onlineView() const { return state_.onlineView.get(); }
  void setIsOnline(bool online) { state_.setIsOnline(online); }
  bool shakeFlag() const { return state_.shakeFlag; }

  void changeOnlineStatus(const base::Notification* notification) {
    state_.changeOnlineStatus(notification);
  }
  void shakeAvatar(const base::Notification& notification) { state_.shakeAvatar(notification); }
  void changeCellStatus() { state_.changeCellStatus(); }
  ui::View* getAvatarCell() const { return state_.getAvatarCell(); }
  void actionPressed() { state_.actionPressed(); }

  void layoutSubviews() override;

 private:
  AvatarState state_;
  std::shared_ptr<ui::Button> avatarBtn_;
};
