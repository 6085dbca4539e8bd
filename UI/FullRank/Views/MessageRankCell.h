// MessageRankCell: one row of the hot-post ranking, a dashed-frame row split in two: the post's
// picture (or its text on letter paper) with a badge for voice, video or music on the left, and
// a BriefMessageView on the right with the publisher, the text, the score and the rank. The
// first three ranks get a coloured panel with a big number; the others a grey one with a
// separator and, on every tenth rank up to 100, a blue tab with the rank.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"
#include "UI/Rank/Views/DashFrameCell.h"

class DMMessageRank;
class TabrinAvatarButton;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The right-hand panel; built from the layouts "BriefMessageView" (ranks 1 to 3) and
// "BriefMessageView2" (from rank 4).
class BriefMessageView : public ui::View {
  BASE_DECLARE_CLASS(BriefMessageView)

 public:
  static constexpr const char* kTopLayout = "BriefMessageView";
  static constexpr const char* kLayout = "BriefMessageView2";

  BriefMessageView();
  ~BriefMessageView() override;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

  std::uint32_t rankNumber() const { return rankNumber_; }
  void setRankNumber(std::uint32_t rank) { rankNumber_ = rank; }
  ui::Label* textLabel() const;
  TabrinAvatarButton* avatarBtn() const;
  ui::Label* nameLabel() const;
  ui::Label* rankInfoLabel() const;

 private:
  std::uint32_t rankNumber_ = 0;
};

class MessageRankCell : public DashFrameCell {
  BASE_DECLARE_CLASS(MessageRankCell)

 public:
  static constexpr const char* kIdentifier = "MessageRankCell";

  MessageRankCell();
  MessageRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MessageRankCell() override;

  void updateWithData(const DMMessageRank& rank, unsigned index);
  static double cellHeightWithIndex(unsigned index);
  static double cellBottomMargin() { return 6; }
};
