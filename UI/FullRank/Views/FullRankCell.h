// The rows of a user ranking, all dashed-frame rows filled from one entry and its zero-based
// place in the whole ranking (the rank shown is place + 1):
// - FullRankCommonCell: avatar, name, origin line, and the rank badge on every tenth rank below
//   100 in the rows that give the badge a place;
// - FullRankCell: every kind but the grab kind, from rank 4: department, the ranked value and
//   an arrow;
// - GrabRankCell: the grab kind from rank 4: school and the two counters;
// - GrabTopRankCell: the grab kind's first three, a coloured card with a medal.
#pragma once

#include <memory>
#include <string>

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
};
