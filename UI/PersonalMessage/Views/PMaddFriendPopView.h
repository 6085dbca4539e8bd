// The chat room's drop-down for a partner who is not a friend: a small panel under the bar
// with "add as friend" and "block" (or "unblock" while the partner is blocked), over a clear
// view covering the key window that closes the menu when touched anywhere else. It does no
// work: the delegate hears the choice, then popViewclosed once per closing.
#pragma once

#include <memory>

#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui
class UserInfo;

class PMaddFriendPopViewDelegate {
 public:
  virtual ~PMaddFriendPopViewDelegate() = default;
  virtual void addFriend() = 0;
  // YES: block the partner; NO: unblock.
  virtual void shieldUser(bool shield) = 0;
  virtual void popViewclosed() = 0;
};

class PMaddFriendPopView : public ui::View {
  BASE_DECLARE_CLASS(PMaddFriendPopView)

 public:
  static constexpr int kTagShield = 1;
  static constexpr int kTagReleaseShield = 0;

  PMaddFriendPopView();
  // initWithFrame:withData: — a null user leaves userInfo unset.
  PMaddFriendPopView(const gfx::Rect& frame, std::shared_ptr<UserInfo> user);
  ~PMaddFriendPopView() override;
  void didInit() override;

  // Reads the partner's friend record (700466) to offer blocking or unblocking, covers the
  // key window and drops the panel in (0.4 s when animated).
  void showWithAnimation(bool animated);
  // Leaves the window (after 0.2 s when animated); the delegate hears popViewclosed at once.
  void hideWithAnmition(bool animated);
  // Moves the panel's centre.
  void setPosition(gfx::Point center);

  void addFriend(ui::Control& sender);
  void shieldFriend(ui::Control& sender);
  void touchesBegan(const ui::TouchSet& touches) override;

  std::shared_ptr<PMaddFriendPopViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PMaddFriendPopViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<UserInfo> user) { userInfo_ = std::move(user); }
  ui::ImageView& bgView() const { return *bgView_; }
  ui::Button& addBtn() const { return *addBtn_; }
  ui::Button& shieldBtn() const { return *shieldBtn_; }

 private:
  // The three views squeezed to no height at their own origin and width.
  void squeeze();
  void restore();

  std::weak_ptr<PMaddFriendPopViewDelegate> delegate_;
  std::shared_ptr<UserInfo> userInfo_;
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::Button> addBtn_;
  std::shared_ptr<ui::Button> shieldBtn_;
  // Held by the window while shown.
  bool shown_ = false;
};
