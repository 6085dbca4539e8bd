/*
 * Helpers that work on views handed in by the caller and keep no state of their own: a shake
 * animation, searches and removals in the view tree, rows of subviews, table backgrounds and label
 * alignment. The three addSubviewsLinedLayout() overloads differ in which of gap and item size is
 * given; each works out the rest and leaves the placing to lineUp().
 */
#include "Toolkit/ViewAdditions.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Base/Crypto.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/View.h"

void ViewAdditions::shakeStatus(ui::View& view, bool on) {
  if (!on) {
    view.layer().removeAnimationForKey(kShakeAnimationKey);
    return;
  }
  // The random parts vary the angle and the pace, so views shaken together do not swing in step.
  const double angle = 0.06 + 0.02 * base::Crypto::randomUnit();
  const double halfPeriod = 0.08 + 0.05 * base::Crypto::randomUnit();
  // The model value is the resting angle, not the one on screen, so starting again during a shake
  // keeps the same centre. From rest at 0 with an angle of 0.07 the view swings between -0.07 and
  // 0.07.
  const double current = view.layer().modelValue("transform.rotation.z");
  auto swing = base::make<ui::BasicAnimation>("transform.rotation.z");
  swing->setFromValue(current - angle);
  swing->setToValue(current + angle);
  // The duration covers one direction only; with the reversal a full swing takes twice as long.
  swing->setDuration(halfPeriod);
  swing->setAutoreverses(true);
  swing->setRepeatCount(FLT_MAX);
  swing->setRemovedOnCompletion(false);
  view.layer().addAnimation(swing, kShakeAnimationKey);
}

void ViewAdditions::recursiveEnumerateSubviewsUsingBlock(
    ui::View& view, const std::function<void(ui::View&, bool& stop)>& block) {
  // A copy: the callback may change the tree.
  const auto subviews = view.subviews();
  for (const auto& subview : subviews) {
    bool stop = false;
    // The block sees a subview before that subview's own descendants.
    block(*subview, stop);
    if (stop) return;
    recursiveEnumerateSubviewsUsingBlock(*subview, block);
  }
}

bool ViewAdditions::containsView(const ui::View& view, const ui::View* other) {
  return other && other->isDescendantOfView(&view);
}

namespace {

// Places items from left to right, starting at `frame`. The provider gets the index and the
// proposed frame; by setting `placed` it says that it has set the view's frame itself. A null view
// adds nothing but still uses up one item width.
void lineUp(ui::View& view, gfx::Rect frame, double itemWidth, double gap, int count,
            const ViewAdditions::SubViewProvider& provider) {
  for (int i = 0; i < count; ++i) {
    bool placed = false;
    auto sub = provider ? provider(i, frame, placed) : nullptr;
    if (sub) {
      if (!placed) sub->setFrame(frame);
      view.addSubview(sub);
    }
    // A view placed by the provider moves the row on by its real width. With items of 50 and a gap
    // of 10 the second starts 60 further on, but after a first one placed 80 wide it starts 90
    // further on.
    const double step = (sub && placed) ? sub->frame().width() : itemWidth;
    frame.origin.x += step + gap;
  }
}

}  // namespace

void ViewAdditions::addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                           const gfx::EdgeInsets& insets, double gap, int count,
                                           const SubViewProvider& provider) {
  if (count <= 0) return;
  // The gap is given and the width follows: 320 wide with side insets of 10, a gap of 12 and 4
  // items gives (300 - 36) / 4 = 66. The count check above keeps the divisor from being zero.
  const double w = (rect.width() - insets.left - insets.right - gap * (count - 1)) / count;
  const double h = rect.height() - insets.top - insets.bottom;
  lineUp(view, gfx::Rect(rect.minX() + insets.left, rect.minY() + insets.top, w, h), w, gap, count,
         provider);
}

void ViewAdditions::addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                           const gfx::EdgeInsets& insets, double itemWidth,
                                           double itemHeight, int count,
                                           const SubViewProvider& provider) {
  if (count <= 0) return;
  // The item size is given and the gap follows, so that the last item ends at the right inset: 320
  // wide with side insets of 10 and 4 items of 60 gives (300 - 60) / 3 - 60 = 20. Items too wide
  // to fit give a negative gap and overlap. A single item has no gap and stands at the left inset.
  const double gap =
      count > 1 ? (rect.width() - insets.left - insets.right - itemWidth) / (count - 1) - itemWidth
                : 0;
  lineUp(view,
         gfx::Rect(rect.minX() + insets.left, rect.minY() + insets.top, itemWidth, itemHeight),
         itemWidth, gap, count, provider);
}

void ViewAdditions::addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                           const gfx::EdgeInsets& insets, double gap,
                                           double itemWidth, double itemHeight, int count,
                                           const SubViewProvider& provider) {
  if (count <= 0) return;
  // Size and gap are both given, so the row is centred between the insets: 320 wide with side
  // insets of 10, 3 items of 60 and a gap of 15 leaves 300 - 180 - 30 = 90, and the row starts at
  // 10 + 45 = 55. A row too wide starts left of the inset.
  const double x = rect.minX() + insets.left +
                   (rect.width() - insets.left - insets.right - itemWidth * count -
                    gap * (count - 1)) / 2;
  lineUp(view, gfx::Rect(x, rect.minY() + insets.top, itemWidth, itemHeight), itemWidth, gap,
         count, provider);
}

void ViewAdditions::removeSubviews(ui::View& view) {
  // Copied, because each removal changes the view's own list.
  const auto subviews = view.subviews();
  for (const auto& sub : subviews) sub->removeFromSuperview();
}

// Searches depth first: a subview's whole subtree comes before its next sibling. `view` itself is
// not tested. The pointer returned is not an owning one.
ui::View* ViewAdditions::subviewOfClass(const ui::View& view, const base::Class* cls) {
  if (!cls) return nullptr;
  for (const auto& sub : view.subviews()) {
    if (sub->isKindOfClass(cls)) return sub.get();
    if (auto* found = subviewOfClass(*sub, cls)) return found;
  }
  return nullptr;
}

// Removes only the first match in that search order; false means there was none.
bool ViewAdditions::removeSubviewOfClass(ui::View& view, const base::Class* cls) {
  ui::View* found = subviewOfClass(view, cls);
  if (!found) return false;
  found->removeFromSuperview();
  return true;
}

void ViewAdditions::setBgViewColor(ui::TableView& table, const gfx::Color& color) {
  // A background view already in place is kept and only recoloured.
  if (!table.backgroundView()) table.setBackgroundView(ui::View::create());
  table.backgroundView()->setBackgroundColor(color);
}

gfx::Color ViewAdditions::bgViewColor(const ui::TableView& table) {
  return table.backgroundView() ? table.backgroundView()->backgroundColor() : gfx::Color::clear();
}

void ViewAdditions::setupEmptyTableFooter(ui::TableView& table) {
  table.setTableFooterView(ui::View::create(gfx::Rect()));
}

// Shrinks the label to the height of its text at the present width; the top edge stays, so the
// bottom edge moves up.
void ViewAdditions::alignTop(ui::Label& label) {
  const gfx::Rect frame = label.frame();
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(
      label.text(), label.font(), gfx::Size(frame.width(), 0), label.lineBreakMode());
  label.setFrame(gfx::Rect(frame.minX(), frame.minY(), frame.width(), size.height));
}

void ViewAdditions::alignBottom(ui::Label& label) {
  auto& measurer = gfx::TextMeasurer::current();
  const double lineHeight = measurer.sizeOfText(label.text(), label.font()).height;
  // Guards the division below; a text without height is left as it is.
  if (lineHeight <= 0) return;
  const double boxHeight = lineHeight * label.numberOfLines();
  const gfx::Size size = measurer.sizeOfText(label.text(), label.font(),
                                             gfx::Size(label.frame().width(), boxHeight),
                                             label.lineBreakMode());
  // With a line height of 20 and 4 lines the box is 80; a text 40 high leaves 2 free lines. A zero
  // or negative result adds nothing.
  const int freeLines = static_cast<int>((boxHeight - size.height) / lineHeight);
  std::string text = label.text();
  // The padding becomes part of the label's text, so label.text() returns it from then on.
  for (int i = 0; i < freeLines; ++i) text = " \n" + text;
  label.setText(std::move(text));
}

std::shared_ptr<ui::ImageView> ViewAdditions::pictureView(const gfx::Rect& frame, const char* imageName) {
  auto view = ui::ImageView::create(frame);
  view->setImage(gfx::Image::named(imageName));
  // With a clear background, transparent parts of the picture show what lies behind the view.
  view->setBackgroundColor(gfx::Color::clear());
  view->setUserInteractionEnabled(true);
  return view;
}
