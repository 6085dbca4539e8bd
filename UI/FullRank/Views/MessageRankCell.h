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

class ContentInfo;
class DMMessageRank;
class TabrinAvatarButton;
class TextView;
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

  // The layout builders hand over the labels they made (children of the panel).
  void setOutlets(ui::Label* text, TabrinAvatarButton* avatar, ui::Label* name, ui::Label* rankInfo);

 private:
  std::uint32_t rankNumber_ = 0;
  ui::Label* textLabel_ = nullptr;
  TabrinAvatarButton* avatarBtn_ = nullptr;
  ui::Label* nameLabel_ = nullptr;
  ui::Label* rankInfoLabel_ = nullptr;
};

class MessageRankCell : public DashFrameCell {
  BASE_DECLARE_CLASS(MessageRankCell)

 public:
  static constexpr const char* kIdentifier = "MessageRankCell";

  MessageRankCell();
  MessageRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MessageRankCell() override;

  void didInit() override;
  void layoutSubviews() override;
  void setHighlighted(bool highlighted, bool animated) override;

  void updateWithData(const DMMessageRank& rank, unsigned index);
  static double cellHeightWithIndex(unsigned index);
  static double cellBottomMargin() { return 6; }

  // The text as the letter paper shows it: the leading mentions whole, then at most
  // `maxLength` characters of the rest (maxLength - 2 and "..." when it is longer).
  static std::string clipString(const std::string& text, int maxLength);
  // The bounds sizes of the two panel layouts, read once.
  static gfx::Size topPanelSize();
  static gfx::Size panelSize();

  ui::ImageView* photoView() const { return photoView_.get(); }
  ui::ImageView* typeView() const { return typeView_.get(); }
  const std::shared_ptr<BriefMessageView>& briefView() const { return briefView_; }
  void setBriefView(std::shared_ptr<BriefMessageView> view) { briefView_ = std::move(view); }
  const std::shared_ptr<ContentInfo>& paperContent() const { return paperContent_; }
  void setPaperContent(std::shared_ptr<ContentInfo> item) { paperContent_ = std::move(item); }
  // The letter paper of the last layout pass, while the post has one.
  TextView* paperView() const { return paperView_.lock().get(); }

 private:
  void loadBriefViewWithIndex(unsigned index);

  std::shared_ptr<ui::ImageView> photoView_;
  std::shared_ptr<ui::ImageView> typeView_;
  std::shared_ptr<BriefMessageView> briefView_;
  std::shared_ptr<ContentInfo> paperContent_;
  std::weak_ptr<TextView> paperView_;
};
