// CoverFlowView: a horizontal strip of item views in cover-flow style. The centred (current)
// item faces the viewer; its neighbours stand to both sides, squeezed and sheared so that they
// read as turned away, nearer items in front of farther ones. The strip scrolls with a finger
// and always comes to rest with one item centred; it has two ends (no wrap-around).
//
// Items come from a data source (CoverFlowViewDataSource): a count and a view per item. Only
// the items near the centre have views (at most numberOfVisibleItems); a view that leaves the
// strip is kept and offered back for another item, so the data source refills it instead of
// making a new one. Each item view sits in a container that carries the turn, so the item view
// keeps its own frame; item views are told apart by itemViewAtPoint / indexOfItemView.
//
// Touches: controls inside an item (a button) get their own taps and gestures wherever the item
// stands. A tap on an item's own area that no control takes centres that item (animated) and
// reports didSelectItemAtIndex. A horizontal drag scrolls; on release the strip snaps to the
// item nearest to where it would come to rest.
//
// Geometry: slot width w (the delegate's itemWidth), spacing s and tilt t (its options). An
// item at distance o from the centre (o = index − scroll position, in items; u = o clamped to
// [−1, 1]) is centred at x = W / 2 + w × (s × o + (1 − s) × u / 2), y = H / 2, and turned by the
// transform [1 − 0.8 × t × |u|, −0.3 × t × u; 0, 1] (x squeezed, the far edge sheared upwards).
//
//   auto strip = CoverFlowView::create(gfx::Rect(0, 13, 320, 200));
//   strip->setDataSource(self);   // weak
//   strip->setDelegate(self);     // weak
//   strip->reloadData();
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/View.h"
#include "UI/Common/Views/CoverFlowViewDataSource.h"
#include "UI/Common/Views/CoverFlowViewDelegate.h"

namespace ui {
class GestureRecognizerDelegate;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui

class CoverFlowView : public ui::View {
  BASE_DECLARE_CLASS(CoverFlowView)

 public:
  static constexpr double kDefaultTilt = 0.75;
  static constexpr double kDefaultSpacing = 0.3;
  static constexpr int kDefaultVisibleItems = 5;
  // Snapping and animated moves take this long at most.
  static constexpr double kScrollDuration = 0.3;

  CoverFlowView();
  explicit CoverFlowView(const gfx::Rect& frame);
  ~CoverFlowView() override;

  static std::shared_ptr<CoverFlowView> create(const gfx::Rect& frame = gfx::Rect());

  std::shared_ptr<CoverFlowViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<CoverFlowViewDataSource> dataSource);
  std::shared_ptr<CoverFlowViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CoverFlowViewDelegate> delegate);

  // Asks the data source and the delegate again (count, settings, every visible view). The
  // current index is kept, clamped to the new count (0 when there are no items, −1 reported).
  void reloadData();
  // Refills the view of one item that has one (nothing for an item off the strip).
  void reloadItemAtIndex(int index);

  int numberOfItems() const { return numberOfItems_; }
  // −1 while the strip has no items.
  int currentItemIndex() const;
  // Centres item `index` (clamped to the items); animated moves take kScrollDuration.
  void setCurrentItemIndex(int index);
  void scrollToItemAtIndex(int index, bool animated);
  // The scroll position in items (2.5 is half-way between items 2 and 3).
  double scrollOffset() const;

  // ---- Item views ------------------------------------------------------------------------
  // The view of item `index`, or null when the item has none now.
  ui::View* itemViewAtIndex(int index) const;
  ui::View* currentItemView() const { return itemViewAtIndex(currentItemIndex()); }
  // The item views that exist, in index order, and their indexes.
  std::vector<ui::View*> visibleItemViews() const;
  std::vector<int> indexesForVisibleItems() const;
  // The item view drawn at `point` (in this view's coordinates; the frontmost when turned items
  // overlap), or null.
  ui::View* itemViewAtPoint(const gfx::Point& point) const;
  // The index of an item view, or −1 when `view` is none of them. The OrSubview form also takes
  // any view inside an item view (or its container).
  int indexOfItemView(const ui::View* view) const;
  int indexOfItemViewOrSubview(const ui::View* view) const;

  // ---- Settings in force (from the delegate at the last reload) ---------------------------
  double itemWidth() const { return itemWidth_; }
  double tilt() const { return tilt_; }
  double spacing() const { return spacing_; }
  int numberOfVisibleItems() const { return visibleItems_; }

  // True from a finger's drag or an animated move until the strip is at rest.
  bool isScrolling() const;
  // The scrolling surface the item containers live on (for touch tests and reading motion).
  ui::ScrollView& scrollView() const { return *scrollView_; }

  void layoutSubviews() override;
  void didInit() override;

 private:
  class Scroller;
  friend class Scroller;

  struct Slot {
    int index = -1;
    std::shared_ptr<ui::View> container;
    std::shared_ptr<ui::View> view;
  };

  void readSettings();
  void updateContentSize();
  // Realises the items near the centre, recycles the rest, then places every container.
  void layoutItems();
  void placeSlot(const Slot& slot, double position) const;
  Slot* slotForIndex(int index);
  const Slot* slotForIndex(int index) const;
  void fillSlot(Slot& slot, int index, std::shared_ptr<ui::View> reusing);
  void recycleSlot(Slot& slot);
  int clampIndex(int index) const;
  double offsetForIndex(int index) const;
  void didScroll();
  void snapTarget(gfx::Point* target) const;
  void handleTap();
  void notifyCurrentIndex();

  std::weak_ptr<CoverFlowViewDataSource> dataSource_;
  std::weak_ptr<CoverFlowViewDelegate> delegate_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<Scroller> scroller_;
  std::shared_ptr<ui::TapGestureRecognizer> tap_;
  std::shared_ptr<ui::GestureRecognizerDelegate> tapFilter_;
  std::vector<Slot> slots_;
  std::vector<std::shared_ptr<ui::View>> reusable_;
  int numberOfItems_ = 0;
  int reportedIndex_ = -1;
  double itemWidth_ = 0;
  double tilt_ = kDefaultTilt;
  double spacing_ = kDefaultSpacing;
  int visibleItems_ = kDefaultVisibleItems;
  bool laying_ = false;
  bool animating_ = false;  // an animated move to an item runs
};
