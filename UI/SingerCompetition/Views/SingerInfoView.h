// SingerInfoView: the player block of a contestant page's header for visitors and, without its
// buttons, for anyone: avatar with the round mark, name and gender, school and department, the
// follow and vote counts; a visitor also gets "加关注"/"已关注", "留言" and "投Ta票" in a column
// at the right edge. Every tap goes to the page (the header's delegate).
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ImageView.h"

class DMTelecomUser;
class SingerDetailHeaderDelegate;
class TabrinAvatarButton;
class TabrinImagedLabel;
class TabrinNameLabel;
namespace ui {
class Button;
class Label;
}  // namespace ui

class SingerInfoView : public ui::ImageView {
  BASE_DECLARE_CLASS(SingerInfoView)

 public:
  static constexpr double kViewHeight = 84;
  static constexpr double kButtonWidth = 75;
  static constexpr double kButtonHeight = 22;

  SingerInfoView();
  ~SingerInfoView() override;

  // Asks the delegate isMyself() once, here.
  void initWithFrame(const gfx::Rect& frame, std::weak_ptr<SingerDetailHeaderDelegate> delegate);
  static double viewHeight() { return kViewHeight; }
  void updateWithTelecomUser(const DMTelecomUser& user);
  std::shared_ptr<ui::Button> addButtonWithTitle(const std::string& title, const std::string& imageName,
                                                 void (SingerDetailHeaderDelegate::*action)(), const gfx::Rect& frame);

  ui::Button* watchBtn() const { return watchBtn_.get(); }
  ui::Button* leaveMessageBtn() const { return leaveMessageBtn_.get(); }
  ui::Button* voteBtn() const { return voteBtn_.get(); }
  ui::ImageView* stateImageView() const { return stateImageView_.get(); }
  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::ImageView* genderView() const { return genderView_.get(); }
  ui::Label* schoolLabel() const { return schoolLabel_.get(); }
  ui::Label* departmentLabel() const { return departmentLabel_.get(); }
  TabrinImagedLabel* watchCountLabel() const { return watchCountLabel_.get(); }
  TabrinImagedLabel* voteCountLabel() const { return voteCountLabel_.get(); }

 private:
  std::weak_ptr<SingerDetailHeaderDelegate> delegate_;
  bool isMyself_ = false;
  std::shared_ptr<ui::ImageView> stateImageView_;
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> genderView_;
  std::shared_ptr<ui::Label> schoolLabel_;
  std::shared_ptr<ui::Label> departmentLabel_;
  std::shared_ptr<TabrinImagedLabel> watchCountLabel_;
  std::shared_ptr<TabrinImagedLabel> voteCountLabel_;
  std::shared_ptr<ui::Button> watchBtn_;
  std::shared_ptr<ui::Button> leaveMessageBtn_;
  std::shared_ptr<ui::Button> voteBtn_;
};
