// Told the place the user chose in SelectLocationViewController.
#pragma once

#include <string>

#include "Platform/Graphics/Geometry.h"

class SelectLocationViewDelegate {
 public:
  virtual ~SelectLocationViewDelegate() = default;
  // Called once per choice, before the picker closes itself. point.x is the place's longitude
  // and point.y its latitude, each narrowed to float precision; tag is the place's name.
  virtual void didSelectLocation(const gfx::Point& point, const std::string& tag) = 0;
};
