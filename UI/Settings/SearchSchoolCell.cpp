/*
 * Swaps the tiles a reused row shows, taking the old ones out of the view tree before the new ones
 * go in.
 */
#include "UI/Settings/SearchSchoolCell.h"

BASE_REGISTER_CLASS(SearchSchoolCell, ui::TableViewCell)

SearchSchoolCell::SearchSchoolCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {}

SearchSchoolCell::~SearchSchoolCell() = default;

std::shared_ptr<SearchSchoolCell> SearchSchoolCell::create() { return base::make<SearchSchoolCell>(); }

void SearchSchoolCell::setTiledContentViews(std::vector<std::shared_ptr<ui::View>> views) {
  // Shared pointers compare by address, so newly built tiles replace the old even with equal
  // titles.
  if (views == tiledContentViews_) return;
  for (const auto& old : tiledContentViews_) old->removeFromSuperview();
  tiledContentViews_ = std::move(views);
  for (const auto& tile : tiledContentViews_) contentView().addSubview(tile);
}
