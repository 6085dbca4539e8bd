// The common base of the groups home's pages: a page is built once, for the size of the
// container's switch area, just before it is first shown.
#pragma once

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class TeamChildController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(TeamChildController)

 public:
  TeamChildController();
  ~TeamChildController() override;

  // The page's view takes (0, 0, size) and clips its subviews; subclasses call this first and
  // then build their content.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
};
