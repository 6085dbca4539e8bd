/*
 * Treats a scroll view as a counter of slots: its offset divided by itemWidth_ is the position
 * from which the layout works out which items have views and where they stand. reloadData reads
 * settings and count, sets the offset and lays out; later scroll events come through Scroller to
 * didScroll, which lays out again and reports a changed index. Views move between slots_ and the
 * pool reusable_ by way of fillSlot and recycleSlot. laying_ keeps the layout from re-entering
 * itself. The count starts at 0, so no item shows before the first reloadData.
 */
#include "UI/Common/Views/CoverFlowView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"

BASE_REGISTER_CLASS(CoverFlowView, ui::View)

namespace {

// At full tilt a side item keeps this share of its width less than the centred one ...
constexpr double kSqueeze = 0.8;
// ... and its far edge rises by this share of the horizontal distance.
constexpr double kShear = 0.3;

}  // namespace

// Hears the scrolling surface and hands each event to the strip.
class CoverFlowView::Scroller : public ui::ScrollViewDelegate {
 public:
  explicit Scroller(CoverFlowView* owner) : owner_(owner) {}
  void forget() { owner_ = nullptr; }

  void scrollViewDidScroll(ui::ScrollView&) override {
    if (owner_) owner_->didScroll();
  }
  void scrollViewWillEndDragging(ui::ScrollView&, const gfx::Point&, gfx::Point* target) override {
    if (owner_) owner_->snapTarget(target);
  }
  // When the strip will still decelerate, scrollViewDidEndDecelerating reports the end instead, so
  // one swipe is not reported twice.
  void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override {
    if (!willDecelerate) ended();
  }
  // A finger that catches an animated move takes it over, so the move no longer counts as running.
  void scrollViewWillBeginDragging(ui::ScrollView&) override {
    if (owner_) owner_->animating_ = false;
  }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { ended(); }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override {
    if (owner_) owner_->animating_ = false;
    ended();
  }

 private:
  void ended() {
    if (!owner_) return;
    if (auto d = owner_->delegate()) d->didEndScrolling(*owner_);
  }
  // Not owned. The strip's destructor clears it through forget(), because a scroller that outlives
  // the strip would otherwise call into a destroyed object.
  CoverFlowView* owner_;
};

CoverFlowView::CoverFlowView() = default;
CoverFlowView::CoverFlowView(const gfx::Rect& frame) : ui::View(frame) {}

CoverFlowView::~CoverFlowView() {
  if (scroller_) scroller_->forget();
}

std::shared_ptr<CoverFlowView> CoverFlowView::create(const gfx::Rect& frame) {
  return base::make<CoverFlowView>(frame);
}

void CoverFlowView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  scrollView_ = ui::ScrollView::create(gfx::Rect(gfx::Point(), bounds().size));
  scrollView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(gfx::Color::clear());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setScrollsToTop(false);
  scrollView_->setDecelerationRate(ui::ScrollView::kDecelerationRateFast);
  // Turned side items reach past the slot; they stay visible up to the strip's edges.
  scrollView_->setClipsToBounds(false);
  scroller_ = std::make_shared<Scroller>(this);
  scrollView_->setDelegate(scroller_);
  addSubview(scrollView_);

  tapFilter_ = std::make_shared<ControlsKeepTheirTaps>();
  // The strip owns the recogniser, so a strong pointer in its handler would form a cycle and keep
  // the strip alive for good. shared_from_this() also needs an owning shared_ptr, which does not
  // exist yet inside a constructor.
  std::weak_ptr<CoverFlowView> weak = std::static_pointer_cast<CoverFlowView>(shared_from_this());
  tap_ = base::make<ui::TapGestureRecognizer>();
  tap_->addTarget(weak, [weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->handleTap();
  });
  tap_->setDelegate(tapFilter_);
  scrollView_->addGestureRecognizer(tap_);
}

void CoverFlowView::setDataSource(std::weak_ptr<CoverFlowViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
}

void CoverFlowView::setDelegate(std::weak_ptr<CoverFlowViewDelegate> delegate) { delegate_ = std::move(delegate); }

// ---- Settings and content --------------------------------------------------------------------

void CoverFlowView::readSettings() {
  auto d = delegate();
  auto ds = dataSource();
  // Without a delegate the width is 0, which makes reloadData measure an item view instead.
  itemWidth_ = d ? d->itemWidth(*this) : 0;
  tilt_ = std::clamp(d ? d->valueForOption(*this, CoverFlowOption::Tilt, kDefaultTilt) : kDefaultTilt, 0.0, 1.0);
  spacing_ = std::max(0.0, d ? d->valueForOption(*this, CoverFlowOption::Spacing, kDefaultSpacing) : kDefaultSpacing);
  // At least 1, so the centred item keeps a slot whatever the data source answers.
  visibleItems_ = std::max(1, ds ? ds->numberOfVisibleItems(*this) : kDefaultVisibleItems);
}

int CoverFlowView::clampIndex(int index) const {
  // With no items the upper bound would be -1, below the lower one, and std::clamp is undefined
  // for that.
  if (numberOfItems_ <= 0) return 0;
  return std::clamp(index, 0, numberOfItems_ - 1);
}

double CoverFlowView::offsetForIndex(int index) const { return clampIndex(index) * itemWidth_; }

void CoverFlowView::updateContentSize() {
  const gfx::Size size = bounds().size;
  // The largest offset equals that of the last item: 5 items of width 100 in a strip 320 wide give
  // a content width of 320 + 400 = 720, so scrolling ends at 400 = 4 * 100.
  const double extra = numberOfItems_ > 1 ? (numberOfItems_ - 1) * itemWidth_ : 0;
  // As high as the strip, so only the horizontal axis scrolls.
  scrollView_->setContentSize(gfx::Size(size.width + extra, size.height));
}

void CoverFlowView::reloadData() {
  // Taken before the settings and the count change, since currentItemIndex() depends on both. It
  // is -1 when the strip had no items, hence the max with 0 below.
  const int keep = reportedIndex_ < 0 ? currentItemIndex() : reportedIndex_;
  readSettings();
  auto ds = dataSource();
  numberOfItems_ = ds ? std::max(0, ds->numberOfItems(*this)) : 0;
  for (auto& slot : slots_) recycleSlot(slot);
  slots_.clear();
  if (itemWidth_ <= 0) {
    // The first view made sets the slot width; it goes back to the pool for its item.
    itemWidth_ = 1;
    if (ds && numberOfItems_ > 0) {
      std::shared_ptr<ui::View> reusing;
      if (!reusable_.empty()) {
        reusing = reusable_.back();
        reusable_.pop_back();
      }
      if (auto view = ds->viewForItemAtIndex(*this, clampIndex(keep), reusing)) {
        // A view narrower than 1 counts as 1, so that neighbouring items still have different
        // offsets.
        itemWidth_ = std::max(1.0, view->bounds().size.width);
        reusable_.push_back(view);
      }
    }
  }
  updateContentSize();
  // Keeps a scroll event from this jump out of didScroll, so layout and report happen once, below.
  // The flag must be down again before layoutItems(), which returns at once while it is set.
  laying_ = true;
  scrollView_->setContentOffset(gfx::Point(offsetForIndex(std::max(keep, 0)), 0));
  laying_ = false;
  layoutItems();
  notifyCurrentIndex();
}

void CoverFlowView::reloadItemAtIndex(int index) {
  Slot* slot = slotForIndex(index);
  if (!slot) return;
  std::shared_ptr<ui::View> old = slot->view;
  if (old) old->removeFromSuperview();
  slot->view.reset();
  // The old view is offered back for the same item and does not pass through the pool; if the data
  // source returns another one, the strip lets the old one go.
  fillSlot(*slot, index, old);
  // fillSlot has reset the container's transform, so the slot has to be placed again.
  layoutItems();
}

// ---- Current item ----------------------------------------------------------------------------

double CoverFlowView::scrollOffset() const {
  return itemWidth_ > 0 ? scrollView_->contentOffset().x / itemWidth_ : 0;
}

int CoverFlowView::currentItemIndex() const {
  if (numberOfItems_ <= 0) return -1;
  // lround takes halves away from zero, so 2.5 gives item 3. The clamp covers offsets pulled past
  // either end.
  return clampIndex(static_cast<int>(std::lround(scrollOffset())));
}

void CoverFlowView::setCurrentItemIndex(int index) { scrollToItemAtIndex(index, false); }

void CoverFlowView::scrollToItemAtIndex(int index, bool animated) {
  if (numberOfItems_ <= 0) return;
  const gfx::Point target(offsetForIndex(index), 0);
  // A move to the offset already reached does not count as animated, because the flag is cleared
  // by a drag or by the end of an animation. An unanimated jump clears it as well.
  animating_ = animated && target != scrollView_->contentOffset();
  scrollView_->setContentOffset(target, animated);
}

bool CoverFlowView::isScrolling() const {
  return animating_ || scrollView_->isDragging() || scrollView_->isDecelerating();
}

void CoverFlowView::notifyCurrentIndex() {
  const int now = currentItemIndex();
  if (now == reportedIndex_) return;
  reportedIndex_ = now;
  if (auto d = delegate()) d->currentItemIndexDidChange(*this);
}

void CoverFlowView::didScroll() {
  // Offset changes made during a reload or a layout are handled by the code that caused them.
  if (laying_) return;
  layoutItems();
  notifyCurrentIndex();
}

void CoverFlowView::snapTarget(gfx::Point* target) const {
  if (!target || itemWidth_ <= 0) return;
  // With a width of 100, a proposed rest at 260 rounds to item 3 and becomes 300. The clamp keeps
  // a hard swipe from aiming past the last item.
  const int index = clampIndex(static_cast<int>(std::lround(target->x / itemWidth_)));
  target->x = index * itemWidth_;
  target->y = 0;
}

void CoverFlowView::handleTap() {
  ui::View* hit = itemViewAtPoint(tap_->locationInView(this));
  const int index = indexOfItemView(hit);
  if (index < 0) return;
  // A tap on the centred item moves nothing but is still reported below.
  if (index != currentItemIndex()) scrollToItemAtIndex(index, true);
  if (auto d = delegate()) d->didSelectItemAtIndex(*this, index);
}

// ---- Item views ------------------------------------------------------------------------------

CoverFlowView::Slot* CoverFlowView::slotForIndex(int index) {
  for (auto& slot : slots_)
    if (slot.index == index) return &slot;
  return nullptr;
}

const CoverFlowView::Slot* CoverFlowView::slotForIndex(int index) const {
  for (const auto& slot : slots_)
    if (slot.index == index) return &slot;
  return nullptr;
}

void CoverFlowView::fillSlot(Slot& slot, int index, std::shared_ptr<ui::View> reusing) {
  slot.index = index;
  // A slot being reloaded keeps its container; a new slot gets one here.
  if (!slot.container) {
    slot.container = ui::View::create();
    slot.container->setBackgroundColor(gfx::Color::clear());
    scrollView_->addSubview(slot.container);
  }
  auto ds = dataSource();
  slot.view = ds ? ds->viewForItemAtIndex(*this, index, std::move(reusing)) : nullptr;
  if (!slot.view) {
    // The slot keeps its index without a view, so layoutItems does not ask for this item again
    // until it leaves the range or is reloaded.
    slot.container->setBounds(gfx::Rect(0, 0, itemWidth_, 0));
    return;
  }
  const gfx::Size size = slot.view->bounds().size;
  // Transforms are reset before sizes are set: the container may still be turned from its last
  // placement, and a reused view may bring a transform of its own.
  slot.container->setTransform(gfx::AffineTransform::identity());
  slot.container->setBounds(gfx::Rect(gfx::Point(), size));
  slot.view->setTransform(gfx::AffineTransform::identity());
  slot.view->setFrame(gfx::Rect(gfx::Point(), size));
  slot.container->addSubview(slot.view);
}

// The view goes to the pool while the container is dropped. Index -1 marks the slot as dead for
// the erase in layoutItems.
void CoverFlowView::recycleSlot(Slot& slot) {
  if (slot.view) {
    slot.view->removeFromSuperview();
    reusable_.push_back(std::move(slot.view));
  }
  if (slot.container) slot.container->removeFromSuperview();
  slot.container.reset();
  slot.index = -1;
}

void CoverFlowView::placeSlot(const Slot& slot, double position) const {
  const gfx::Size size = bounds().size;
  const double o = slot.index - position;
  const double u = std::clamp(o, -1.0, 1.0);
  // In content coordinates, so position * itemWidth_ cancels the scrolling. With width 100, strip
  // 320, spacing 0.3 and position 2, item 3 (o = 1) lands at 200 + 160 + 65 = 425, 65 right of the
  // centre; item 4 lands 95 right of it, as items beyond the first neighbour add just the spacing,
  // 30.
  const double x = position * itemWidth_ + size.width / 2 + itemWidth_ * (spacing_ * o + (1 - spacing_) * u / 2);
  slot.container->setTransform(gfx::AffineTransform::identity());
  slot.container->setCenter(gfx::Point(x, size.height / 2));
  // Squeezed across and sheared so that the edge away from the centre rises: a turn without
  // perspective.
  const double squeeze = 1 - kSqueeze * tilt_ * std::fabs(u);
  // The sign follows the side, so the outer edge rises on both. At tilt 0.75 the right neighbour
  // gets squeeze 0.4 and shear -0.225.
  const double shear = -kShear * tilt_ * u;
  slot.container->setTransform(gfx::AffineTransform(squeeze, shear, 0, 1, 0, 0));
}

void CoverFlowView::layoutItems() {
  if (laying_) return;
  laying_ = true;
  const double position = scrollOffset();
  int first = 0;
  // first > last is the empty range: with no items, existing slots are recycled and none is
  // filled.
  int last = -1;
  if (numberOfItems_ > 0) {
    const int centre = clampIndex(static_cast<int>(std::lround(position)));
    first = std::max(0, centre - (visibleItems_ - 1) / 2);
    last = std::min(numberOfItems_ - 1, first + visibleItems_ - 1);
    // Near the right end the range is widened back to the left. With 10 items, 5 visible and
    // centre 9, first goes from 7 to 5, so 5 to 9 have views.
    first = std::max(0, last - visibleItems_ + 1);
  }
  // Items that left the range give their views back first, so new items can take them.
  for (auto& slot : slots_)
    if (slot.index < first || slot.index > last) recycleSlot(slot);
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.index < 0; }),
               slots_.end());
  for (int i = first; i <= last; ++i) {
    if (slotForIndex(i)) continue;
    std::shared_ptr<ui::View> reusing;
    if (!reusable_.empty()) {
      reusing = reusable_.back();
      reusable_.pop_back();
    }
    Slot slot;
    fillSlot(slot, i, std::move(reusing));
    slots_.push_back(std::move(slot));
  }
  // New slots were appended at the end; visibleItemViews and indexesForVisibleItems rely on index
  // order.
  std::sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.index < b.index; });
  for (const auto& slot : slots_) placeSlot(slot, position);
  // Farther items first, so nearer ones cover them.
  std::vector<const Slot*> order;
  for (const auto& slot : slots_) order.push_back(&slot);
  // Stable, so at a tie the higher index ends in front: at position 2.5 item 3 covers item 2,
  // matching the rounding in currentItemIndex. The pointers hold because slots_ does not change
  // after the sort above.
  std::stable_sort(order.begin(), order.end(), [position](const Slot* a, const Slot* b) {
    return std::fabs(a->index - position) > std::fabs(b->index - position);
  });
  for (const Slot* slot : order) scrollView_->bringSubviewToFront(slot->container.get());
  laying_ = false;
}

void CoverFlowView::layoutSubviews() {
  ui::View::layoutSubviews();
  // The offset counts slots, not the strip's width, so a new size keeps the centred item.
  scrollView_->setFrame(gfx::Rect(gfx::Point(), bounds().size));
  // The scroll range includes the strip's width, so without this the last item could not be
  // centred exactly after a resize.
  updateContentSize();
  layoutItems();
}

ui::View* CoverFlowView::itemViewAtIndex(int index) const {
  const Slot* slot = slotForIndex(index);
  return slot ? slot->view.get() : nullptr;
}

std::vector<ui::View*> CoverFlowView::visibleItemViews() const {
  std::vector<ui::View*> views;
  for (const auto& slot : slots_)
    if (slot.view) views.push_back(slot.view.get());
  return views;
}

std::vector<int> CoverFlowView::indexesForVisibleItems() const {
  std::vector<int> indexes;
  for (const auto& slot : slots_)
    if (slot.view) indexes.push_back(slot.index);
  return indexes;
}

ui::View* CoverFlowView::itemViewAtPoint(const gfx::Point& point) const {
  const auto& stack = scrollView_->subviews();
  // Back to front order is what layoutItems set up, so walking it in reverse meets the nearest
  // item first.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    for (const auto& slot : slots_) {
      if (slot.container.get() != it->get() || !slot.view) continue;
      if (slot.container->isHidden()) continue;
      const gfx::Point local = slot.container->convertPointFromView(point, this);
      if (slot.container->pointInside(local)) return slot.view.get();
    }
  }
  return nullptr;
}

int CoverFlowView::indexOfItemView(const ui::View* view) const {
  // A slot without a view holds null and would otherwise match a null argument.
  if (!view) return -1;
  for (const auto& slot : slots_)
    if (slot.view.get() == view) return slot.index;
  return -1;
}

int CoverFlowView::indexOfItemViewOrSubview(const ui::View* view) const {
  // Stops at the strip itself; a view from elsewhere runs out of superviews and gives -1.
  for (const ui::View* v = view; v && v != this; v = v->superview()) {
    for (const auto& slot : slots_)
      if (slot.view.get() == v || slot.container.get() == v) return slot.index;
  }
  return -1;
}
