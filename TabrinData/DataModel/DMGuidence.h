// A guidance page drawn from a server description: its background picture, the content frame
// (the page scaled to the full width and centred on the bottom edge of the given frame) and
// its tappable areas, whose corners the server gives as fractions of the content.
//
// Description (all under "page"): "bg_img", "width" and "height" (the design size), "list" of
// areas with "href", "img", "title" and two opposite corners "pointA.x", "pointA.y",
// "pointB.x", "pointB.y".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"

class BtnItem;

class DMGuidence : public base::Object {
  BASE_DECLARE_CLASS(DMGuidence)

 public:
  std::string bgImg;
  gfx::Rect contentFrame;
  std::vector<std::shared_ptr<BtnItem>> btnItemArr;

  // A design size of zero or less (or missing) gives an empty content frame and no areas.
  void parseElementFromServer(const base::Value& description, const gfx::Rect& theMaxFrame);
};
