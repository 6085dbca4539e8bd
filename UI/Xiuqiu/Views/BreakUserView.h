// The strip under the two photos of a hand-holding post: on the left the owner's avatar, name,
// sex and star sign, on the right the partner's, mirrored from the right edge. Its top 20
// points (kUsersViewBgTopMargin) are transparent and lie over the photos, so the small avatars
// sit on the photos' lower edge; the band below carries the names and signs. A touch within 21
// points of an avatar selects it. The duel's users strip is its sibling without sex and sign.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMBreakSpace;
class TabrinAvatarButton;
class UserInfo;

class BreakUserView : public ui::View {
  BASE_DECLARE_CLASS(BreakUserView)

 public:
  static constexpr double kAvatarSize = 22;
  static constexpr double kTouchOutset = 21;
  static constexpr double kNameMaxWidth = 60;

  BreakUserView();
  explicit BreakUserView(const gfx::Rect& frame);
  ~BreakUserView() override;
  static std::shared_ptr<BreakUserView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  ui::View* hitTest(const gfx::Point& point) override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  // The left side reads the post's sex, birthday and sign; the right side the other's.
  void updateLeftWithUser(const std::shared_ptr<UserInfo>& user, const DMBreakSpace& info);
  void updateRightWithUser(const std::shared_ptr<UserInfo>& user, const DMBreakSpace& info);
  static double viewHeight() { return 50.0; }

  TabrinAvatarButton* leftAvatarBtn() const { return leftAvatarBtn_.get(); }
  TabrinAvatarButton* rightAvatarBtn() const { return rightAvatarBtn_.get(); }
  ui::Label* leftNameLabel() const { return leftNameLabel_.get(); }
  ui::Label* rightNameLabel() const { return rightNameLabel_.get(); }
  ui::ImageView* leftSexImage() const { return leftSexImage_.get(); }
  ui::ImageView* rightSexImage() const { return rightSexImage_.get(); }
  ui::ImageView* leftStarImage() const { return leftStarImage_.get(); }
  ui::ImageView* rightStarImage() const { return rightStarImage_.get(); }
  ui::Label* leftStarLabel() const { return leftStarLabel_.get(); }
  ui::Label* rightStarLabel() const { return rightStarLabel_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> leftAvatarBtn_;
  std::shared_ptr<TabrinAvatarButton> rightAvatarBtn_;
  std::shared_ptr<ui::Label> leftNameLabel_;
  std::shared_ptr<ui::Label> rightNameLabel_;
  std::shared_ptr<ui::ImageView> leftSexImage_;
  std::shared_ptr<ui::ImageView> rightSexImage_;
  std::shared_ptr<ui::ImageView> leftStarImage_;
  std::shared_ptr<ui::ImageView> rightStarImage_;
  std::shared_ptr<ui::Label> leftStarLabel_;
  std::shared_ptr<ui::Label> rightStarLabel_;
};
