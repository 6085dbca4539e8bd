// What the component manager tells its owner (the home screen): the order changed, and a
// counted launch is to be opened.
#pragma once

#include <cstdint>

class AppComponentManagerDelegate {
 public:
  virtual ~AppComponentManagerDelegate() = default;
  // `order` points at the manager's slots; `count` includes one trailing 0 entry.
  virtual void appComponentOrderChanged(const std::uint16_t* order, int count) = 0;
  virtual void launchAppComponent(std::uint16_t type) = 0;
};
