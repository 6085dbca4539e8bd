#include "UI/Group/Controllers/TeamChildController.h"

#include "Platform/Kit/View.h"

BASE_REGISTER_CLASS(TeamChildController, BaseTabrinController)

TeamChildController::TeamChildController() = default;
TeamChildController::~TeamChildController() = default;

void TeamChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setClipsToBounds(true);
}
