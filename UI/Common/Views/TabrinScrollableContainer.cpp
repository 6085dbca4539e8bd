/*
 * Stacks views downwards, using the content height as the position for the next one. Every append
 * goes through addSubView, which reads the frame's width at that moment, so the container needs
 * its frame before views are added.
 */
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(TabrinScrollableContainer, ui::ScrollView)

TabrinScrollableContainer::TabrinScrollableContainer() { setUp(); }
TabrinScrollableContainer::TabrinScrollableContainer(const gfx::Rect& frame)
    : ui::ScrollView(frame) {
  setUp();
}
TabrinScrollableContainer::~TabrinScrollableContainer() = default;

std::shared_ptr<TabrinScrollableContainer> TabrinScrollableContainer::create(const gfx::Rect& frame) {
  return base::make<TabrinScrollableContainer>(frame);
}

void TabrinScrollableContainer::setUp() { setScrollEnabled(false); }

void TabrinScrollableContainer::addSubView(const std::shared_ptr<ui::View>& view,
                                           const gfx::EdgeInsets& insets, double height) {
  const double width = frame().width();
  const double contentHeight = contentSize().height;
  // In a container 320 wide with content height 100, insets (0, 5, 5, 5) and height 50 give a
  // frame at (5, 100), 310 by 50, and a new content height of 155.
  view->setFrame(gfx::Rect(insets.left, contentHeight + insets.top,
                           width - insets.left - insets.right, height));
  addSubview(view);
  setContentSize(gfx::Size(width, contentHeight + insets.top + height + insets.bottom));
}

void TabrinScrollableContainer::addContentView(const std::shared_ptr<ui::View>& view,
                                               double height) {
  addSubView(view, gfx::EdgeInsets(0, 5, 5, 5), height);
}

void TabrinScrollableContainer::addContentView(const std::shared_ptr<ui::View>& view,
                                               double topMargin, double height) {
  addSubView(view, gfx::EdgeInsets(topMargin, 5, 5, 5), height);
}

void TabrinScrollableContainer::setUpContentView(const std::shared_ptr<ui::View>& view) {
  // The 5 is the bottom inset addContentView adds: a 480-high frame with 155 used gives a 320-high
  // view, and the content ends at exactly 480. Call it last, while room remains.
  addContentView(view, frame().height() - contentSize().height - 5);
}

void TabrinScrollableContainer::setUpContentView(const std::shared_ptr<ui::View>& view,
                                                 const gfx::EdgeInsets& insets) {
  // Both vertical insets come off the height, so content again ends at the frame's height.
  addSubView(view, insets, frame().height() - contentSize().height - insets.top - insets.bottom);
}
