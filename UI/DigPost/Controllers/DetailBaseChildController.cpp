/*
 * Gives a child page its container's size, empty defaults for header and report, and the dismissal
 * of its dialog on destruction.
 */
#include "UI/DigPost/Controllers/DetailBaseChildController.h"

#include "Platform/Kit/View.h"
#include "UI/Common/Views/NaviBarAlertView.h"

BASE_REGISTER_CLASS(DetailBaseChildController, BaseTabrinController)

DetailBaseChildController::DetailBaseChildController() = default;

DetailBaseChildController::~DetailBaseChildController() {
  // The pointer is moved out first, so curalertView_ is already empty while dismissView() runs.
  if (auto dialog = std::move(curalertView_)) dialog->dismissView();
}

void DetailBaseChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
}

std::shared_ptr<ui::View> DetailBaseChildController::createHeader() { return nullptr; }

void DetailBaseChildController::report() {}
