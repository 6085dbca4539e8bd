// A tap recogniser's delegate that leaves touches on controls (or inside them) to the
// controls, as a control's own tap wins over a tap recogniser of a view above it on the phone.
#pragma once

#include "Platform/Kit/GestureRecognizer.h"

class ControlsKeepTheirTaps : public ui::GestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
};
