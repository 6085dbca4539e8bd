// One fan message of a contestant's page: the writer's round avatar and name, a clock and the
// time on the right, the text in grey (at most five lines, a long body cut to 198 characters
// and "..."), the attachment block, thin side lines and a dashed separator. A message that
// lacks the writer's name or avatar shows "未知姓名" and the default face; the record itself
// is left as it came from the store.
//
// cellHeightForData repeats the layout from the record alone: 36 for the name row, the text's
// height + 5 when there is text, the block's height when there is one, the bottom inset 10;
// never less than 56 (the avatar and its insets).
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class ImageView;
class View;
}  // namespace ui
class DMPersonalSpace;
class RoundAvatarView;
class TabrinNameLabel;
class UserInfo;

class SingerLeaveMessageCell : public MsgContentCell {
  BASE_DECLARE_CLASS(SingerLeaveMessageCell)

 public:
  static constexpr const char* kIdentifier = "SingerLeaveMessageCell";
  static constexpr const char* kUnknownName = "未知姓名";
  static constexpr const char* kDefaultFace = "face_default";
  static constexpr double kInset = 10;
  static constexpr double kAvatarSide = 36;
  static constexpr double kTextX = 52;
  static constexpr double kTextFontSize = 13.5;
  static constexpr int kTextLines = 5;
  static constexpr double kMinHeight = 10 + 36 + 10;

  SingerLeaveMessageCell();
  SingerLeaveMessageCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SingerLeaveMessageCell() override;
  void didInit() override;

  // Set cellWidth to the table's width first.
  void updateWithData(const std::shared_ptr<DMPersonalSpace>& message);
  static double cellHeightForData(const std::shared_ptr<DMPersonalSpace>& message, double maxWidth);
  // The writer as the row shows it: the record's name and avatar, or the stand-ins for either.
  static std::shared_ptr<UserInfo> writerOf(const DMPersonalSpace& message);
  gfx::EdgeInsets edgeInset() const { return gfx::EdgeInsets(kInset, kInset, kInset, kInset); }
  std::string timeFormate() const override { return "MM-dd HH:mm"; }
  void userClearStyle(bool clear);
  int deleteType() const { return 0; }
  void deleteCell() override;
  void layoutSubviews() override;

  const std::shared_ptr<DMPersonalSpace>& leaveMessage() const { return leaveMessage_; }
  void setLeaveMessage(std::shared_ptr<DMPersonalSpace> message) { leaveMessage_ = std::move(message); }
  RoundAvatarView& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::ImageView& clockView() const { return *clockView_; }
  ui::View& leftLine() const { return *leftLine_; }
  ui::View& rightLine() const { return *rightLine_; }
  ui::ImageView& bottomLine() const { return *bottomLine_; }

 private:
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> clockView_;
  std::shared_ptr<ui::View> leftLine_;
  std::shared_ptr<ui::View> rightLine_;
  std::shared_ptr<ui::ImageView> bottomLine_;
  std::shared_ptr<DMPersonalSpace> leaveMessage_;
};
