// One tappable area of a guidance page: its link, picture, frame in points and title.
#pragma once

#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Graphics/Geometry.h"

class BtnItem : public base::Object {
  BASE_DECLARE_CLASS(BtnItem)

 public:
  std::string href;
  std::string img;
  gfx::Rect frame;
  std::string title;
};
