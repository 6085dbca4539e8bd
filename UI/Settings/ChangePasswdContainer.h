// The screen "修改密码": a container around the password form (ChangePasswordViewController).
// Only a signed-in user may open it from a web page.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class ChangePasswdContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(ChangePasswdContainer)

 public:
  ChangePasswdContainer();
  ~ChangePasswdContainer() override;

  void setUpTabrinContainer() override;
  unsigned needCondition() const override { return 1; }
};
