// TitleMangerCell: the grid row of the title manager, every good of a list as a title tile,
// `colums` per line. TitlesCell is the same grid with purchase tiles (the title and item stores).
// The row's height comes from the list alone: all lines take the height of the last good's tile.
// Screens deriving other grids override makeTile() and isLaidTile() (which of the cell's views a
// new layout replaces).
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/TableViewCell.h"

class CreditsItem;
class CreditsItemView;

class TitleMangerCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TitleMangerCell)

 public:
  static constexpr double kTop = 10;
  static constexpr double kBottom = 10;
  static constexpr double kTileGap = 5;
  static constexpr double kTileStep = 97;
  static constexpr double kGridLeft = 12;

  using Goods = std::vector<std::shared_ptr<CreditsItem>>;

  TitleMangerCell();
  TitleMangerCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~TitleMangerCell() override;
  void didInit() override;

  // Where tile `index` of a goods grid sits: `colums` tiles 97 points apart from x 12, lines
  // `tileHeight` + 5 apart from `top`. Every goods grid of the credits screens places its tiles so.
  static gfx::Rect tileFrame(size_t index, int colums, double top, double tileHeight);
  // (tile height of the last good + 5) x lines + 10 + 10; 20 for no goods.
  static double cellHeight(const Goods& goods, int colums);

  void updateData(const Goods& goods);
  void layoutItems(const Goods& goods);

  int colums() const { return colums_; }
  void setColums(int colums) { colums_ = colums; }
  // The tiles of the last layout, in grid order.
  const std::vector<std::shared_ptr<CreditsItemView>>& tiles() const { return tiles_; }

 protected:
  virtual std::shared_ptr<CreditsItemView> makeTile(std::shared_ptr<CreditsItem> good);
  // Whether a subview of the content view is a tile of an earlier layout (removed by the next).
  virtual bool isLaidTile(const ui::View& view) const;

 private:
  int colums_ = 3;
  std::vector<std::shared_ptr<CreditsItemView>> tiles_;
};

class TitlesCell : public TitleMangerCell {
  BASE_DECLARE_CLASS(TitlesCell)

 public:
  using TitleMangerCell::TitleMangerCell;

 protected:
  std::shared_ptr<CreditsItemView> makeTile(std::shared_ptr<CreditsItem> good) override;
  bool isLaidTile(const ui::View& view) const override;
};
