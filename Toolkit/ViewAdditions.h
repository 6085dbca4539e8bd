// Additions every view has: the edit-mode jiggle, walks over the subviews, rows of equally
// spaced subviews, and the small table and label helpers screens share.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Graphics/Geometry.h"

namespace base {
class Class;
}
namespace gfx {
class Color;
}
namespace ui {
class ImageView;
class Label;
class TableView;
class View;
}

class ViewAdditions {
 public:
  ViewAdditions() = delete;

  // The key the jiggle runs under on the view's layer.
  static constexpr const char* kShakeAnimationKey = "shakeAnimation";

  // YES starts a jiggle (a random swing of 0.06-0.08 rad, a half-period of 0.08-0.13 s, back
  // and forth for ever, replacing a running one); NO removes it.
  static void shakeStatus(ui::View& view, bool on);
  // Each subview back to front, before its own subviews; a callback that sets `stop` ends the
  // walk of that level only.
  static void recursiveEnumerateSubviewsUsingBlock(ui::View& view,
                                                   const std::function<void(ui::View&, bool& stop)>& block);

  // True when `other` is `view` or lies anywhere below it; false for null.
  static bool containsView(const ui::View& view, const ui::View* other);

  // Rows of subviews. The provider gets the index, the frame proposed for it and a flag it may
  // set to say it placed the view itself; it returns the view to add, or null to leave a hole.
  // The next proposal moves by the item width (or the placed view's own width) plus the gap.
  using SubViewProvider =
      std::function<std::shared_ptr<ui::View>(int index, const gfx::Rect& frame, bool& placed)>;
  // `count` items of equal width separated by `gap`, filling the rect less the insets.
  static void addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                     const gfx::EdgeInsets& insets, double gap, int count,
                                     const SubViewProvider& provider);
  // Items of a fixed size spread so that the first touches the left inset and the last the
  // right one.
  static void addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                     const gfx::EdgeInsets& insets, double itemWidth,
                                     double itemHeight, int count, const SubViewProvider& provider);
  // Items of a fixed size with a fixed gap, the row centred.
  static void addSubviewsLinedLayout(ui::View& view, const gfx::Rect& rect,
                                     const gfx::EdgeInsets& insets, double gap, double itemWidth,
                                     double itemHeight, int count, const SubViewProvider& provider);

  static void removeSubviews(ui::View& view);
  // Depth first in subview order (a subview, then its own subviews, then the next sibling):
  // the first view of the class or a subclass.
  static ui::View* subviewOfClass(const ui::View& view, const base::Class* cls);
  // Removes that first match; false when there is none.
  static bool removeSubviewOfClass(ui::View& view, const base::Class* cls);

  // Tables: a plain background view (made when missing) of that colour; its colour, or clear
  // without one; an empty zero-size footer so no separators show below the last row.
  static void setBgViewColor(ui::TableView& table, const gfx::Color& color);
  static gfx::Color bgViewColor(const ui::TableView& table);
  static void setupEmptyTableFooter(ui::TableView& table);

  // Labels: the height shrinks or grows to the text measured at the label's width, so the
  // text sits at the top; or blank lines are put in front of the text so it sits at the bottom
  // of a box of numberOfLines lines.
  // A clear image view showing the named picture, taking touches (so the buttons and views
  // laid on it get theirs).
  static std::shared_ptr<ui::ImageView> pictureView(const gfx::Rect& frame, const char* imageName);

  static void alignTop(ui::Label& label);
  static void alignBottom(ui::Label& label);
};
