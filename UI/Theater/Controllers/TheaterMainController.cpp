/*
 * Sets up the theater home's bar: each child screen is made once and wrapped in a tab item, and
 * the finished list is handed to the navigation item. The class keeps only weak pointers to the
 * screens, so its accessors give null once nothing else owns them.
 */
#include "UI/Theater/Controllers/TheaterMainController.h"

#include <vector>

#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Theater/Controllers/ChanelViewController.h"
#include "UI/Theater/Controllers/HotChanelController.h"
#include "UI/Theater/Controllers/MyTheaterController.h"

BASE_REGISTER_CLASS(TheaterMainController, TabrinContainerController)

namespace {

std::shared_ptr<TabrinBarItem> theaterTextTab(const char* title, std::shared_ptr<ui::ViewController> child) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(child));
  item->setItemTitle(title);
  item->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  return item;
}

}  // namespace

TheaterMainController::TheaterMainController() = default;
TheaterMainController::~TheaterMainController() = default;

void TheaterMainController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto hot = base::make<HotChanelController>();
  auto channels = base::make<ChanelViewController>();
  // The locals keep the new screens alive until the tab items have them; the weak members alone
  // would let them expire at once.
  hot_ = hot;
  channels_ = channels;
  std::vector<std::shared_ptr<TabrinBarItem>> tabs = {theaterTextTab(kHotTab, hot), theaterTextTab(kChannelsTab, channels)};
  // A guest gets two tabs and mine_ stays empty; everyone else gets three, with this one last.
  if (!CampusSingleton::sharedInstance()->isGuestUser()) {
    auto mine = base::make<MyTheaterController>();
    mine_ = mine;
    tabs.push_back(theaterTextTab(kMineTab, mine));
  }
  item->setRightBarItems(tabs);
}
