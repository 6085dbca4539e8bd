/*
 * Lays a flat bar across the main scroll container and gives child screens the room that is left
 * under it.
 */
#include "UI/Common/Controllers/ClearContainerController.h"

#include "Platform/Graphics/Image.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"

BASE_REGISTER_CLASS(ClearContainerController, TabrinContainerController)

ClearContainerController::ClearContainerController() = default;
ClearContainerController::~ClearContainerController() = default;

void ClearContainerController::setUpTabrinContainer() { setUpContainerWithBarTopMargin(0); }

void ClearContainerController::setUpTabrinNavigationBarWithTopMargin(double topMargin) {
  // A second call keeps the existing bar, so bars never stack up.
  if (tabrinNavigationBar()) return;
  auto bar = TabrinNavigationBar::createWithImage(gfx::Image::named("nav_bgView"),
                                                  gfx::EdgeInsets(5, 14, 5, 14));
  mainScrollView()->addSubView(bar, gfx::EdgeInsets(topMargin, 0, 0, 0), kFlatBarHeight);
  setTabrinNavigationBar(std::move(bar));
}

ui::View* ClearContainerController::switchParentView() { return mainScrollView(); }

gfx::Rect ClearContainerController::switchViewArea() {
  const gfx::Rect b = mainScrollView()->bounds();
  const gfx::Rect bar = tabrinNavigationBar() ? tabrinNavigationBar()->frame() : gfx::Rect();
  // With the bar at y 20 and 44 high, barBottom is 64: in bounds 460 high, the area starts 64 down
  // and is 396 high. Without a bar it is 0 and the area is the full bounds.
  const double barBottom = bar.minY() + bar.height();
  return gfx::Rect(b.minX(), b.minY() + barBottom, b.width(), b.height() - barBottom);
}
