// The screen "软件设置": a container around the settings table (SettingViewController). It
// opens without a sign-in check; the rows that need an account check for themselves.
#pragma once

#include "UI/Common/Controllers/TabrinContainerController.h"

class SettingContainer : public TabrinContainerController {
  BASE_DECLARE_CLASS(SettingContainer)

 public:
  SettingContainer();
  ~SettingContainer() override;

  void setUpTabrinContainer() override;
};
