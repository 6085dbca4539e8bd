#include "Platform/Kit/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kFitSlack = 1e-9;

}  // namespace

CollectionViewFlowLayout::Result CollectionViewFlowLayout::layout(const std::vector<std::size_t>& itemCounts,
                                                                  gfx::Size viewSize) const {
  Result result;
  const bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
  // Along a line ("across") and from line to line ("down"), in the layout's own terms.
  const double itemAcross = vertical ? itemSize.width : itemSize.height;
  const double itemDown = vertical ? itemSize.height : itemSize.width;
  double cursor = 0;  // where the next section starts, in the scrolling direction
  double extentAcross = 0;
  for (std::size_t count : itemCounts) {
    const double insetBefore = vertical ? sectionInset.top : sectionInset.left;
    const double insetAfter = vertical ? sectionInset.bottom : sectionInset.right;
    const double acrossStart = vertical ? sectionInset.left : sectionInset.top;
    const double available = (vertical ? viewSize.width - sectionInset.left - sectionInset.right
                                       : viewSize.height - sectionInset.top - sectionInset.bottom);
    std::size_t perLine = 1;
    if (itemAcross + minimumInteritemSpacing > 0 && available > itemAcross) {
      // Items sized as a fraction of the width ((width - gaps) / columns) fit exactly; the
      // slack keeps a rounding error of that division from dropping the last column.
      perLine = static_cast<std::size_t>(std::floor(
          (available + minimumInteritemSpacing) / (itemAcross + minimumInteritemSpacing) + kFitSlack));
      perLine = std::max<std::size_t>(perLine, 1);
    }
    std::vector<gfx::Rect> frames;
    frames.reserve(count);
    cursor += insetBefore;
    std::size_t lines = count == 0 ? 0 : (count + perLine - 1) / perLine;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t line = i / perLine, slot = i % perLine;
      double down = cursor + static_cast<double>(line) * (itemDown + minimumLineSpacing);
      double across = acrossStart + static_cast<double>(slot) * (itemAcross + minimumInteritemSpacing);
      frames.push_back(vertical ? gfx::Rect(across, down, itemSize.width, itemSize.height)
                                : gfx::Rect(down, across, itemSize.width, itemSize.height));
      extentAcross = std::max(extentAcross, across + itemAcross);
    }
    if (lines > 0) cursor += static_cast<double>(lines) * itemDown + static_cast<double>(lines - 1) * minimumLineSpacing;
    cursor += insetAfter;
    result.frames.push_back(std::move(frames));
  }
  result.contentSize = vertical ? gfx::Size(std::max(viewSize.width, extentAcross), cursor)
                                : gfx::Size(cursor, std::max(viewSize.height, extentAcross));
  return result;
}

}  // namespace ui
