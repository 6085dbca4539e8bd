// TelecomUserDetailHeader: the header of the tabbed contestant page. A large photo (W / 1.2
// high, reaching past the table's rounded edges by the margin on both sides) with the
// declaration rolling over its top, the avatar, name, gender mark and school line over its
// bottom edge, a row of four action buttons (the player's own operations, or a visitor's vote,
// canvass, message and follow), the vote count under the avatar, and a strip of four tabs
// (works, fans, gifts, fan messages) with their counters and a pointer under the chosen one.
// Every tap goes to the page; a tab tapped again does nothing.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Kit/View.h"
#include "UI/SingerCompetition/Views/SingerDetailHeaderDelegate.h"

class AnimatedImageView;
class RollingLabel;
class RoundAvatarView;
class TabrinNameLabel;
class TabrinTitleButton;
class TabrinVerticalButton;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class TelecomUserDetailHeader : public ui::View, public TelecomUserDetailHeaderProtocol {
  BASE_DECLARE_CLASS(TelecomUserDetailHeader)

 public:
  static constexpr double kPhotoRatio = 1.2;
  static constexpr double kShadeHeight = 98;
  static constexpr double kActionRowHeight = 72;
  static constexpr double kLongNameWidth = 132;
  static constexpr int kTabCount = 4;

  TelecomUserDetailHeader();
  ~TelecomUserDetailHeader() override;

  // Lays the header out at the table's width; the delegate (the page) is not owned.
  void initWithTableView(const ui::View& tableView, double photoOutMargin, bool editMode,
                         std::weak_ptr<SingerDetailHeaderDelegate> delegate);

  // TelecomUserDetailHeaderProtocol.
  void updateWithTelecomUser(const DMTelecomUser& user) override;
  void updateWithImage(const std::shared_ptr<gfx::Image>& image, bool isVideo) override;
  void updateWithWorkCount(int count) override;
  int currentTabIndex() const override;

  void actionItem(ui::View& button);
  void actionSwitch(TabrinTitleButton& button);
  void layoutNameInfo();
  static void setValue(int value, TabrinTitleButton& button);
  static std::string schoolString(const std::string& school, const std::string& depart);

  AnimatedImageView* photoView() const { return photoView_.get(); }
  RollingLabel* signatureLabel() const { return signatureLabel_.get(); }
  RoundAvatarView* avatarBtn() const { return avatarBtn_.get(); }
  ui::ImageView* stateImageView() const { return stateImageView_.get(); }
  ui::Label* voteCountLabel() const { return voteCountLabel_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::ImageView* genderView() const { return genderView_.get(); }
  ui::Label* schoolLabel() const { return schoolLabel_.get(); }
  ui::ImageView* pointerView() const { return pointerView_.get(); }
  double midAreaWidth() const { return midAreaWidth_; }
  ui::Button* watchBtn() const { return watchBtn_.get(); }
  ui::Button* editButton() const { return editButton_.get(); }
  TabrinVerticalButton* actionButton(int index) const;
  TabrinTitleButton* tabButton(int index) const;
  TabrinTitleButton* selectedButton() const { return selectedButton_; }

 private:
  void buildActionRow(double x0, double y, bool editMode);
  void buildTabStrip(double y, double width);

  std::shared_ptr<AnimatedImageView> photoView_;
  std::shared_ptr<RollingLabel> signatureLabel_;
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<ui::ImageView> stateImageView_;
  std::shared_ptr<ui::Label> voteCountLabel_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> genderView_;
  std::shared_ptr<ui::Label> schoolLabel_;
  std::shared_ptr<ui::ImageView> pointerView_;
  double midAreaWidth_ = 0;
  std::shared_ptr<ui::Button> watchBtn_;
  std::shared_ptr<ui::Button> editButton_;
  std::array<std::shared_ptr<TabrinVerticalButton>, kTabCount> actionButtons_{};
  std::array<std::shared_ptr<TabrinTitleButton>, kTabCount> tabButtons_{};
  std::weak_ptr<SingerDetailHeaderDelegate> delegate_;
  TabrinTitleButton* selectedButton_ = nullptr;
};
