// One piece of a collected picture: its image, its grid position (from 1, row by row from the
// top left) and how many of it the user holds. `rect` is set by the picture's layout.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

class DMPiece : public base::Object {
  BASE_DECLARE_CLASS(DMPiece)

 public:
  std::string graph_id;
  std::string img_url;
  std::string piece_id;
  int position = 0;
  int count = 0;
  gfx::Rect rect;

  static std::shared_ptr<DMPiece> initWithDic(const base::Value& dic);
  void ConvertFromDic(const base::Value& dic);
};
