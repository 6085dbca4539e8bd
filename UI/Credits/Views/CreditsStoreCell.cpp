/*
 * Shows one section of the store: a head with icon, name and an optional button, over a grid of
 * tiles. The bits of cellStyle_ decide on the button, on the room for the head and on the
 * selecting mode of gift tiles. updateData() fills the head and passes the goods to layoutItems(),
 * which compares them with data_ from the previous call and then refreshes or rebuilds the tiles.
 * cellHeight() works without a cell, from the store and the grid limits alone.
 */
#include "UI/Credits/Views/CreditsStoreCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Views/CreditsItemView.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/TitleMangerCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CreditsStoreCell, ui::TableViewCell)
BASE_REGISTER_CLASS(SelectGiftStoreCell, CreditsStoreCell)

namespace {

constexpr double kFootHeight = 10;
constexpr double kMoreRightInset = 28;
constexpr double kMoreTop = 7;

}  // namespace

CreditsStoreCell::CreditsStoreCell() = default;
CreditsStoreCell::CreditsStoreCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier, int cellStyle)
    : ui::TableViewCell(style, reuseIdentifier), cellStyle_(cellStyle) {}
CreditsStoreCell::~CreditsStoreCell() = default;

void CreditsStoreCell::didInit() {
  ui::TableViewCell::didInit();
  // Done here and not in the constructor, because customInit() may call shared_from_this(), which
  // needs an owner. The constructor only stores the style for it.
  customInit(cellStyle_);
}

void CreditsStoreCell::customInit(int cellStyle) {
  cellStyle_ = cellStyle;
  headView_ = ui::View::create(gfx::Rect(0, 0, bounds().width(), kHeadHeight));
  headView_->setBackgroundColor(gfx::Color::clear());
  contentView().addSubview(headView_);

  icon_ = ui::ImageView::create(gfx::Rect(20, 10, 27, 18));
  headView_->addSubview(icon_);
  storeTitle_ = ui::Label::create(gfx::Rect(icon_->frame().maxX() + 10, 10, 100, 18));
  storeTitle_->setFont(gfx::Font::boldSystemFont(14));
  storeTitle_->setTextColor(gfx::Color::fromHex("7B6D51").value_or(gfx::Color::gray()));
  storeTitle_->setBackgroundColor(gfx::Color::clear());
  headView_->addSubview(storeTitle_);

  // Without this bit moreButton_ stays null, which placeMoreButton() allows for.
  if (cellStyle_ & kHasMoreButton) {
    moreButton_ = ui::Button::create(ui::ButtonType::Custom);
    moreButton_->setBackgroundImage(gfx::Image::named("Credits_Store_moreBtn"), ui::kControlStateNormal);
    moreButton_->setBackgroundImage(gfx::Image::named("Credits_Store_moreBtn_click"), ui::kControlStateHighlighted);
    std::weak_ptr<CreditsStoreCell> self = std::static_pointer_cast<CreditsStoreCell>(shared_from_this());
    moreButton_->addTarget(self, [self](ui::Control&) {
      if (auto cell = self.lock()) cell->moreAction();
    }, ui::kControlEventTouchUpInside);
    placeMoreButton();
    headView_->addSubview(moreButton_);
  }
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

void CreditsStoreCell::placeMoreButton() {
  if (!moreButton_) return;
  gfx::Size size(0, 0);
  if (auto picture = gfx::Image::named("Credits_Store_moreBtn")) size = picture->size();
  // Measured from the right edge, so it has to be placed again whenever the width changes: a
  // 50-point picture in a 320-point cell starts at 242.
  moreButton_->setFrame(gfx::Rect(bounds().width() - size.width - kMoreRightInset, kMoreTop, size.width, size.height));
}

double CreditsStoreCell::cellHeight(const CreditsStore* store, int maxLines, int maxColums) {
  if (!store || store->items.empty() || maxColums <= 0) return kHeadHeight + kFootHeight;
  const int count = static_cast<int>(store->items.size());
  // Rounds up to whole lines, then applies the limit: 7 goods in 3 columns need (7 + 2) / 3 = 3
  // lines, and a maxLines of 2 cuts that to 2. A negative limit counts as 0.
  const int lines = std::min((count + maxColums - 1) / maxColums, std::max(maxLines, 0));
  // The last good's height stands for every line, so the estimate relies on the goods of a store
  // having the same rows.
  const double tile = store->items.back() ? CreditsItemView::cellHeight(*store->items.back()) : 0;
  return (tile + kTileGap) * lines + kHeadHeight + kFootHeight;
}

double CreditsStoreCell::gridTop() const { return (cellStyle_ & kNoHead) ? 0 : kHeadHeight; }

void CreditsStoreCell::updateData(std::shared_ptr<CreditsStore> store) {
  headView_->setFrame(gfx::Rect(0, 0, bounds().width(), gridTop()));
  placeMoreButton();
  if (store) {
    icon_->setImage(gfx::Image::named(store->icon));
    storeTitle_->setText(store->name);
    storeTitle_->sizeToFit();
    layoutItems(&store->items);
  }
  // Replaced only now, because layoutItems() has to see the old store to recognise a row shown
  // again. After a null store the old tiles stay, but the next goods are built afresh.
  data_ = std::move(store);
}

void CreditsStoreCell::layoutItems(const std::vector<std::shared_ptr<CreditsItem>>* goods) {
  if (!goods) return;
  // The row shown again with the very goods its tiles show (perhaps changed) is refreshed in
  // place; a replaced list, even in the same row, is rebuilt, since its tiles' heights may differ.
  bool sameRow = data_ && goods == &data_->items && itemViews_.size() == goods->size();
  // Compares the goods by pointer, in order. A null good never matches, as its tile holds a blank
  // one instead, so resetItemIcon() is not handed a null here. A grid that cuts goods off fails
  // the size test above and is rebuilt: 9 goods in 6 places make 6 tiles.
  for (size_t i = 0; sameRow && i < itemViews_.size(); ++i) sameRow = itemViews_[i]->item() == (*goods)[i];
  if (!sameRow) {
    for (auto& tile : itemViews_) tile->removeFromSuperview();
    itemViews_.clear();
  }
  // In 64 bits: a grid "without limit" is asked for with the largest line count.
  const long long places = static_cast<long long>(std::max(lines_, 0)) * std::max(colums_, 0);
  const size_t shown = static_cast<size_t>(std::min<long long>(static_cast<long long>(goods->size()), places));
  const double top = gridTop();
  for (size_t i = 0; i < shown; ++i) {
    const std::shared_ptr<CreditsItem>& good = (*goods)[i];
    if (sameRow) {
      itemViews_[i]->resetItemIcon(good);
      continue;
    }
    const gfx::Rect width(0, 0, CreditsItemView::kTileWidth, 0);
    std::shared_ptr<CreditsItemView> tile;
    // Gifts go through a virtual method so that a subclass can prepare their tiles; a null good
    // takes the other branch and gets a blank tile.
    if (good && CreditsItemView::isGift(*good)) {
      tile = generateGiftItemwithId(good, (cellStyle_ & kSelectGifts) != 0);
    } else {
      tile = CreditsItemView::create(width, good);
    }
    // colums_ is at least 1 here, since with 0 columns no good is shown and the loop does not run.
    tile->setFrame(TitleMangerCell::tileFrame(i, colums_, top, tile->bounds().height()));
    contentView().addSubview(tile);
    itemViews_.push_back(std::move(tile));
  }
}

std::shared_ptr<CreditsItemView> CreditsStoreCell::generateGiftItemwithId(std::shared_ptr<CreditsItem> gift,
                                                                          bool selectType) {
  auto tile = ItemManagerView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), std::move(gift));
  tile->setIsSelectType(selectType);
  return tile;
}

std::shared_ptr<CreditsItemView> SelectGiftStoreCell::generateGiftItemwithId(std::shared_ptr<CreditsItem> gift,
                                                                             bool selectType) {
  auto tile = ItemManagerView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), std::move(gift));
  tile->setIsSelectType(selectType);
  // Read while the tile is built, so afriend_ has to be set before updateData().
  tile->setToFriend(afriend_);
  return tile;
}

void CreditsStoreCell::moreAction() {
  // The tag is all that tells the delegate which cell asked. When the delegate is gone, the tap
  // does nothing.
  if (auto delegate = delegate_.lock()) delegate->moreItems(tag());
}

void CreditsStoreCell::layoutSubviews() {
  // Only the head follows the width here; the tiles keep the frames that layoutItems() gave them.
  ui::TableViewCell::layoutSubviews();
  // The head spans the cell as the table gives it its width.
  headView_->setFrame(gfx::Rect(0, 0, bounds().width(), gridTop()));
  placeMoreButton();
}
