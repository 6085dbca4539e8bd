// SingerItemRankCell: the contest player row of every contest list, in four styles fixed at
// creation: 0 the contest home (counters, sign-up time, vote box), 1 the vote screen (vote and
// canvass buttons the owner wires), 2 the popular list (place badge coloured by place) and 3
// the newest list (no place badge). The singer contest (activity type 207) adds a song line.
// The row only shows a player; it sends nothing.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMTelecomActivity;
class DMTelecomUser;
class TabrinLabel;

class SingerItemRankCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(SingerItemRankCell)

 public:
  static constexpr int kSingerActivityType = 207;
  static constexpr const char* kUnnamed = "匿名选手";

  SingerItemRankCell();
  SingerItemRankCell(int activityType, const std::string& reuseIdentifier, int itemType);
  ~SingerItemRankCell() override;
  void didInit() override;

  static double cellHeight() { return 105; }
  static double cellNonBottomHeight() { return 74; }
  static double cellHeightForItemType(int itemType) { return itemType == 2 ? 74 : 105; }
  static gfx::EdgeInsets roundRectEdgeInsets() { return gfx::EdgeInsets(2, 0, 2, 0); }
  static gfx::EdgeInsets roundRectInnerEdgeInsets() { return gfx::EdgeInsets(0, 0, 0, 0); }
  // The badge colour of a place in the popular list: 1 blue, 2 yellow, 3 red, any other grey.
  static gfx::Color placeColor(int place);
  // The title and then the count, "9999+" from 10000 on; the title part in the accent colour.
  static void setValue(int count, const std::string& title, ui::Label& label);

  // The caller sets the player's rank first.
  void updateSingerRank(const std::shared_ptr<DMTelecomUser>& user,
                        const std::shared_ptr<DMTelecomActivity>& activity);
  void layoutSubviews() override;

  int itemType() const { return itemType_; }
  int activityType() const { return activityType_; }
  const std::shared_ptr<DMTelecomUser>& dmUser() const { return dmUser_; }
  // Only item type 1 has them.
  ui::Button* voteBtn() const { return voteBtn_.get(); }
  ui::Button* canvassBtn() const { return canvassBtn_.get(); }

  ui::ImageView& avatarImage() const { return *avatarImage_; }
  ui::ImageView& alphaImage() const { return *alphaImage_; }
  ui::Label& votesLabel() const { return *votesLabel_; }
  ui::ImageView& stateImage() const { return *stateImage_; }
  ui::ImageView& watchedImage() const { return *watchedImage_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::ImageView& sexImage() const { return *sexImage_; }
  TabrinLabel* songNameL() const { return songNameL_.get(); }
  ui::Label& collegeL() const { return *collegeL_; }
  ui::Label& declarationLabel() const { return *declarationLabel_; }
  ui::ImageView& rankImage() const { return *rankImage_; }
  ui::Label& rankLabel() const { return *rankLabel_; }
  ui::ImageView& lineImage() const { return *lineImage_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  ui::Label& commentLabel() const { return *commentLabel_; }
  ui::Label& giftLabel() const { return *giftLabel_; }
  ui::Label& fansLabel() const { return *fansLabel_; }
  ui::Label& voteCountLabel() const { return *voteCountLabel_; }

 private:
  int activityType_ = 0;
  int itemType_ = 0;
  bool shouldShowState_ = true;
  std::shared_ptr<DMTelecomUser> dmUser_;
  std::shared_ptr<ui::Button> voteBtn_;
  std::shared_ptr<ui::Button> canvassBtn_;
  std::shared_ptr<ui::ImageView> bgImage_;
  std::shared_ptr<ui::ImageView> avatarImage_;
  std::shared_ptr<ui::ImageView> alphaImage_;
  std::shared_ptr<ui::Label> votesLabel_;
  std::shared_ptr<ui::ImageView> stateImage_;
  std::shared_ptr<ui::ImageView> watchedImage_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::ImageView> sexImage_;
  std::shared_ptr<TabrinLabel> songNameL_;
  std::shared_ptr<ui::ImageView> songIcon_;
  std::shared_ptr<ui::Label> collegeL_;
  std::shared_ptr<ui::Label> declarationLabel_;
  std::shared_ptr<ui::ImageView> rankImage_;
  std::shared_ptr<ui::Label> rankLabel_;
  std::shared_ptr<ui::ImageView> lineImage_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> commentLabel_;
  std::shared_ptr<ui::Label> giftLabel_;
  std::shared_ptr<ui::Label> fansLabel_;
  std::shared_ptr<ui::View> sep1_;
  std::shared_ptr<ui::View> sep2_;
  std::shared_ptr<ui::Label> voteCountLabel_;
};
