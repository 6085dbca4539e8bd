#pragma once

// Hears the lucky number a thrower settled on in the number pop-up.
class XiuqiuNumberViewDelegate {
 public:
  virtual ~XiuqiuNumberViewDelegate() = default;
  virtual void getMyXiuQiuNumber(int number) = 0;
};
