// The strip under a duel's two pictures: the owner's avatar and name on the left, the
// challenger's on the right. Its top kUsersViewBgTopMargin points are transparent and lie over
// the pictures; only the band below has a background. The avatars are small, so a touch near
// one (within 21 points of it) selects it.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}
class TabrinAvatarButton;
class UserInfo;

// The transparent top of a users strip, which lies over the pictures.
inline constexpr double kUsersViewBgTopMargin = 20.0;

class PKUsersView : public ui::View {
  BASE_DECLARE_CLASS(PKUsersView)

 public:
  static constexpr double kAvatarSize = 22;
  static constexpr double kTouchOutset = 21;

  PKUsersView();
  explicit PKUsersView(const gfx::Rect& frame);
  ~PKUsersView() override;
  static std::shared_ptr<PKUsersView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  ui::View* hitTest(const gfx::Point& point) override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  // Fewer than 5 characters: as it is; else the first 3 followed by "...".
  static std::string displayName(const std::string& name);
  void updateLeftWithUser(const std::shared_ptr<UserInfo>& user);
  void updateRightWithUser(const std::shared_ptr<UserInfo>& user);
  // Accepted and ignored: the right side stays empty.
  void updateRightWithNoChallenger(bool ended);
  static double viewHeight() { return 50.0; }

  TabrinAvatarButton* leftAvatarBtn() const { return leftAvatarBtn_.get(); }
  TabrinAvatarButton* rightAvatarBtn() const { return rightAvatarBtn_.get(); }
  ui::Label* leftNameLabel() const { return leftNameLabel_.get(); }
  ui::Label* rightNameLabel() const { return rightNameLabel_.get(); }
  ui::Label* waitingLabel() const { return waitingLabel_.get(); }

 private:
  std::shared_ptr<ui::Label> waitingLabel_;
  std::shared_ptr<TabrinAvatarButton> leftAvatarBtn_;
  std::shared_ptr<TabrinAvatarButton> rightAvatarBtn_;
  std::shared_ptr<ui::Label> leftNameLabel_;
  std::shared_ptr<ui::Label> rightNameLabel_;
};

// A plain view of the duel family; nothing creates it.
class PKSendMessageView : public ui::View {
  BASE_DECLARE_CLASS(PKSendMessageView)

 public:
  PKSendMessageView();
  explicit PKSendMessageView(const gfx::Rect& frame);
  ~PKSendMessageView() override;
};
