// One row of the received gifts (125 points): the giver's avatar and "<name>  送的礼物", the
// giver's words, how long ago, the gift's picture and name, and on one's own list a give-back
// button ("回赠") that hands the row's gift to the delegate. Loaded from the layout
// "GiftManageCell".
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class DMGift;
class GiftManageDelegate;
class TabrinAvatarButton;
class UserInfo;

class GiftManageCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GiftManageCell)

 public:
  static constexpr const char* kNibName = "GiftManageCell";
  static constexpr const char* kReuseIdentifier = "GiftManageCell";
  static constexpr double kRowHeight = 125;
  static constexpr const char* kGiverSuffix = "  送的礼物";
  static constexpr const char* kGiveBackTitle = "回赠";

  GiftManageCell();
  ~GiftManageCell() override;
  static std::shared_ptr<GiftManageCell> loadFromNib();

  // Fills the row; `now` (seconds since 1970) is what the time is told against.
  void updateData(const std::shared_ptr<DMGift>& gift);
  void updateData(const std::shared_ptr<DMGift>& gift, double now);
  // The give-back button's action.
  void sendGiftBack();
  // The gift's column keeps to the right edge, the texts fill the width left of it.
  void layoutSubviews() override;

  const std::shared_ptr<DMGift>& item() const { return item_; }
  const std::shared_ptr<UserInfo>& user() const { return user_; }
  void setUser(std::shared_ptr<UserInfo> user) { user_ = std::move(user); }
  std::shared_ptr<GiftManageDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GiftManageDelegate> delegate) { delegate_ = std::move(delegate); }

  TabrinAvatarButton* avatarButton() const { return avatarButton_.get(); }
  ui::Label* name() const { return name_.get(); }
  ui::Label* content() const { return content_.get(); }
  ui::Label* time() const { return time_.get(); }
  ui::Label* giftName() const { return giftName_.get(); }
  ui::ImageView* giftIcon() const { return giftIcon_.get(); }
  ui::Button* sendBtn() const { return sendBtn_.get(); }

  // The layout's builder fills the outlets.
  void setOutlets(std::shared_ptr<TabrinAvatarButton> avatar, std::shared_ptr<ui::Label> name,
                  std::shared_ptr<ui::Label> content, std::shared_ptr<ui::Label> time,
                  std::shared_ptr<ui::Label> giftName, std::shared_ptr<ui::ImageView> giftIcon,
                  std::shared_ptr<ui::Button> sendBtn);

 private:
  std::shared_ptr<DMGift> item_;
  std::shared_ptr<UserInfo> user_;
  std::weak_ptr<GiftManageDelegate> delegate_;
  std::shared_ptr<TabrinAvatarButton> avatarButton_;
  std::shared_ptr<ui::Label> name_;
  std::shared_ptr<ui::Label> content_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Label> giftName_;
  std::shared_ptr<ui::ImageView> giftIcon_;
  std::shared_ptr<ui::Button> sendBtn_;
};
