// A screen shown inside a container's content area. It builds its content for the largest
// size it will get, once, before it is first shown; it keeps the background it sets itself.
#pragma once

#include "Platform/Graphics/Geometry.h"

class TabrinChildViewProtocol {
 public:
  virtual ~TabrinChildViewProtocol() = default;
  virtual void viewDidLoadWithMaxSize(const gfx::Size& size) = 0;
};
