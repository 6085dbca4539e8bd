// A collected picture with the origin of every piece position worked out for the fixed piece
// size (50 × 55 points, 2 points apart, no outer inset), row by row from the top left.
#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

class DMCompleteGraph : public base::Object {
  BASE_DECLARE_CLASS(DMCompleteGraph)

 public:
  static constexpr double kPieceWidth = 50;
  static constexpr double kPieceHeight = 55;
  static constexpr double kPieceGap = 2;
  static constexpr double kInset = 0;

  std::string completeGraphId;
  std::string imgUrl;
  std::string row;  // integer text
  std::string col;  // integer text
  std::string updateTime;
  std::string height;
  std::string width;
  base::Value pieceArr = base::Value::array();
  // Each position's origin as text ("{x, y}"), in position order.
  std::vector<std::string> pointArr;

  // Refills `pointArr` from `row` and `col`; a count of 0 (or text that is no number) leaves it empty.
  void caculteEveryPieceOriginPoint();
  // The origin of a position counted from 1; a position outside the list gives (0, 0).
  gfx::Point getPieceOrignPoint(int position) const;
};
