// The "好友推荐" row of the messages hub, shown while there are unread recommendations: up to
// four avatars of recommended people and a red badge with the unread count.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

class RecommandTipCellDelegate {
 public:
  virtual ~RecommandTipCellDelegate() = default;
  virtual void didSelectRecommandUserAtIndex(int index) = 0;
};

class RecommandTipCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(RecommandTipCell)

 public:
  static constexpr double kCellHeight = 95;
  static constexpr int kAvatarCount = 4;
  static constexpr double kAvatarSide = 44;
  static constexpr double kAvatarX = 12;
  static constexpr double kAvatarStep = 54;
  static constexpr double kAvatarY = 39;
  static constexpr double kBadgeSide = 24;
  static constexpr const char* kTitle = "好友推荐";

  RecommandTipCell();
  RecommandTipCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RecommandTipCell() override;
  void didInit() override;

  static double cellHeight() { return kCellHeight; }
  // `records`: an array of records answering `avatar` (recommendation DMPM objects, or
  // dictionaries with "avatar"); `tipCount` the unread count.
  void updateWithDatas(const base::Value& records, int tipCount);
  // The avatar's index (its tag) to the delegate.
  void actionSelect(ui::Button& sender);

  std::shared_ptr<RecommandTipCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RecommandTipCellDelegate> delegate) { delegate_ = std::move(delegate); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::View* lineView() const { return lineView_.get(); }
  ui::Button* avatarBtn(int i) const { return avatarBtns_[static_cast<std::size_t>(i)].get(); }
  ui::ImageView* avatarFrame(int i) const { return avatarFrames_[static_cast<std::size_t>(i)].get(); }
  ui::Button* countBtn() const { return countBtn_.get(); }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::View> lineView_;
  std::array<std::shared_ptr<ui::Button>, kAvatarCount> avatarBtns_;
  std::array<std::shared_ptr<ui::ImageView>, kAvatarCount> avatarFrames_;
  std::shared_ptr<ui::Button> countBtn_;
  std::weak_ptr<RecommandTipCellDelegate> delegate_;
};
