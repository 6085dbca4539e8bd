// The rows of a user ranking, all dashed-frame rows filled from one entry and its zero-based
// place in the whole ranking (the rank shown is place + 1):
// - FullRankCommonCell: avatar, name, origin line, and the rank badge on every tenth rank below
//   100 in the rows that give the badge a place;
// - FullRankCell: every kind but the grab kind, from rank 4: department, the ranked value and
//   an arrow;
// - GrabRankCell: the grab kind from rank 4: school and the two counters;
// - GrabTopRankCell: the grab kind's first three, a coloured card with a medal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"

#include "UI/Rank/Views/DashFrameCell.h"

class DMRank;
class TabrinAvatarButton;
class TabrinNameLabel;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class FullRankCommonCell : public DashFrameCell {
  BASE_DECLARE_CLASS(FullRankCommonCell)

 public:
  FullRankCommonCell();
  FullRankCommonCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FullRankCommonCell() override;
  void didInit() override;

  // Styling, applied again each time the row enters a window.
  virtual void configureCell();
  virtual void relayout() {}
  void layoutSubviews() override;
  void willMoveToWindow(ui::Window* newWindow) override;
  // The rank badge on every tenth rank below 100, in numberRect().
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override;
  // Whether a rank carries the badge (where the row class gives it a place).
  static bool rankHasBadge(std::uint32_t rank) { return rank > 0 && rank < 100 && rank % 10 == 0; }

  // The badge rectangle of this row class in the content area; empty: no badge.
  virtual gfx::Rect numberRect() const { return gfx::Rect(); }

  std::uint32_t rankNumber() const { return rankNumber_; }
  void setRankNumber(std::uint32_t rank) { rankNumber_ = rank; }

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::Label& fromLabel() const { return *fromLabel_; }

 protected:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> fromLabel_;
  std::uint32_t rankNumber_ = 0;
};

class FullRankCell : public FullRankCommonCell {
  BASE_DECLARE_CLASS(FullRankCell)

 public:
  static constexpr const char* kIdentifier = "FullRankCell";

  FullRankCell();
  FullRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FullRankCell() override;

  void updateWithRank(const DMRank& rank, int index, int rankType);
  static double cellHeight();

  void didInit() override;
  void relayout() override;
  // The strip left of the avatar.
  gfx::Rect numberRect() const override { return gfx::Rect(0, 8, 25, 44); }

  ui::Label& rankInfoLabel() const { return *rankInfoLabel_; }
  ui::ImageView& arrowView() const { return *arrowView_; }

 private:
  std::shared_ptr<ui::Label> rankInfoLabel_;
  std::shared_ptr<ui::ImageView> arrowView_;
};

class GrabRankCell : public FullRankCommonCell {
  BASE_DECLARE_CLASS(GrabRankCell)

 public:
  static constexpr const char* kIdentifier = "GrabRankCell";

  GrabRankCell();
  // Always the default style, whatever is asked for.
  GrabRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GrabRankCell() override;

  virtual void updateWithRank(const DMRank& rank, int index);
  static double cellHeight();

  void didInit() override;
  void configureCell() override;
  void relayout() override;

  ui::Label& boyCountLabel() const { return *boyCountLabel_; }
  ui::Label& girlCountLabel() const { return *girlCountLabel_; }

 protected:
  // Avatar, name, school and the two counters in the given forms ("%d" takes the count).
  void fillWithRank(const DMRank& rank, int index, const char* girlFormat, const char* boyFormat);

  std::shared_ptr<ui::Label> boyCountLabel_;
  std::shared_ptr<ui::Label> girlCountLabel_;
};

class GrabTopRankCell : public GrabRankCell {
  BASE_DECLARE_CLASS(GrabTopRankCell)

 public:
  static constexpr const char* kIdentifier = "GrabTopRankCell";

  GrabTopRankCell();
  GrabTopRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GrabTopRankCell() override;

  void updateWithRank(const DMRank& rank, int index) override;
  static double cellHeight();

  void configureCell() override;
  void relayout() override;
  // The cards carry no badge.
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override;

  // The card colour of indices 0 to 2 (ranks 1 to 3); later indices take the last one.
  static gfx::Color cardColorForIndex(int index);

  ui::View& bgView() const { return *bgView_; }
  ui::ImageView& numberView() const { return *numberView_; }
  ui::ImageView& shadowView() const { return *shadowView_; }

 protected:
  void setupBackground() override;

 private:
  std::shared_ptr<ui::View> bgView_;
  std::shared_ptr<ui::ImageView> numberView_;
  std::shared_ptr<ui::ImageView> shadowView_;
};
