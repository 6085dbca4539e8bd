// One message of a guest book: the writer's avatar and name with the date on the right, a thin
// line, the text (at most five lines, a long text clipped after a leading mention), the
// attachment block and the reply count, over a warm bottom line. The writer and the space's
// owner may delete it (200033 with the message id).
//
// cellHeightForData repeats the layout from the record alone: 63 for the author row and line,
// the text's height + 5 (also for no text), the block's height + 5 when there is one, 10 + 12
// for the counter strip and the bottom inset.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/MsgContentCell.h"

class AttentionRateView;
class DMPersonalSpace;
class RoundAvatarView;
class TabrinNameLabel;

class LeaveMessageCell : public MsgContentCell {
  BASE_DECLARE_CLASS(LeaveMessageCell)

 public:
  static constexpr double kInset = 10;
  static constexpr double kAvatarSide = 42.5;
  static constexpr double kTextFontSize = 13.5;
  static constexpr int kTextLines = 5;

  LeaveMessageCell();
  LeaveMessageCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~LeaveMessageCell() override;
  void didInit() override;

  // Set cellWidth to the table's width first.
  void updateWithData(const std::shared_ptr<DMPersonalSpace>& message);
  static double cellHeightForData(const std::shared_ptr<DMPersonalSpace>& message, double maxWidth);
  gfx::EdgeInsets edgeInset() const { return gfx::EdgeInsets(kInset, kInset, kInset, kInset); }
  int deleteType() const;
  void deleteCell() override;
  void layoutSubviews() override;

  const std::shared_ptr<DMPersonalSpace>& leaveMessage() const { return leaveMessage_; }
  RoundAvatarView* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  AttentionRateView* ccsView() const { return ccsView_.get(); }
  ui::View* line() const { return line_.get(); }

 private:
  std::shared_ptr<RoundAvatarView> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::View> seperatorView_;
  std::shared_ptr<ui::View> line_;
  std::shared_ptr<AttentionRateView> ccsView_;
  std::shared_ptr<DMPersonalSpace> leaveMessage_;
};
