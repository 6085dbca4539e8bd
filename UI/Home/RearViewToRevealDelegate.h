// What the rear (the side menu) asks of the reveal container: close the menu after a choice.
#pragma once

class RearViewToRevealDelegate {
 public:
  virtual ~RearViewToRevealDelegate() = default;
  virtual void recoverFrontView() = 0;
};
