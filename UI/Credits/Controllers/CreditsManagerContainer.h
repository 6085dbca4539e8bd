// The screen "等级积分": the frame of the credits home (CreditsManagerController) with the back
// item and a help item that opens the credits rules. A guest who opens it by name is asked to
// log in instead (needCondition).
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class CreditsManagerContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(CreditsManagerContainer)

 public:
  static constexpr const char* kTitle = "等级积分";

  CreditsManagerContainer();
  ~CreditsManagerContainer() override;

  void setUpTabrinContainer() override;
  // The help item: the credits rules page.
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;
  unsigned needCondition() const override { return 1; }
};
