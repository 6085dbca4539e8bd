// What the quick-launch grid asks of the home: open a component, or let the user replace one.
#pragma once

#include <cstdint>

class QuickLaunchView;

class QuickLaunchViewDelegate {
 public:
  virtual ~QuickLaunchViewDelegate() = default;
  virtual void launchingComponent(QuickLaunchView& view, std::uint16_t type) = 0;
  virtual void modifyComponent(QuickLaunchView& view, std::uint16_t type) = 0;
};
