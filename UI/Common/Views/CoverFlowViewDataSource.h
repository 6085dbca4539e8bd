// What a CoverFlowView shows: how many items, and the view of each.
#pragma once

#include <memory>

namespace ui {
class View;
}

class CoverFlowView;

class CoverFlowViewDataSource {
 public:
  virtual ~CoverFlowViewDataSource() = default;

  virtual int numberOfItems(CoverFlowView& coverFlowView) = 0;
  // The view of item `index`. `reusingView` is a view of an item that left the strip (null when
  // there is none): fill it in and return it, or return a new view. The strip sizes nothing: the
  // view keeps its own bounds and is centred in its slot. A null answer shows an empty slot.
  virtual std::shared_ptr<ui::View> viewForItemAtIndex(CoverFlowView& coverFlowView, int index,
                                                       std::shared_ptr<ui::View> reusingView) = 0;
  // At most this many item views exist at once (the centred one and its nearest neighbours).
  virtual int numberOfVisibleItems(CoverFlowView& coverFlowView) {
    (void)coverFlowView;
    return 5;
  }
};
