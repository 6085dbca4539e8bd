/*
 * Keeps a page's vertical offset in agreement with a header that the pager's owner slides over it.
 * The offset methods read the scroll view supplied by the subclass, work out a corrected offset
 * and write it back, and do nothing when there is no scroll view. Scroll events travel up to the
 * owner through delegate(), while state changes go out to the registered observers.
 */
#include "UI/Home/SubPageChildController.h"

#include "Platform/Base/Logging.h"
#include "UI/Home/SubPageChildDelegate.h"

BASE_REGISTER_CLASS(SubPageChildController, BaseViewController)

SubPageChildController::SubPageChildController() = default;
SubPageChildController::~SubPageChildController() = default;

// Looked up on each call, so it follows a change of parent, and callers must handle null.
SubPageChildDelegate* SubPageChildController::delegate() const {
  auto parent = parentViewController();
  return parent ? dynamic_cast<SubPageChildDelegate*>(parent.get()) : nullptr;
}

ui::ScrollView* SubPageChildController::subPageScrollView() {
  TLOG_ERROR("<ERROR>(%d): not implemented !!!", __LINE__);
  return nullptr;
}

void SubPageChildController::updateWithTopMargin(double topMargin) {
  (void)topMargin;
  TLOG_ERROR("<ERROR>(%d): not implemented !!!", __LINE__);
}

void SubPageChildController::refreshPageData() {
  TLOG_ERROR("<ERROR>(%d): not implemented !!!", __LINE__);
}

// Moves relative to the current offset and does not clamp the result to the content.
void SubPageChildController::verticallyScrollOffset(double dy, bool animated) {
  ui::ScrollView* scroll = subPageScrollView();
  if (!scroll) return;
  gfx::Point offset = scroll->contentOffset();
  offset.y += dy;
  scroll->setContentOffset(offset, animated);
}

// Brings the page to rest with the header scrolled away. With content 1000, frame 600 and header
// 200 the end is 400: offset 500 goes back to 400, 50 goes on to 200, and 250 stays. With content
// 700 the end is 100, short of the header, so the page stops at 100.
void SubPageChildController::hideHeaderIfNecessary() {
  ui::ScrollView* scroll = subPageScrollView();
  if (!scroll) return;
  const gfx::Point offset = scroll->contentOffset();
  const double end = scroll->contentSize().height - scroll->frame().size.height;
  double y;
  if (offset.y > end) {
    y = end < 0 ? 0 : end;
  } else {
    SubPageChildDelegate* owner = delegate();
    const double header = owner ? owner->currentHeaderHeight() : 0;
    if (header > end) {
      y = end;
    } else if (offset.y < header) {
      y = header;
    } else {
      return;
    }
  }
  scroll->setContentOffset(gfx::Point(offset.x, y), true);
}

// A headerOffset of -80 on a header of 200 leaves 120 showing, so the page is put at 80 to line up
// with it. At -200 the header is gone: a page at 50 is raised to 200, while one at 300 keeps its
// place.
void SubPageChildController::updateWithHeaderOffset(double headerOffset) {
  ui::ScrollView* scroll = subPageScrollView();
  if (!scroll) return;
  SubPageChildDelegate* owner = delegate();
  const double header = owner ? owner->currentHeaderHeight() : 0;
  const gfx::Point offset = scroll->contentOffset();
  double y = offset.y;
  if (header + headerOffset > 0) {
    y = -headerOffset;
  } else if (y < header) {
    y = header;
  }
  scroll->setContentOffset(gfx::Point(offset.x, y), false);
}

// Returns an overscrolled page to the nearest edge, or to 0 when the content is shorter than the
// frame.
void SubPageChildController::bounceContentIfNecessary() {
  ui::ScrollView* scroll = subPageScrollView();
  if (!scroll) return;
  const gfx::Point offset = scroll->contentOffset();
  const double content = scroll->contentSize().height;
  const double frame = scroll->frame().size.height;
  const double end = content - frame;
  double y;
  if (offset.y < 0) {
    y = 0;
  } else if (offset.y > end) {
    y = frame > content ? 0 : end;
  } else {
    return;
  }
  scroll->setContentOffset(gfx::Point(offset.x, y), true);
}

void SubPageChildController::scrollPageToTop() {
  if (ui::ScrollView* scroll = subPageScrollView()) scroll->setContentOffset(gfx::Point(0, 0), true);
}

void SubPageChildController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (SubPageChildDelegate* owner = delegate()) owner->verticallyScroll(*this, scrollView);
}

void SubPageChildController::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
  (void)scrollView;
}

// The field is set before observers are told, so a callback that reads refreshing() gets the new
// value.
void SubPageChildController::setRefreshing(bool refreshing) {
  refreshing_ = refreshing;
  notifyState(kRefreshingKey);
}

void SubPageChildController::setHasUpdateCount(bool hasUpdateCount) {
  hasUpdateCount_ = hasUpdateCount;
  notifyState(kHasUpdateCountKey);
}

// The raw address is kept beside the weak pointer so that removeStateObserver can still match an
// owner that has expired.
void SubPageChildController::observeState(std::weak_ptr<const void> owner, StateObserver observer) {
  const void* key = owner.lock().get();
  observers_.push_back({std::move(owner), key, std::move(observer)});
}

void SubPageChildController::removeStateObserver(const void* owner) {
  std::erase_if(observers_, [owner](const Observer& o) { return o.ownerKey == owner; });
}

void SubPageChildController::notifyState(const std::string& key) {
  // A copy: an observer may remove itself or others.
  const auto observers = observers_;
  for (const Observer& o : observers) {
    // Entries of expired owners are skipped but stay in the list until removed. An observer
    // removed during this round is still called from the copy if its owner is alive.
    if (o.owner.expired() || !o.callback) continue;
    o.callback(*this, key);
  }
}
