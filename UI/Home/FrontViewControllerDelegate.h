// What the front (the home screen) asks of the reveal container: open the side menu by code
// (revealMainPage) and close it again (concealMainPage).
#pragma once

class FrontViewControllerDelegate {
 public:
  virtual ~FrontViewControllerDelegate() = default;
  virtual void concealMainPage() = 0;
  virtual void revealMainPage() = 0;
};
