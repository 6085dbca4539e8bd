// The app's reveal container: the generic one, plus the post-login requests when its view
// loads, and the front's say on orientation and status bar.
#pragma once

#include <memory>

#include "UI/Home/ZUUIRevealController.h"

class HomePageViewController;

class RevealController : public ZUUIRevealController {
  BASE_DECLARE_CLASS(RevealController)

 public:
  using ZUUIRevealController::ZUUIRevealController;

  void viewDidLoad() override;
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  int preferredInterfaceOrientationForPresentation() const override {
    return ui::kInterfaceOrientationPortrait;
  }

  // The main page as the app shell builds it: the home inside a new navigation controller as
  // the front, the rear behind it, and the delegates wired (the container's delegate is the
  // home; the home's m_delegate the container; a rear that is a RevealRearSide is attached to
  // both). Nothing when the home is missing.
  static std::shared_ptr<RevealController> makeMainPage(
      const std::shared_ptr<HomePageViewController>& home,
      const std::shared_ptr<ui::ViewController>& rear);
};
