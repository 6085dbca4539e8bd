/*
 * Lays a guidance page out for a given frame. The design size is first scaled to the frame's
 * width, then the corners of each area are multiplied by the resulting content size. The order
 * matters: without a valid content frame the list of areas is not read.
 */
#include "TabrinData/DataModel/DMGuidence.h"

#include <cmath>

#include "TabrinData/DataModel/BtnItem.h"

BASE_REGISTER_CLASS(DMGuidence, base::Object)

void DMGuidence::parseElementFromServer(const base::Value& description, const gfx::Rect& theMaxFrame) {
  const base::Value page = description["page"];
  bgImg = page["bg_img"].stringValue();
  const double designWidth = page["width"].doubleValue();
  const double designHeight = page["height"].doubleValue();
  // A server value divides here: a page without a usable (finite, positive) size has no content
  // and no areas.
  if (!(designWidth > 0) || !(designHeight > 0)) {
    contentFrame = gfx::Rect();
    return;
  }
  const double width = theMaxFrame.width();
  // A 750 x 1334 design in a 375 x 667 frame gives a height of 667 and a top of 667 - 333.5 =
  // 333.5, so the lower half lies below the frame.
  const double content = width / designWidth * designHeight;
  // A tiny positive design width passes the check above but can overflow the division to infinity.
  if (!std::isfinite(content)) {
    contentFrame = gfx::Rect();
    return;
  }
  contentFrame = gfx::Rect(0, theMaxFrame.height() - content / 2, width, content);
  const base::Value list = page["list"];
  if (!list.isArray()) return;
  for (std::size_t i = 0; i < list.count(); ++i) {
    const base::Value area = list[i];
    if (!area.isDictionary()) continue;
    auto item = base::make<BtnItem>();
    item->href = area["href"].stringValue();
    item->img = area["img"].stringValue();
    item->title = area["title"].stringValue();
    // Corners are cut to whole units before the size is taken: at width 375, fractions 0.1 and 0.9
    // give 37 and 337, so the area is 300 wide.
    const double x1 = std::trunc(area.valueForKeyPath("pointA.x").doubleValue() * contentFrame.width());
    const double y1 = std::trunc(area.valueForKeyPath("pointA.y").doubleValue() * contentFrame.height());
    const double x2 = std::trunc(area.valueForKeyPath("pointB.x").doubleValue() * contentFrame.width());
    const double y2 = std::trunc(area.valueForKeyPath("pointB.y").doubleValue() * contentFrame.height());
    // The frame starts at the first corner, whichever corner it is.
    item->frame = gfx::Rect(x1, y1, std::fabs(x1 - x2), std::fabs(y1 - y2));
    btnItemArr.push_back(std::move(item));
  }
}
