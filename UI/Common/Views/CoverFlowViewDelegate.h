// How a CoverFlowView lays its items out, and what it reports. Every call is optional.
#pragma once

class CoverFlowView;

// Named settings the strip asks its delegate for, each with the strip's default. The strip
// never wraps round: the first and the last item are its ends.
enum class CoverFlowOption {
  // How far the side items turn away, 0 (flat) to 1. Default 0.75.
  Tilt,
  // The distance between neighbouring side items, as a share of the item width. Default 0.3.
  Spacing,
};

class CoverFlowViewDelegate {
 public:
  virtual ~CoverFlowViewDelegate() = default;

  // The width of one slot in points; 0 or less takes the width of the first item view made.
  virtual double itemWidth(CoverFlowView& coverFlowView) {
    (void)coverFlowView;
    return 0;
  }
  // The setting `option`; `value` is the strip's default.
  virtual double valueForOption(CoverFlowView& coverFlowView, CoverFlowOption option, double value) {
    (void)coverFlowView;
    (void)option;
    return value;
  }
  // The centred item changed (by a swipe, a tap on a side item, code or a reload).
  virtual void currentItemIndexDidChange(CoverFlowView& coverFlowView) { (void)coverFlowView; }
  // A tap on an item's own area that no control inside the item took.
  virtual void didSelectItemAtIndex(CoverFlowView& coverFlowView, int index) {
    (void)coverFlowView;
    (void)index;
  }
  // The strip came to rest on an item after a swipe or an animated move.
  virtual void didEndScrolling(CoverFlowView& coverFlowView) { (void)coverFlowView; }
};
