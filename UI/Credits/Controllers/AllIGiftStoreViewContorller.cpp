/*
 * Requests the recommended gifts and the gift kinds, then the gifts of whichever kind is selected,
 * and fills the strip, the kinds row and the table from the replies. Replies and header may come
 * in either order: the two layout methods do nothing without their views, and setupHeaderView runs
 * both again on the stored data. The table does not own its gifts but is pointed at a list inside
 * allGifts_, so it must be given another list, or none, before that map is emptied.
 */
#include "UI/Credits/Controllers/AllIGiftStoreViewContorller.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinData/DataModel/DMGTypes.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/PagingTable.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/Credits/Models/StoreReplies.h"
#include "UI/Credits/Views/CreditsStoreCell.h"
#include "UI/Credits/Views/ItemManagerView.h"
#include "UI/Credits/Views/TitleMangerCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(AllIGiftStoreViewContorller, ItemStoreViewController)

namespace {

// A kind id as the number a box is tagged with (0 for one that is no number).
int kindNumber(const std::string& id) {
  // from_chars leaves value at 0 when the text has no leading digits or the number does not fit an
  // int, and stops at the first character that is no digit: "12" gives 12, "abc" gives 0.
  int value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

}  // namespace

AllIGiftStoreViewContorller::AllIGiftStoreViewContorller() = default;
AllIGiftStoreViewContorller::~AllIGiftStoreViewContorller() = default;

void AllIGiftStoreViewContorller::didInit() {
  ItemStoreViewController::didInit();
  group_ = base::make<TabrinRadioGroup>();
  // shared_from_this() needs a shared_ptr that already owns the object, so this cannot move into
  // the constructor.
  group_->setDelegate(std::static_pointer_cast<AllIGiftStoreViewContorller>(shared_from_this()));
  const std::string hot = ApiURL::user("/commodity/gift/all?type=1&version=1&after=1&limit=3");
  const std::string kinds = ApiURL::user("/commodity/gift/type?after=1&limit=500");
  // Both URLs are recorded before anything is sent, so that a reply arriving while sendMessage
  // still runs is already recognised by isOwnReply.
  ownURLs_.insert(PagingTable::withoutPagingPart(hot));
  ownURLs_.insert(PagingTable::withoutPagingPart(kinds));
  sendMessage(kTaskMsgGiftStoreFirst, base::Value(hot));
  sendMessage(kTaskMsgGiftTypes, base::Value(kinds));
}

void AllIGiftStoreViewContorller::setupHeaderView(ui::View& header) {
  gfx::Rect frame = header.frame();
  frame.size.height = HOTGIFT_BACKGROUND_HEGHT + GIFTYPE_TAB_HEGHT;
  header.setFrame(frame);
  recommendview_ = ui::ImageView::create(gfx::Rect(0, 0, frame.width(), HOTGIFT_BACKGROUND_HEGHT));
  recommendview_->setImage(gfx::Image::named("recommendgift.jpg"));
  recommendview_->setUserInteractionEnabled(true);
  header.addSubview(recommendview_);
  tabview_ = ui::ScrollView::create(gfx::Rect(frame.x(), HOTGIFT_BACKGROUND_HEGHT, frame.width(), GIFTYPE_TAB_HEGHT));
  tabview_->setShowsHorizontalScrollIndicator(false);
  header.addSubview(tabview_);
  // Set again, so the table lays its rows under the taller header.
  if (auto table = headtable()) table->setTableHeaderView(std::static_pointer_cast<ui::View>(header.shared_from_this()));
  // Replies that came before the view was built.
  layoutHotGifts();
  layoutKinds();
}

bool AllIGiftStoreViewContorller::isOwnReply(const base::Value& arg) const {
  const base::Value url = arg["VxUploadModule_url"];
  if (!url.isString() && !url.isObject()) return false;
  // Both sides of the comparison have gone through withoutPagingPart; a URL stored with its paging
  // part would not match here.
  return ownURLs_.count(PagingTable::withoutPagingPart(url.description())) != 0;
}

bool AllIGiftStoreViewContorller::handleMessage(int type, int result, base::Value arg) {
  // Every path returns false, including those that used the reply, so the return value does not
  // tell whether the store took it. A failed result leaves the lists and the views as they are.
  if (result != 0) return false;
  if (type != kTaskMsgGiftStoreFirst && type != kTaskMsgGiftTypes && type != kTaskMsgGiftStoreOfType) return false;
  if (!isOwnReply(arg)) return false;
  if (type == kTaskMsgGiftStoreFirst) {
    hotGifts_ = StoreReplies::goodsOfTypes(arg, {21, 22, 23});
    adoptGoods(hotGifts_);
    layoutHotGifts();
  } else if (type == kTaskMsgGiftTypes) {
    // The table lets go of the old lists before they go.
    setCurrentArray(nullptr);
    for (auto& [id, gifts] : allGifts_) gifts.clear();
    allGifts_.clear();
    kinds_ = StoreReplies::shownGiftKinds(arg);
    // Indexing creates an empty list for each kind. The keys made here decide which later gift
    // replies are kept, since the branch below looks kinds up with find and drops the unknown
    // ones.
    for (const auto& kind : kinds_) allGifts_[kind->gTypeId];
    reloadTable();
    layoutKinds();
  } else {
    const std::string url = arg["VxUploadModule_url"].description();
    // Only the reply to the pending request clears currentURL_. A late reply for an earlier kind
    // leaves it set, so the pending request can still be cancelled.
    if (PagingTable::withoutPagingPart(url) == PagingTable::withoutPagingPart(currentURL_)) currentURL_.clear();
    const auto kind = StoreReplies::kindOfRequestURL(url);
    if (!kind) return false;
    auto kept = allGifts_.find(*kind);
    if (kept == allGifts_.end()) return false;
    // The list is replaced in place, and a std::map does not move its values, so a table already
    // pointed at this list keeps a valid pointer. It still needs the reload below to show the new
    // gifts.
    kept->second = StoreReplies::goodsOfTypes(arg, {21, 22, 23});
    adoptGoods(kept->second);
    TabrinRadioBox* selected = group_ ? group_->selectedRadioBox() : nullptr;
    if (selected && selected->tag() == kindNumber(*kind)) {
      setCurrentArray(&kept->second);
      reloadTable();
    }
  }
  return false;
}

void AllIGiftStoreViewContorller::layoutHotGifts() {
  if (!recommendview_) return;
  for (const auto& tile : hotTiles_) tile->removeFromSuperview();
  hotTiles_.clear();
  for (const auto& good : hotGifts_) {
    if (static_cast<int>(hotTiles_.size()) >= kHotGiftTiles) break;
    auto tile = ItemManagerView::create(gfx::Rect(0, 0, CreditsItemView::kTileWidth, 0), good);
    tile->setIsSelectType(afriend_ != nullptr);
    tile->setToFriend(afriend_);
    const int i = static_cast<int>(hotTiles_.size());
    // The tile was created with height 0, so its real height is read back from its bounds.
    const double height = tile->bounds().height();
    // One line of the common grid, standing on the strip's foot.
    gfx::Rect frame = TitleMangerCell::tileFrame(i, kHotGiftTiles, 0, height);
    // Only y is replaced: a tile 120 high gets 177 - 120 - 5 = 52 and ends at 172, 5 above the
    // foot of the strip.
    frame.origin.y = HOTGIFT_BACKGROUND_HEGHT - height - 5;
    tile->setFrame(frame);
    recommendview_->addSubview(tile);
    hotTiles_.push_back(std::move(tile));
  }
}

// The chosen kind's picture: the orange mark along the foot of the tab, under its name (the
// mark stretched over the whole tab would leave the grey name on orange).
std::shared_ptr<gfx::Image> AllIGiftStoreViewContorller::kindMark(const gfx::Size& size) {
  gfx::ImageContext context(size, false, 2.0);
  if (auto bar = gfx::Image::named("TittleManager_selected")) {
    // A tab 80 wide has an inset of min(16, 20) = 16 and a mark 48 wide; one 40 wide has an inset
    // of 10 and a mark of 20. The quarter limit keeps the mark at least half as wide as the tab.
    const double inset = std::min(16.0, size.width / 4);
    context.drawImage(*bar, gfx::Rect(inset, size.height - bar->size().height, size.width - 2 * inset, bar->size().height));
  }
  return context.takeImage();
}

void AllIGiftStoreViewContorller::layoutKinds() {
  if (!tabview_) return;
  for (const auto& box : boxes_) box->removeFromSuperview();
  boxes_.clear();
  // A fresh group: no box of an earlier row stays selected in it.
  group_ = base::make<TabrinRadioGroup>();
  group_->setDelegate(std::static_pointer_cast<AllIGiftStoreViewContorller>(shared_from_this()));
  const double rowWidth = tabview_->bounds().width();
  const double rowHeight = tabview_->bounds().height();
  const double boxWidth = rowWidth / kKindsShown;
  int j = 0;
  for (const auto& kind : kinds_) {
    auto box = TabrinRadioBox::createWithRadioGroup(group_);
    box->setIgnoreGlobalPanGesture(true);
    box->setTag(kindNumber(kind->gTypeId));
    box->setHighlightedImage(kindMark(gfx::Size(boxWidth, rowHeight)));
    // In a row 320 wide the boxes are 80 wide and start at 0, 80, 160 and so on. Six kinds give a
    // content width of 480, which scrolls; up to four fit within the row.
    box->setFrame(gfx::Rect(rowWidth * j / kKindsShown, 0, boxWidth, rowHeight));
    auto name = ui::Label::create(gfx::Rect(0, 4, boxWidth, rowHeight));
    name->setText(kind->gTypeName);
    name->setFont(gfx::Font::systemFont(13.5));
    name->setTextColor(gfx::Color::gray());
    name->setTextAlignment(gfx::TextAlignment::Center);
    name->setBackgroundColor(gfx::Color::clear());
    box->addSubview(name);
    tabview_->addSubview(box);
    boxes_.push_back(box);
    // The first kind is selected only once its box is tagged and in the row, because
    // didSelectRadio finds the kind through the tag.
    if (j == 0) group_->selectRadio(box.get());
    ++j;
  }
  tabview_->setContentSize(gfx::Size(rowWidth * j / kKindsShown, rowHeight));
}

void AllIGiftStoreViewContorller::didSelectRadio(TabrinRadioGroup&, TabrinRadioBox* radio, TabrinRadioBox*) {
  if (!radio) return;
  // The tag is turned back into the map key, which finds the list only for ids in plain decimal
  // form, such as "12" to 12 to "12". For a key not in the map the table gets no list, but the
  // request is still sent.
  const std::string key = base::format("%d", radio->tag());
  auto kept = allGifts_.find(key);
  setCurrentArray(kept == allGifts_.end() ? nullptr : &kept->second);
  reloadTable();
  sendCurrentURL(ApiURL::user("/commodity/gift/all?type=%@&version=1&after=1&limit=500", {key}));
}

void AllIGiftStoreViewContorller::sendCurrentURL(const std::string& url) {
  // The cancel needs the old URL, so it goes out before currentURL_ is overwritten. Choosing the
  // same kind again while its request is pending also cancels it and asks anew.
  if (!currentURL_.empty()) sendMessage(kTaskMsgCancelGet, base::Value(currentURL_));
  currentURL_ = url;
  ownURLs_.insert(PagingTable::withoutPagingPart(url));
  sendMessage(kTaskMsgGiftStoreOfType, base::Value(url));
}

std::shared_ptr<ui::TableViewCell> AllIGiftStoreViewContorller::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath&) {
  auto cell = std::dynamic_pointer_cast<SelectGiftStoreCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    // Style and friend are given to a cell only when it is created, not when it is reused, so
    // afriend_ has to be set before the table asks for its first cell.
    const int style = CreditsStoreCell::kNoHead | (afriend_ ? CreditsStoreCell::kSelectGifts : 0);
    cell = base::make<SelectGiftStoreCell>(ui::TableViewCellStyle::Default, kCellIdentifier, style);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // No limit on the lines; the cell multiplies them by the columns, so the largest count that
    // product still holds.
    cell->setLines(std::numeric_limits<std::int32_t>::max() / kColums);
    cell->setColums(kColums);
    cell->setAfriend(afriend_);
  }
  // The index path plays no part: the cell receives the whole current list and spreads it over its
  // own lines and columns.
  cell->layoutItems(&currentArray());
  return cell;
}
