/*
 * Fills a table row with a grid of tiles, rebuilt whole on each update. layoutItems() drops the
 * tiles of the last pass, asks makeTile() for one per good and places it with tileFrame();
 * TitlesCell changes only the kind of tile and which views are dropped. cellHeight() works without
 * a cell, so the count passed to it has to match the one given to setColums(), which itself lays
 * nothing out and so comes before updateData().
 */
#include "UI/Credits/Views/TitleMangerCell.h"

#include "Platform/Graphics/Color.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/CreditsTitleView.h"

BASE_REGISTER_CLASS(TitleMangerCell, ui::TableViewCell)
BASE_REGISTER_CLASS(TitlesCell, TitleMangerCell)

TitleMangerCell::TitleMangerCell() = default;
TitleMangerCell::TitleMangerCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}
TitleMangerCell::~TitleMangerCell() = default;

void TitleMangerCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

gfx::Rect TitleMangerCell::tileFrame(size_t index, int colums, double top, double tileHeight) {
  const int perLine = colums > 0 ? colums : 1;
  const int column = static_cast<int>(index) % perLine;
  const int line = static_cast<int>(index) / perLine;
  return gfx::Rect(kGridLeft + column * kTileStep, top + line * (tileHeight + kTileGap), CreditsItemView::kTileWidth,
                   tileHeight);
}

double TitleMangerCell::cellHeight(const Goods& goods, int colums) {
  if (goods.empty() || colums <= 0 || !goods.back()) return kTop + kBottom;
  const int count = static_cast<int>(goods.size());
  // Rounds up, so a part-filled line counts: 7 goods at 3 per line give (7 + 2) / 3 = 3.
  const int lines = (count + colums - 1) / colums;
  return (CreditsItemView::cellHeight(*goods.back()) + kTileGap) * lines + kTop + kBottom;
}

void TitleMangerCell::updateData(const Goods& goods) { layoutItems(goods); }

void TitleMangerCell::layoutItems(const Goods& goods) {
  // Copied: removing views while walking the list of them.
  const auto subviews = contentView().subviews();
  for (const auto& view : subviews) {
    if (isLaidTile(*view)) view->removeFromSuperview();
  }
  tiles_.clear();
  const int colums = colums_ > 0 ? colums_ : 1;
  for (size_t i = 0; i < goods.size(); ++i) {
    auto tile = makeTile(goods[i]);
    // The height is read from the finished tile, since makeTile() starts it from a frame of height
    // 0.
    tile->setFrame(tileFrame(i, colums, kTop, tile->bounds().height()));
    contentView().addSubview(tile);
    tiles_.push_back(std::move(tile));
  }
}

std::shared_ptr<CreditsItemView> TitleMangerCell::makeTile(std::shared_ptr<CreditsItem> good) {
  return CreditsTitleView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), std::move(good));
}

bool TitleMangerCell::isLaidTile(const ui::View&) const { return true; }

std::shared_ptr<CreditsItemView> TitlesCell::makeTile(std::shared_ptr<CreditsItem> good) {
  return CreditsItemView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), std::move(good));
}

bool TitlesCell::isLaidTile(const ui::View& view) const {
  // Views of other kinds stay in the content view through a new layout.
  return dynamic_cast<const CreditsItemView*>(&view) != nullptr;
}
