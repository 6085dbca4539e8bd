/*
 * Fills and draws a store table with two tabs: four rows of goods are paired into an items list
 * and a gifts list, and type_ chooses which pair the table reads. didInit() makes the rows before
 * it sends the request, because handleMessage() writes into them without a null check. The lists
 * hold the same row objects as the members, so a reply changes names and goods in place and then
 * only has to reload the table. A tab touch runs through changeType() to changeTypeWithType(),
 * which brings type_, the tab marks and the table into step.
 */
#include "UI/Credits/Controllers/AllItemStoreViewContorller.h"

#include <cstdint>
#include <limits>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Credits/Models/CreditsStore.h"
#include "UI/Credits/Models/StoreReplies.h"
#include "UI/Credits/Views/CreditsStoreCell.h"
#include "UI/Credits/Views/TitleTypeButton.h"

BASE_REGISTER_CLASS(AllItemStoreViewContorller, ItemStoreViewController)

namespace {

// No limit on the lines; the cell multiplies them by the columns, so the largest count that
// product still holds.
constexpr int kUnlimited = std::numeric_limits<std::int32_t>::max() / ItemStoreViewController::kColums;

// Only the picture is final here; handleMessage() later writes the name and the goods into this
// same object.
std::shared_ptr<CreditsStore> emptyRow() {
  auto row = base::make<CreditsStore>();
  row->initWithName("", {}, "Credits_ItemStore");
  return row;
}

}  // namespace

AllItemStoreViewContorller::AllItemStoreViewContorller() = default;
AllItemStoreViewContorller::~AllItemStoreViewContorller() = default;

void AllItemStoreViewContorller::didInit() {
  ItemStoreViewController::didInit();
  specialItem_ = emptyRow();
  normalItem_ = emptyRow();
  specialGift_ = emptyRow();
  normalGift_ = emptyRow();
  // List order is display order: row 0 is special, row 1 ordinary. The pointers are shared with
  // the members, so replacing a member with a new object would leave the table on the old one.
  Allitems_ = {specialItem_, normalItem_};
  allGifts_ = {specialGift_, normalGift_};
  sendMessage(kTaskMsgItemStoreNotHave, base::Value(ApiURL::user("/commodity/prop/nothave?after=1&limit=500")));
}

void AllItemStoreViewContorller::setupHeaderView(ui::View& header) {
  const gfx::Rect frame = header.bounds();
  const double half = frame.width() / 2;
  allItemBtn_ = TitleTypeButton::create(gfx::Rect(0, 0, half, frame.height()), "Credtis_left", "Credtis_left_click",
                                        "普通道具");
  allGiftBtn_ = TitleTypeButton::create(gfx::Rect(half, 0, half, frame.height()), "Credtis_right_click",
                                        "Credtis_right", "特殊道具");
  // The controller owns the tabs and the tabs own their handlers, so a strong pointer in a handler
  // would keep all of them alive in a circle.
  std::weak_ptr<AllItemStoreViewContorller> weak =
      std::static_pointer_cast<AllItemStoreViewContorller>(shared_from_this());
  const std::pair<TitleTypeButton*, const char*> tabs[] = {{allItemBtn_.get(), "Credtis_allItems"},
                                                           {allGiftBtn_.get(), "Credits_gitBtn_icon"}};
  for (const auto& [tab, picture] : tabs) {
    auto mark = ui::ImageView::create(gfx::Image::named(picture));
    mark->setFrame(gfx::Rect(8, (frame.height() - 20) / 2, 20, 20));
    tab->addSubview(mark);
    tab->addTarget(weak, [weak, raw = tab](ui::Control&) {
      if (auto self = weak.lock()) self->changeType(raw);
    }, ui::kControlEventTouchUpInside);
    header.addSubview(std::static_pointer_cast<ui::View>(tab->shared_from_this()));
  }
  // type_ can be set before the tabs exist, so the first marks are taken from it.
  markTabs();
}

void AllItemStoreViewContorller::markTabs() {
  // The tab on show gets false and the other true: with type_ 0 the items tab gets false and the
  // gifts tab true. Both pointers are null until setupHeaderView() has run.
  if (allItemBtn_) allItemBtn_->setImageState(type_ != 0);
  if (allGiftBtn_) allGiftBtn_->setImageState(type_ == 0);
}

void AllItemStoreViewContorller::changeType(TitleTypeButton* tab) {
  if (!tab) return;
  // A tab other than the gifts tab counts as the items tab.
  changeTypeWithType(tab == allGiftBtn_.get() ? 1 : 0);
}

void AllItemStoreViewContorller::changeTypeWithType(int type) {
  // Values other than 0 become 1 (5 gives 1), so type_ holds only 0 or 1.
  type_ = type == 0 ? 0 : 1;
  markTabs();
  reloadTable();
}

bool AllItemStoreViewContorller::handleMessage(int type, int result, base::Value arg) {
  // A failed reply leaves the rows and counts as they were.
  if (result != 0) return false;
  if (type == kTaskMsgItemStoreNotHave) {
    // Types 11 and 12 make the ordinary row, 13 the special one; each reply replaces both rows'
    // goods.
    normalItem_->items = StoreReplies::goodsOfTypes(arg, {11, 12});
    specialItem_->items = StoreReplies::goodsOfTypes(arg, {13});
    adoptGoods(normalItem_->items);
    adoptGoods(specialItem_->items);
    // The names carry the counts, so they are set after the lists are replaced: three special
    // goods give "特殊道具 (3个)".
    specialItem_->name = base::format("特殊道具 (%d个)", static_cast<int>(specialItem_->items.size()));
    normalItem_->name = base::format("普通道具 (%d个)", static_cast<int>(normalItem_->items.size()));
    // The tab shows the sum of both rows, so 5 ordinary and 2 special goods give "7个". The reply
    // may come before the header is built, hence the null tests.
    if (allItemBtn_ && allItemBtn_->titleNumber()) {
      allItemBtn_->titleNumber()->setText(
          base::format("%d个", static_cast<int>(normalItem_->items.size() + specialItem_->items.size())));
    }
    reloadTable();
  } else if (type == kTaskMsgAllItemStore) {
    normalGift_->items = StoreReplies::goodsOfTypes(arg, {21, 22});
    specialGift_->items = StoreReplies::goodsOfTypes(arg, {23});
    adoptGoods(normalGift_->items);
    adoptGoods(specialGift_->items);
    specialGift_->name = base::format("特殊礼物 (%d个)", static_cast<int>(specialGift_->items.size()));
    normalGift_->name = base::format("普通礼物 (%d个)", static_cast<int>(normalGift_->items.size()));
    if (allGiftBtn_ && allGiftBtn_->titleNumber()) {
      allGiftBtn_->titleNumber()->setText(
          base::format("%d个", static_cast<int>(normalGift_->items.size() + specialGift_->items.size())));
    }
    reloadTable();
  }
  return false;
}

std::size_t AllItemStoreViewContorller::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return currentRows().size();
}

std::shared_ptr<ui::TableViewCell> AllItemStoreViewContorller::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another class;
  // either way a new one is made. Lines and columns are set once, the data on each call.
  auto cell = std::dynamic_pointer_cast<CreditsStoreCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<CreditsStoreCell>(ui::TableViewCellStyle::Default, kCellIdentifier, 0);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setLines(kUnlimited);
    cell->setColums(kColums);
  }
  const Rows& rows = currentRows();
  if (indexPath.row < rows.size()) cell->updateData(rows[indexPath.row]);
  return cell;
}

double AllItemStoreViewContorller::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  const Rows& rows = currentRows();
  if (indexPath.row >= rows.size()) return 0;
  // Lines and columns must be the ones given to the cell in cellForRowAtIndexPath(), or the height
  // would not fit the grid it draws.
  return CreditsStoreCell::cellHeight(rows[indexPath.row].get(), kUnlimited, kColums);
}
