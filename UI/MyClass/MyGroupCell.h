// One post of a class group's discussion hall as a row: the publisher's avatar (60 x 60) and
// display name, the time at the right end of the name line, the whole text, the attachment
// block and the share, comment and like counters. Only the publisher may delete the post from
// the row (the row's delete mode); deleting sends 700369 with the post's message id.
//
// cellHeightForData works from the record alone, with the layout's measures:
//   50 + (text: its height at maxWidth - 90, font 16, no line limit, + 5)
//      + (attachment block over 0.1: its height + 5) + 22 (bottom inset and counters).
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Label;
}  // namespace ui
class AttentionRateView;
class DMGroupSpace;
class TabrinAvatarButton;

class MyGroupCell : public MsgContentCell {
  BASE_DECLARE_CLASS(MyGroupCell)

 public:
  static constexpr const char* kReuseIdentifier = "MainNewsCell";
  static constexpr double kTextFontSize = 16;

  MyGroupCell();
  explicit MyGroupCell(std::string reuseIdentifier);
  ~MyGroupCell() override;
  void didInit() override;

  // Fills the row; the attachment block is as wide as the text column of the row's width
  // (cellWidth when set, else the frame).
  void updateWithData(const std::shared_ptr<DMGroupSpace>& post);
  static double cellHeightForData(const DMGroupSpace& post, double maxWidth);

  // Runs the message row's delete, then asks for the post's deletion.
  void deleteCell() override;
  void layoutSubviews() override;

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  AttentionRateView& ccsView() const { return *ccsView_; }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<AttentionRateView> ccsView_;
};
