/*
 * Sets up the bar of the weekly rank screen, with a back item on the left and one tab per board on
 * the right. Each board is created, noted in a weak pointer for its accessor and then handed to
 * its tab item.
 */
#include "UI/Rank/Controllers/RankContainerController.h"

#include "Platform/Graphics/Image.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Rank/Controllers/AllRankController.h"
#include "UI/Rank/Controllers/OwnSchoolRankController.h"

BASE_REGISTER_CLASS(RankContainerController, TabrinContainerController)

namespace {

std::shared_ptr<TabrinBarNavChildItem> weeklyBoardTab(std::shared_ptr<ui::ViewController> board, const char* image,
                                                      const char* highlighted) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(board));
  item->setImage(gfx::Image::named(image));
  item->setHighlightedImage(gfx::Image::named(highlighted));
  return item;
}

}  // namespace

RankContainerController::RankContainerController() = default;
RankContainerController::~RankContainerController() = default;

void RankContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto all = base::make<AllRankController>();
  // The local pointer keeps the board alive until its tab item has it. This weak copy adds no
  // owner, so the accessor returns null once the board is gone.
  allRankController_ = all;
  auto allTab = weeklyBoardTab(all, "rank_all_rank", "rank_all_rank_hight");
  auto own = base::make<OwnSchoolRankController>();
  ownSchoolRankController_ = own;
  auto ownTab = weeklyBoardTab(own, "rank_own_shool", "rank_own_shool_hight");
  item->setRightBarItems({allTab, ownTab});
}
