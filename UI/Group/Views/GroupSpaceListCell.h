// One post of an organisation's post list as a summary row: the publisher's avatar and name,
// the fixed caption "发表了一篇日志" and the post's relative time, a rule, at most two lines of
// the text (cut to 50 characters after a leading mention), one 80 x 80 thumbnail with a count
// of the attachments under it, and the like, comment and share counters. The row only shows
// what it is given; the list handles taps on the row, the avatar control taps on the avatar.
//
// Attachments are pictures (3), music (4), videos (5) and voice clips (6); other items are
// ignored. A picture, once met, supplies the thumbnail; before it, the first video, music or
// voice item of each kind sets it in turn (video: its preview, music and voice:
// "default_music"). The tip reads "共N张图片", "共N个音乐", "共N个视频", "共N个录音", or
// "共N个附件" for two or more kinds.
//
// cellHeightForFriendNews works from the record alone with the layout's text measure:
//   76 + (no text: 16 | text: 40 + H) + (any attachment: 60 with text, 80 without, + 18).
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui
class AttentionRateView;
class DMGroupSpace;
class TabrinAvatarButton;
class TabrinNameLabel;

class GroupSpaceListCell : public MsgContentCell {
  BASE_DECLARE_CLASS(GroupSpaceListCell)

 public:
  static constexpr const char* kReuseIdentifier = "GroupSpaceCell";
  static constexpr const char* kDescText = "发表了一篇日志";
  static constexpr int kTextMaxLength = 50;
  static constexpr int kTextMaxLines = 2;
  static constexpr double kTextFontSize = 13.5;
  static constexpr double kThumbSide = 80;

  GroupSpaceListCell();
  explicit GroupSpaceListCell(std::string reuseIdentifier);
  ~GroupSpaceListCell() override;
  void didInit() override;

  // Fills and lays the row out for the post; every reuse starts from a cleared post area.
  void updateWithFriendNews(const std::shared_ptr<DMGroupSpace>& post);
  // The row height for the post; `maxWidth` is taken for the caller's sake and not used.
  static double cellHeightForFriendNews(const DMGroupSpace& post, double maxWidth);
  // The text the row shows: the post's text after a leading mention, cut to 50 characters.
  static std::string summaryText(const DMGroupSpace& post);

  // A subclass insets the content by returning its own.
  virtual gfx::EdgeInsets roundRectEdgeInsets() const { return gfx::EdgeInsets(); }
  virtual gfx::EdgeInsets roundRectInnerEdgeInsets() const { return gfx::EdgeInsets(); }
  void layoutSubviews() override;

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::Label& descLabel() const { return *descLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  ui::Label& seperatorLine() const { return *seperatorLine_; }
  ui::Label& contentLabel() const { return *contentLabel_; }
  ui::ImageView& contentImage() const { return *contentImage_; }
  ui::Label& tipLabel() const { return *tipLabel_; }
  AttentionRateView& attentionRateView() const { return *attentionRateView_; }
  const std::shared_ptr<ui::View>& messageView() const { return messageView_; }
  void setMessageView(std::shared_ptr<ui::View> view);

 private:
  std::shared_ptr<ui::ImageView> backGroundImage_;
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::Label> seperatorLine_;
  std::shared_ptr<AttentionRateView> attentionRateView_;
  std::shared_ptr<ui::View> messageView_;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::ImageView> contentImage_;
  std::shared_ptr<ui::Label> tipLabel_;
};
