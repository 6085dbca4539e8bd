// The flat-bar container: a full-width 44-point bar ("nav_bgView") at the top of the main
// scroll container, child screens placed straight under it over the panel.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class ClearContainerController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ClearContainerController)

 public:
  static constexpr double kFlatBarHeight = 44;

  ClearContainerController();
  ~ClearContainerController() override;

  void setUpTabrinContainer() override;
  void setUpTabrinNavigationBarWithTopMargin(double topMargin) override;
  ui::View* switchParentView() override;
  // The main scroll container's bounds below the bar.
  gfx::Rect switchViewArea() override;
};
