// ui::CollectionViewFlowLayout: the line-by-line placement of a collection view's items.
//
// Vertical (a grid): items fill a row from the left, as many as fit the width between the
// section insets with at least the interitem spacing between them, then the next row follows
// `minimumLineSpacing` lower. Horizontal (a strip): items fill a column from the top, as many as
// fit the height, then the next column follows `minimumLineSpacing` to the right. At least one
// item goes on each line. Sections follow one another in the scrolling direction, each inside
// its insets. Frames depend only on the counts and the view's size.
#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Graphics/Geometry.h"

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
 public:
  CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
  gfx::Size itemSize{50, 50};
  double minimumLineSpacing = 10;
  double minimumInteritemSpacing = 10;
  gfx::EdgeInsets sectionInset;

  struct Result {
    std::vector<std::vector<gfx::Rect>> frames;  // per section, per item
    gfx::Size contentSize;
  };
  // The frames of the items for these counts in a view of `viewSize`.
  Result layout(const std::vector<std::size_t>& itemCounts, gfx::Size viewSize) const;
};

}  // namespace ui
