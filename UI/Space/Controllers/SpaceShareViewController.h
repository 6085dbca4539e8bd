// An empty framed screen kept for the space pages' class list: it adds nothing to the base.
#pragma once

#include "UI/Common/Controllers/BaseTabrinController.h"

class SpaceShareViewController : public BaseTabrinController {
  BASE_DECLARE_CLASS(SpaceShareViewController)

 public:
  SpaceShareViewController();
  ~SpaceShareViewController() override;
};
