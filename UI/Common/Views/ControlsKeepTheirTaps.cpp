/*
 * Climbs from the touched view through its superviews and refuses the touch at the first control.
 */
#include "UI/Common/Views/ControlsKeepTheirTaps.h"

#include "Platform/Kit/Control.h"
#include "Platform/Kit/Touch.h"

bool ControlsKeepTheirTaps::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  for (ui::View* v = touch.view(); v; v = v->superview())
    if (dynamic_cast<ui::Control*>(v)) return false;
  return true;
}
