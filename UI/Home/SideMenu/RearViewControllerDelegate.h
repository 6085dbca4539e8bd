// What the side menu asks of the home: open a chosen component (the BOOL, YES before the call,
// says whether the menu closes afterwards), open the credits store, or put a component into
// the quick-launch grid while the grid asks for a replacement.
#pragma once

#include <cstdint>

class RearViewControllerDelegate {
 public:
  virtual ~RearViewControllerDelegate() = default;
  virtual void gotoCredtisView() = 0;
  virtual bool isMainView() const = 0;
  virtual void didSelectRearSubMenuWithComponentType(std::uint16_t type, bool* shouldHideRear) = 0;
  virtual void didSelectQuickLaunchAppComponent(std::uint16_t type) = 0;
};
