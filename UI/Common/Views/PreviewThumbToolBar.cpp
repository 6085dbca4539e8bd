/*
 * Keeps the strip's cells in thumbItemArr_ and rebuilds the scroll view from that vector after
 * each change to it. A new cell comes from makeItem(), gets its fields, and then adopt() stores
 * it, lets it lay itself out and calls showView(). Removal and clearing also end in showView(),
 * which tells the delegate whether cells remain. Taps come back from the cells through
 * removeThumbItem(), preViewImg() and openCameral().
 */
#include "UI/Common/Views/PreviewThumbToolBar.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/PreviewThumbItem.h"
#include "UI/Common/Views/PreviewThumbToolBarDelegate.h"

BASE_REGISTER_CLASS(PreviewThumbToolBar, ui::View)

PreviewThumbToolBar::PreviewThumbToolBar() = default;
PreviewThumbToolBar::PreviewThumbToolBar(const gfx::Rect& frame) : ui::View(frame) {}
PreviewThumbToolBar::~PreviewThumbToolBar() = default;

std::shared_ptr<PreviewThumbToolBar> PreviewThumbToolBar::create(const gfx::Rect& frame) {
  return base::make<PreviewThumbToolBar>(frame);
}

void PreviewThumbToolBar::didInit() {
  ui::View::didInit();
  const gfx::Rect f = frame();
  scrollView_ = ui::ScrollView::create(gfx::Rect(0, 0, f.width(), f.height()));
  scrollView_->setDelegate(std::static_pointer_cast<PreviewThumbToolBar>(shared_from_this()));
  scrollView_->setScrollEnabled(true);
  scrollView_->setBackgroundColor(gfx::Color::fromRGB255(188, 222, 234));
  addSubview(scrollView_);
  // Leaves 2 points above and below a square cell: a strip 104 high gets cells of 100.
  itemH_ = itemW_ = static_cast<std::int32_t>(f.height() - 4);
}

void PreviewThumbToolBar::configViewWitthImgW(std::int32_t imgW, std::int32_t imgH,
                                              std::int32_t delBtnW, std::int32_t delBtnH) {
  itemW_ = imgW;
  itemH_ = imgH;
  deletW_ = delBtnW;
  deletH_ = delBtnH;
  isConfig_ = true;
}

// Hands back a cell that is sized and tied to this strip but not yet in it. The add cell has its
// own fixed size and skips the delete button's configuration, since show() gives it no such
// button.
std::shared_ptr<PreviewThumbItem> PreviewThumbToolBar::makeItem(bool addCell) {
  auto item = PreviewThumbItem::create(
      addCell ? gfx::Rect(0, 0, kAddCellWidth, kAddCellHeight) : gfx::Rect(0, 0, itemW_, itemH_));
  if (addCell) {
    item->setType(PreviewThumbItem::kAddCellType);
  } else if (isConfig_) {
    item->configViewWithDelBtnW(deletW_, deletH_);
  }
  item->setDelegate(std::static_pointer_cast<PreviewThumbToolBar>(shared_from_this()));
  return item;
}

// The cell's fields must be set before this call, because show() picks its picture from them. The
// index may be at most the number of cells.
void PreviewThumbToolBar::adopt(const std::shared_ptr<PreviewThumbItem>& item, std::size_t index) {
  thumbItemArr_.insert(thumbItemArr_.begin() + static_cast<std::ptrdiff_t>(index), item);
  item->show();
  showView();
}

void PreviewThumbToolBar::addThumbItemWithPath(const std::string& path, base::Value data) {
  auto item = makeItem(false);
  item->setPathStr(path);
  item->setData(std::move(data));
  adopt(item, thumbItemArr_.size());
}

void PreviewThumbToolBar::addThumbItemWiththumbImg(std::shared_ptr<gfx::Image> image,
                                                   base::Value data) {
  auto item = makeItem(false);
  item->setThumbImg(std::move(image));
  item->setData(std::move(data));
  adopt(item, thumbItemArr_.size());
}

void PreviewThumbToolBar::insertThumbItemWiththumbImg(std::shared_ptr<gfx::Image> image,
                                                      base::Value data) {
  auto item = makeItem(false);
  item->setThumbImg(std::move(image));
  item->setData(std::move(data));
  // Counts on the add cell being last: with two photos and the add cell the index is 2, so the new
  // photo becomes the third cell and the add cell the fourth.
  adopt(item, thumbItemArr_.empty() ? 0 : thumbItemArr_.size() - 1);
}

void PreviewThumbToolBar::addThumbItemWithtDefautrAddImag(const std::string& imageName) {
  auto item = makeItem(true);
  item->setThumbImg(gfx::Image::named(imageName));
  adopt(item, thumbItemArr_.size());
}

void PreviewThumbToolBar::removeThumbItem(PreviewThumbItem& item) {
  auto it = std::find_if(thumbItemArr_.begin(), thumbItemArr_.end(),
                         [&](const auto& cell) { return cell.get() == &item; });
  // Cells are matched by identity, and one that is not in the strip changes nothing.
  if (it == thumbItemArr_.end()) return;
  // The cell may be the caller's only owner: keep it until the layout is done.
  auto keep = *it;
  thumbItemArr_.erase(it);
  showView();
}

void PreviewThumbToolBar::cleanAll() {
  thumbItemArr_.clear();
  showView();
}

base::Value PreviewThumbToolBar::getAllDataWithArr(base::Value array) const {
  // Anything but an array is replaced by a new one, so callers must use the returned value.
  if (!array.isArray()) array = base::Value::array();
  for (const auto& item : thumbItemArr_) array.append(item->data());
  return array;
}

std::int32_t PreviewThumbToolBar::getThumbnailCount() const {
  // The add cell counts too: two photos and the add cell give 3.
  return static_cast<std::int32_t>(thumbItemArr_.size());
}

std::shared_ptr<gfx::Image> PreviewThumbToolBar::preViewImg(std::shared_ptr<gfx::Image> image,
                                                            PreviewThumbItem& tapped) {
  base::Value resources = base::Value::array();
  base::Value chosen;
  for (const auto& item : thumbItemArr_) {
    auto file = item->data().objectAs<FileData>();
    // Cells without a FileData record, such as the add cell, are left out along with voice clips.
    if (!file || file->fileType == FileData::kVoice) continue;
    auto resource = base::make<ResourceItem>();
    resource->uri = file->fileUrl;
    resource->sub_uri = file->fileUrl + "_thumbnail";
    resource->type = file->fileType;
    const base::Value value(std::static_pointer_cast<base::Object>(resource));
    resources.append(value);
    if (item.get() == &tapped) chosen = value;
  }
  if (resources.count() == 0) return image;
  // A tapped cell that was left out above, such as a voice clip, has no entry, so the preview
  // opens at the first one.
  if (chosen.isNil()) chosen = resources[0];
  base::NotificationCenter::defaultCenter().post(
      kPreviewNotification, nullptr,
      base::Value::dictionary({{"resources", resources}, {"default", chosen}}));
  return image;
}

void PreviewThumbToolBar::openCameral() {
  if (auto d = delegate()) d->openCameral();
}

void PreviewThumbToolBar::showView() {
  while (!scrollView_->subviews().empty()) scrollView_->subviews().back()->removeFromSuperview();
  // Returns before the layout below, which needs at least one cell for back().
  if (thumbItemArr_.empty()) {
    setAlpha(0);
    if (auto d = delegate()) d->cleanThumbListener();
    return;
  }
  setAlpha(1);
  for (std::size_t i = 0; i < thumbItemArr_.size(); ++i) {
    const auto& item = thumbItemArr_[i];
    // With photos 100 wide the cells start at 2, 107, 212 and so on.
    const double x = static_cast<double>(i) * (itemW_ + kSpacing) + 2;
    if (item->type() == PreviewThumbItem::kAddCellType) {
      item->setFrame(gfx::Rect(x, 2, kAddCellWidth, kAddCellHeight));
    } else {
      item->setFrame(gfx::Rect(x, 2, itemW_, itemH_));
    }
    scrollView_->addSubview(item);
  }
  // A slot is a photo's width and the gap after it; the add cell, last and wider than a photo,
  // reaches past its slot, and at the strip's end its right part lay outside the frame.
  const double slots = static_cast<double>(thumbItemArr_.size()) * (itemW_ + kSpacing);
  const double last = thumbItemArr_.back()->frame().maxX() + kSpacing - 2;
  // Two photos 100 wide and the add cell give 315 by slots and 212 + 130 + 5 - 2 = 345 by the last
  // cell, so the content is 345 wide. Three such photos give 315 both ways.
  scrollView_->setContentSize(gfx::Size(std::max(slots, last), itemH_));
  // Comes after the content size is set, so the delegate sees the finished layout.
  if (auto d = delegate()) d->showCallBack();
}

void PreviewThumbToolBar::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (auto d = delegate()) d->didScroll(scrollView);
}
