// One piece of a collected picture with its place in the picture and its top-left corner there.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

class DMPieceGraph : public base::Object {
  BASE_DECLARE_CLASS(DMPieceGraph)

 public:
  std::string pieceId;
  std::string imgUrl;
  std::string position;  // integer text, from 1 in row-major order
  std::string count;     // integer text: how many of this piece the user holds
  gfx::Point originPoint;
};
