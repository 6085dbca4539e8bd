/*
 * Turns a picture's row and column counts, held as text, into text origins that getPieceOrignPoint
 * parses back into points. Nothing refreshes the list by itself: caculteEveryPieceOriginPoint must
 * run again after row or col changes, or lookups answer from the old grid.
 */
#include "UI/PieceGraph/Models/DMCompleteGraph.h"

#include <cstdint>
#include <cstdio>

BASE_REGISTER_CLASS(DMCompleteGraph, base::Object)

namespace {

// More positions than any picture is cut into; a grid beyond it is not laid out at all rather
// than allocating without bound.
constexpr std::int64_t kMostPositions = 10000;

int integerOf(const std::string& text) { return base::Value(text).intValue(); }

std::string pointText(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "{%.17g, %.17g}", x, y);
  return text;
}

}  // namespace

void DMCompleteGraph::caculteEveryPieceOriginPoint() {
  const std::int64_t columns = integerOf(col);
  const std::int64_t rows = integerOf(row);
  pointArr.clear();
  // The counts are ints widened to 64 bits, so the product cannot overflow before it meets the
  // limit.
  if (columns <= 0 || rows <= 0 || columns * rows > kMostPositions) return;
  const std::int64_t n = columns * rows;
  pointArr.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    // With col "3", position 5 is index 4: x = 1 × 52 and y = 1 × 57, stored as "{52, 57}".
    const std::int64_t x = (i % columns) * static_cast<std::int64_t>(kPieceWidth + kPieceGap) + static_cast<std::int64_t>(kInset);
    const std::int64_t y = (i / columns) * static_cast<std::int64_t>(kPieceHeight + kPieceGap) + static_cast<std::int64_t>(kInset);
    pointArr.push_back(pointText(static_cast<double>(x), static_cast<double>(y)));
  }
}

gfx::Point DMCompleteGraph::getPieceOrignPoint(int position) const {
  if (position < 1 || static_cast<std::size_t>(position) > pointArr.size()) return gfx::Point();
  double x = 0;
  double y = 0;
  if (std::sscanf(pointArr[static_cast<std::size_t>(position) - 1].c_str(), "{%lf, %lf}", &x, &y) != 2) return gfx::Point();
  return gfx::Point(x, y);
}
