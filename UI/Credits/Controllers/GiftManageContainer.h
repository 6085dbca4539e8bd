// The screen "收到的礼物": the gifts one user has received (GiftManageController as its one
// tab). Opened by name with {"student": the user, "shouldRequestGiftList": YES} (and, maybe,
// "gifts" to show at first). On another user's list the bar also offers a send-gift button,
// which opens the gift store for that user; a guest gets the login prompt instead.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class DMGift;
class UserInfo;

class GiftManageContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(GiftManageContainer)

 public:
  static constexpr const char* kTitle = "收到的礼物";

  GiftManageContainer();
  ~GiftManageContainer() override;

  void initWithJS(const base::Value& argument) override;
  void setUpTabrinContainer() override;
  // The bar's send-gift button.
  void sendGift();

  const std::shared_ptr<UserInfo>& student() const { return student_; }
  void setStudent(std::shared_ptr<UserInfo> student) { student_ = std::move(student); }
  const std::vector<std::shared_ptr<DMGift>>& gifts() const { return gifts_; }
  void setGifts(std::vector<std::shared_ptr<DMGift>> gifts) { gifts_ = std::move(gifts); }
  bool shouldRequestGiftList() const { return shouldRequestGiftList_; }
  void setShouldRequestGiftList(bool on) { shouldRequestGiftList_ = on; }
  // Whether the list is another user's (the bar then has the send-gift button).
  bool isOthersList() const;

 private:
  std::shared_ptr<UserInfo> student_;
  std::vector<std::shared_ptr<DMGift>> gifts_;
  bool shouldRequestGiftList_ = false;
};
