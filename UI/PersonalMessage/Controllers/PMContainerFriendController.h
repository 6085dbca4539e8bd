// The messages hub opened on its friends tab (the home's component 3).
#pragma once

#include "UI/PersonalMessage/Controllers/PMContainerController.h"

class PMContainerFriendController : public PMContainerController {
  BASE_DECLARE_CLASS(PMContainerFriendController)

 public:
  PMContainerFriendController();
  ~PMContainerFriendController() override;
};
