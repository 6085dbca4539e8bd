/*
 * Makes the item manager's tiles and finds them again by tag: makeTile() marks each one with the
 * tag that isLaidTile() tests, so the two must change together.
 */
#include "UI/Credits/Views/ItemManagerCell.h"

#include "Platform/Kit/ViewController.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Views/ItemManagerView.h"

BASE_REGISTER_CLASS(ItemManagerCell, TitleMangerCell)

std::shared_ptr<CreditsItemView> ItemManagerCell::makeTile(std::shared_ptr<CreditsItem> good) {
  auto tile = ItemManagerView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), std::move(good));
  tile->setController(controller_);
  tile->setTag(kTileTag);
  return tile;
}

bool ItemManagerCell::isLaidTile(const ui::View& view) const { return view.tag() == kTileTag; }
