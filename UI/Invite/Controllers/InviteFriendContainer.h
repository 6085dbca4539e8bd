// The screen "推荐加入": a container whose only content is the invitation screen
// (InviteFriendControllerNew), which starts reading the records as soon as it is made. Guests
// are refused it.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class InviteFriendControllerNew;

class InviteFriendContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(InviteFriendContainer)

 public:
  static constexpr const char* kTitle = "推荐加入";

  InviteFriendContainer();
  ~InviteFriendContainer() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }

  const std::shared_ptr<InviteFriendControllerNew>& controller() const { return controller_; }

 private:
  std::shared_ptr<InviteFriendControllerNew> controller_;
};
