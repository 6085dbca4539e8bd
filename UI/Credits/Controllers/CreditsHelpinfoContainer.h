// The screen "积分说明": a container around the credits rules page (CreditsHelpInfoController),
// with the standard back item.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class CreditsHelpinfoContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(CreditsHelpinfoContainer)

 public:
  static constexpr const char* kTitle = "积分说明";

  CreditsHelpinfoContainer();
  ~CreditsHelpinfoContainer() override;

  void setUpTabrinContainer() override;
};
