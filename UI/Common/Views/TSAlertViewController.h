// TSAlertViewController: the root screen of a TSAlertView's overlay window; its clear view
// holds the alert.
#pragma once

#include <memory>

#include "Platform/Kit/ViewController.h"

class TSAlertViewController : public ui::ViewController {
  BASE_DECLARE_CLASS(TSAlertViewController)

 public:
  TSAlertViewController();
  ~TSAlertViewController() override;

  void loadView() override;
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override;
};
