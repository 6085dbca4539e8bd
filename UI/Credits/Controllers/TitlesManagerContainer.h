// The screen "称号管理": a container around the title manager (TitlesManagerController), with
// the standard back item, its content panel open at the top. Guests are refused it.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class TitlesManagerContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(TitlesManagerContainer)

 public:
  static constexpr const char* kTitle = "称号管理";

  TitlesManagerContainer();
  ~TitlesManagerContainer() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }
};
