// Told by a received-gift row when its give-back button ("回赠") is pressed.
#pragma once

#include <memory>

class DMGift;

class GiftManageDelegate {
 public:
  virtual ~GiftManageDelegate() = default;
  virtual void sendGiftBack(const std::shared_ptr<DMGift>& gift) = 0;
};
