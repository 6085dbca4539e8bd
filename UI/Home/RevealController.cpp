#include "UI/Home/RevealController.h"

#include "Platform/Graphics/Color.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Home/RevealRearSide.h"

BASE_REGISTER_CLASS(RevealController, ZUUIRevealController)

void RevealController::viewDidLoad() {
  ZUUIRevealController::viewDidLoad();
  // The home's view is clear: under it lies the page ground of the front side, on which the
  // home's light dashed column reads as a panel. A white navigation view between them would
  // leave the column's dashed edges on white, as loose guides.
  if (auto front = frontViewController(); front && front->isViewLoaded()) {
    front->view()->setBackgroundColor(gfx::Color::clear());
  }
  // One band under the status bar for every page of the main page, the home, the side menu
  // and the pages pushed from them alike, whatever each draws at its top: it stays put, as
  // the status bar does, while the front slides or a page is pushed.
  auto root = view();
  root->addSubview(makeStatusBarBand(root->bounds().width()));
  // The post-login requests go out when the main page's container loads.
  CampusSingleton::sharedInstance()->loginSuccessRequestData();
}

bool RevealController::shouldAutorotate() const {
  return frontViewController() ? frontViewController()->shouldAutorotate() : false;
}

unsigned RevealController::supportedInterfaceOrientations() const {
  return frontViewController() ? frontViewController()->supportedInterfaceOrientations()
                               : ui::kInterfaceOrientationMaskPortrait;
}

std::shared_ptr<RevealController> RevealController::makeMainPage(
    const std::shared_ptr<HomePageViewController>& home, const std::shared_ptr<ui::ViewController>& rear) {
  if (!home) return nullptr;
  auto front = TabrinNavigationController::create(home);
  // Every screen of the main page draws its own bar.
  front->setNavigationBarHidden(true);
  auto container = base::make<RevealController>(front, rear);
  container->setDelegate(std::static_pointer_cast<ZUUIRevealControllerDelegate>(home));
  container->setM_delegate(std::dynamic_pointer_cast<ZUUIRevealControllerDelegate>(rear));
  home->setM_delegate(std::static_pointer_cast<FrontViewControllerDelegate>(container));
  if (auto side = std::dynamic_pointer_cast<RevealRearSide>(rear)) {
    side->attachToMainPage(home, std::static_pointer_cast<RearViewToRevealDelegate>(container));
  }
  return container;
}
