/*
 * Shows a paged strip of cover pictures with a page control over it and a band beneath.
 * displayBoard rebuilds the strip from an array of records, one button per record, and a tap on a
 * button goes to the delegate as a page position. The scroll view and the page control follow each
 * other: changePage scrolls to the chosen page, and scrollViewDidEndDecelerating marks the page
 * where a swipe came to rest.
 */
#include "UI/Theater/Views/TheaterHeadView.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/PageControl.h"
#include "TabrinFoundation/Mapper/DMObject.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(TheaterHeadView, ui::View)

TheaterHeadView::TheaterHeadView() = default;
TheaterHeadView::TheaterHeadView(const gfx::Rect& frame) : ui::View(frame) {}
TheaterHeadView::~TheaterHeadView() = default;

std::shared_ptr<TheaterHeadView> TheaterHeadView::create(const gfx::Rect& frame) {
  return base::make<TheaterHeadView>(frame);
}

// Sizes are taken once from the bounds, so the frame must be set at creation. The scroll view gets
// the height left above the band, and its page size is what displayBoard and the paging arithmetic
// rely on.
void TheaterHeadView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  const double h = bounds().height();
  headScroll_ = base::make<ui::ScrollView>(gfx::Rect(0, 0, w, h - kBandHeight));
  headScroll_->setPagingEnabled(true);
  headScroll_->setShowsHorizontalScrollIndicator(false);
  // Leaves the scroll-to-top gesture to other scroll views on the screen.
  headScroll_->setScrollsToTop(false);
  headScroll_->setExclusiveTouch(true);
  headScroll_->setContentSize(gfx::Size(kTappablePages * w, h - kBandHeight));
  headScroll_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<TheaterHeadView>(shared_from_this())));
  addSubview(headScroll_);

  pageControl_ = ui::PageControl::create(gfx::Rect(w / 3, h - 50, w / 3, 10));
  pageControl_->setNumberOfPages(kTappablePages);
  pageControl_->setCurrentPage(0);
  pageControl_->setHidesForSinglePage(true);
  std::weak_ptr<TheaterHeadView> weak = std::static_pointer_cast<TheaterHeadView>(shared_from_this());
  pageControl_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto me = weak.lock()) me->changePage();
      },
      ui::kControlEventValueChanged);
  // Added after the scroll view so that the dots are drawn over the pictures.
  addSubview(pageControl_);

  bandView_ = ui::ImageView::create(gfx::Rect(0, h - kBandHeight, w, kBandHeight));
  bandView_->setUserInteractionEnabled(false);
  addSubview(bandView_);
}

// The second argument is ignored.
void TheaterHeadView::displayBoard(const base::Value& records, const base::Value&) {
  // Anything but a non-empty array leaves the pages already on show untouched.
  if (!records.isArray() || records.count() == 0) return;
  // Old buttons are taken off the scroll view before the list is cleared; clearing alone would
  // leave them on screen, since their superview holds them too.
  for (const auto& page : pages_) page->removeFromSuperview();
  pages_.clear();
  const gfx::Size page = headScroll_->bounds().size;
  const std::size_t n = records.count();
  // With 3 records and a page width of 320 the content is 960 wide and the pages start at 0, 320
  // and 640.
  headScroll_->setContentSize(gfx::Size(static_cast<double>(n) * page.width, page.height));
  std::weak_ptr<TheaterHeadView> weak = std::static_pointer_cast<TheaterHeadView>(shared_from_this());
  for (std::size_t i = 0; i < n; ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom,
                                     gfx::Rect(static_cast<double>(i) * page.width, 0, page.width, page.height));
    button->setBackgroundColor(gfx::Color::gray());
    button->setClipsToBounds(true);
    // The tag carries the page's index to actionToHotFilm; positionOfTag takes the base off again.
    button->setTag(kPageTagBase + static_cast<int>(i));
    auto picture = ui::ImageView::create(button->bounds());
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
    // The picture fills the button, so it must let touches pass through for the button to receive
    // them.
    picture->setUserInteractionEnabled(false);
    // A record may be a mapped DMObject or a plain keyed value; the cover is read from whichever
    // it is.
    auto record = records[i].objectAs<DMObject>();
    const std::string cover = record ? record->valueForKey("cover").stringValue() : records[i]["cover"].stringValue();
    ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(cover),
                                       gfx::Image::named("common_pic_default"));
    button->addSubview(picture);
    button->addTarget(
        weak,
        [weak](ui::Control& control) {
          if (auto me = weak.lock()) me->actionToHotFilm(control);
        },
        ui::kControlEventTouchUpInside);
    headScroll_->addSubview(button);
    pages_.push_back(std::move(button));
  }
  pageControl_->setNumberOfPages(static_cast<int>(n));
  pageControl_->setCurrentPage(0);
  // Returns to the first page without animation, in step with the page control set just above.
  headScroll_->setContentOffset(gfx::Point(0, 0), false);
}

// Turns a button's tag back into its index. Tags below the base, or at kTappablePages and beyond,
// give -1.
int TheaterHeadView::positionOfTag(int tag) {
  const int position = tag - kPageTagBase;
  return position >= 0 && position < kTappablePages ? position : -1;
}

void TheaterHeadView::actionToHotFilm(ui::View& page) {
  // The position is passed on unchecked, so the delegate must expect -1 for a page outside the
  // tappable range.
  if (auto target = delegate()) target->turnToControllerWithIndex(positionOfTag(page.tag()));
}

void TheaterHeadView::changePage() {
  const double w = headScroll_->bounds().width();
  // Page 2 at a width of 320 scrolls to x = 640.
  headScroll_->setContentOffset(gfx::Point(pageControl_->currentPage() * w, 0), true);
}

void TheaterHeadView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  const double w = scrollView.bounds().width();
  // Guards the division below against a view that has no width yet.
  if (w <= 0) return;
  // The cast drops the fraction: an offset of 640 at width 320 gives page 2, and 650 still gives
  // 2.
  pageControl_->setCurrentPage(static_cast<int>(std::fabs(scrollView.contentOffset().x) / w));
}
