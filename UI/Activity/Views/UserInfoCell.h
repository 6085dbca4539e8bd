// UserInfoCell: one user row of the activity lists: an avatar, a name, an optional description
// ("得票N") and, by style, an arrow (1), a check box (2) or a vote and a gift button (3).
// 60 points high; no selection style; a pale blue content background while highlighted.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class ActivityUser;
class TabrinAvatarButton;
class TabrinNameLabel;

class UserInfoCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(UserInfoCell)

 public:
  static constexpr int kStyleArrow = 1;
  static constexpr int kStyleCheckBox = 2;
  static constexpr int kStyleVote = 3;
  static constexpr const char* kGiftTitle = "送礼物";

  UserInfoCell();
  UserInfoCell(int style, const std::string& reuseIdentifier);
  ~UserInfoCell() override;

  static std::shared_ptr<UserInfoCell> initWithUserInfoCellStyle(int style, const std::string& reuseIdentifier);
  static std::shared_ptr<UserInfoCell> initWithCheckBox(bool checkBox, bool showVoteBtn,
                                                        const std::string& reuseIdentifier);
  static double cellHeight() { return 60; }

  // The avatar and name of the user; the gift button hidden on the current user's own row;
  // "得票N" only once the description label exists.
  void updateWithUser(const ActivityUser& user);
  void setChecked(bool checked);

  int style() const { return style_; }
  const std::shared_ptr<TabrinAvatarButton>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::ImageView>& checkView() const { return checkView_; }
  const std::shared_ptr<ui::Button>& voteBtn() const { return voteBtn_; }
  const std::shared_ptr<ui::Button>& giveGiftBtn() const { return giveGiftBtn_; }
  // Made on first use.
  const std::shared_ptr<ui::Label>& descLabel();
  bool hasDescLabel() const { return descLabel_ != nullptr; }

  void layoutSubviews() override;
  void setHighlighted(bool highlighted, bool animated) override;

 private:
  void build();

  int style_ = kStyleArrow;
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> checkView_;
  std::shared_ptr<ui::Button> voteBtn_;
  std::shared_ptr<ui::Button> giveGiftBtn_;
  std::shared_ptr<ui::Label> descLabel_;
};
