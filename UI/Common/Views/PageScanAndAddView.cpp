/*
 * Joins a thumbnail strip to a page control so that each follows the other. didScroll() turns the
 * strip's offset into a page, and pageTurn() scrolls the strip when the user changes the page.
 * showCallBack() keeps the number of pages in line with the cells. Cell sizes arrive through
 * configViewWitthImgW(), and until then every offset maps to page 0.
 */
#include "UI/Common/Views/PageScanAndAddView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/ScrollView.h"
#include "UI/Common/Views/CustomPageControl.h"
#include "UI/Common/Views/PageScanAndAddViewDelgate.h"
#include "UI/Common/Views/PreviewThumbItem.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"

BASE_REGISTER_CLASS(PageScanAndAddView, ui::View)

PageScanAndAddView::PageScanAndAddView() = default;
PageScanAndAddView::PageScanAndAddView(const gfx::Rect& frame) : ui::View(frame) {}
PageScanAndAddView::~PageScanAndAddView() = default;

std::shared_ptr<PageScanAndAddView> PageScanAndAddView::create(const gfx::Rect& frame) {
  return base::make<PageScanAndAddView>(frame);
}

void PageScanAndAddView::didInit() {
  ui::View::didInit();
  // Sizes are taken from the frame once, so create() needs the final one. A width of 320 gives a
  // ground 314 wide and a strip 304 wide.
  const double w = frame().width();
  const double h = frame().height();
  background_ = ui::ImageView::create(gfx::Rect(3, 5, w - 6, 181));
  background_->setImage(gfx::Image::named("main_scan_bg"));
  // The strip is a child of this picture, so touches on its cells have to pass through it.
  background_->setUserInteractionEnabled(true);
  addSubview(background_);

  const gfx::Rect ground = background_->frame();
  thumbView_ = PreviewThumbToolBar::create(gfx::Rect(5, 8, ground.width() - 10, ground.height() - 16));
  thumbView_->setBackgroundColor(gfx::Color::clear());
  thumbView_->scrollView()->setBackgroundColor(gfx::Color::clear());
  thumbView_->setDelegate(std::static_pointer_cast<PageScanAndAddView>(shared_from_this()));
  background_->addSubview(thumbView_);

  std::weak_ptr<PageScanAndAddView> weak = std::static_pointer_cast<PageScanAndAddView>(shared_from_this());
  pageControl_ = CustomPageControl::create(gfx::Rect(0, h - 10, w, 10));
  pageControl_->setCurrentPage(0);
  pageControl_->setImagePageStateNormal(gfx::Image::named("main_dot_normal"));
  pageControl_->setImagePageStateHighlighted(gfx::Image::named("main_dot_selected"));
  pageControl_->addTarget(
      weak, [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->pageTurn(sender);
      },
      ui::kControlEventValueChanged);
  addSubview(pageControl_);
}

void PageScanAndAddView::configViewWitthImgW(std::int32_t imgW, std::int32_t imgH,
                                             std::int32_t delBtnW, std::int32_t delBtnH) {
  // Kept here as well as in the strip, because the page arithmetic depends on it.
  itemW_ = imgW;
  thumbView_->configViewWitthImgW(imgW, imgH, delBtnW, delBtnH);
}

base::Value PageScanAndAddView::getAllDataWithArr(base::Value array) const {
  // Anything that is not an array is replaced by an empty one; an array keeps its entries and the
  // new records follow them.
  if (!array.isArray()) array = base::Value::array();
  for (const auto& item : thumbView_->thumbItemArr()) {
    if (item->type() == PreviewThumbItem::kAddCellType) continue;
    array.append(item->data());
  }
  return array;
}

void PageScanAndAddView::setScrollable(bool on) { thumbView_->scrollView()->setScrollEnabled(on); }

int PageScanAndAddView::pageForOffset(double offsetX) const {
  const int pages = pageControl_->numberOfPages();
  // With no pages the upper bound below would be -1, under the lower bound, which std::clamp does
  // not allow. A NaN offset would pass through the clamp and could not be converted to int.
  if (itemW_ <= 0 || pages <= 0 || !std::isfinite(offsetX)) return 0;
  // A cell and the gap after it make one step of the strip.
  const double step = itemW_ + PreviewThumbToolBar::kSpacing;
  // With cells 100 wide and a gap of 5, offset 250 is 2.38 steps and gives page 2. A small pull
  // past the start, such as -30, gives 0.
  const double page = std::round(std::fabs(offsetX) / step);
  // Clamped while still a double, so a huge offset cannot overflow the int.
  return static_cast<int>(std::clamp(page, 0.0, static_cast<double>(pages - 1)));
}

void PageScanAndAddView::didScroll(ui::ScrollView& scrollView) {
  pageControl_->setCurrentPage(pageForOffset(scrollView.contentOffset().x));
  pageControl_->updateDots();
}

void PageScanAndAddView::showCallBack() {
  // The add cell is not a page.
  pageControl_->setNumberOfPages(std::max(0, thumbView_->getThumbnailCount() - 1));
  pageControl_->updateDots();
}

void PageScanAndAddView::openCameral() {
  // The owner is held weakly, so a tap after it has gone does nothing.
  if (auto d = delegate()) d->openCameral();
}

// The reverse of didScroll(): the page control's current page decides where the strip scrolls,
// with animation.
void PageScanAndAddView::pageTurn(ui::Control& sender) {
  (void)sender;
  const auto& scroll = thumbView_->scrollView();
  const gfx::Rect visible = scroll->bounds();
  scroll->scrollRectToVisible(
      gfx::Rect(static_cast<double>(itemW_) * pageControl_->currentPage(), scroll->frame().minY(),
                visible.width(), visible.height()),
      true);
}
