// One friend of a linked outside account: the avatar, the name (the nickname for QQ), "点击邀请好友"
// and the invite button, or "已邀请" once the friend is invited. The owner adds its action to
// the invite button when it makes the cell and writes the row into the button's tag on every
// fill.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class ThirdPartyFriend;

class WeiBoFriendCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(WeiBoFriendCell)

 public:
  static constexpr const char* kIdentifier = "weiBoFriendIdentifier";
  static constexpr double kRowHeight = 60;
  static constexpr const char* kTip = "点击邀请好友";
  static constexpr const char* kInvitedText = "已邀请";

  WeiBoFriendCell();
  WeiBoFriendCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~WeiBoFriendCell() override;
  void didInit() override;
  void layoutSubviews() override;

  void setData(const ThirdPartyFriend& person, int weiBoType);

  const std::shared_ptr<ui::ImageView>& avatar() const { return avatar_; }
  const std::shared_ptr<ui::Label>& userName() const { return userName_; }
  const std::shared_ptr<ui::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<ui::Button>& inviteBtn() const { return inviteBtn_; }
  const std::shared_ptr<ui::Label>& invitedLabel() const { return invitedLabel_; }

 private:
  std::shared_ptr<ui::ImageView> avatar_;
  std::shared_ptr<ui::Label> userName_;
  std::shared_ptr<ui::Label> tipLabel_;
  std::shared_ptr<ui::Button> inviteBtn_;
  std::shared_ptr<ui::Label> invitedLabel_;
};
