/*
 * Builds the bar of the screen once, in setUpTabrinContainer, and makes both child screens there.
 * An offer counts only if the constructor or initWithJS has stored it before that call, since
 * nothing later in this code hands it to the grab list. After that, a tapped offer only brings the
 * screen and its tab forward.
 */
#include "UI/MasterDisciple/Controllers/MasterDiscipleController.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinRadioBox.h"
#include "UI/MasterDisciple/Controllers/GrabDiscipleController.h"
#include "UI/MasterDisciple/Controllers/MyJourneyController.h"

BASE_REGISTER_CLASS(MasterDiscipleController, TabrinContainerController)

namespace {

constexpr const char* kTabHighlight = "navibar_item_bg_touch";

// The item takes its own share of the child; the controller keeps another in its member, so
// grabController() and journeyController() stay valid whichever tab is shown.
std::shared_ptr<TabrinBarNavChildItem> homeTab(const char* title, std::shared_ptr<ui::ViewController> child) {
  auto item = TabrinBarNavChildItem::tabrinBarItemWithChildController(std::move(child));
  item->setItemTitle(title);
  item->setHighlightedImage(gfx::Image::named(kTabHighlight));
  return item;
}

}  // namespace

MasterDiscipleController::MasterDiscipleController() = default;
MasterDiscipleController::MasterDiscipleController(base::Value recommendUser)
    : recommendUser_(std::move(recommendUser)) {}
MasterDiscipleController::~MasterDiscipleController() = default;

// A value that is no dictionary, or an offer that is none, leaves recommendUser_ as it was.
void MasterDiscipleController::initWithJS(const base::Value& argument) {
  if (argument.isDictionary() && argument["recommendUser"].isDictionary()) initWithRecommendUser(argument["recommendUser"]);
}

void MasterDiscipleController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto navigation = tabrinNavigationItem();
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  grabController_ = base::make<GrabDiscipleController>();
  // Inserted before the child goes into a tab, so the offered junior is waiting when the list is
  // first shown.
  if (recommendUser_.isDictionary()) grabController_->insertUser(recommendUser_);
  journeyController_ = base::make<MyJourneyController>();

  // The item ends up in this screen's own bar; a strong reference in its action would form a cycle
  // and keep the screen alive.
  std::weak_ptr<MasterDiscipleController> weak = std::static_pointer_cast<MasterDiscipleController>(shared_from_this());
  auto rank = TabrinBarActionInvokeItem::create(weak, [weak](TabrinBarItem&) {
    if (auto screen = weak.lock()) screen->actionRank();
  });
  rank->setItemTitle("排行榜");
  rank->setHighlightedImage(gfx::Image::named(kTabHighlight));

  // Laid out from the right edge: "排行榜" rightmost, then "征途", then "抢学妹".
  navigation->setRightBarItems({homeTab("抢学妹", grabController_), homeTab("征途", journeyController_), rank});
}

void MasterDiscipleController::actionRank() {
  pushScreenNamed("FullRankViewController", base::Value::dictionary({{"defaultRankType", base::Value(kGrabRankType)}}));
}

// Acts on the tap whatever its result and argument are. Popping comes first, so that the tab is
// switched on a screen that is back on top.
bool MasterDiscipleController::handleMessage(int type, int result, base::Value arg) {
  if (type != kTaskMsgGrabDiscipleTapped) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  if (auto nav = navigationController()) {
    nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
  }
  // The group holds the tabs right to left: "征途" first, "抢学妹" second.
  if (auto bar = tabrinNavigationBar()) {
    const auto tabs = bar->childGroup().radioArray();
    if (tabs.size() >= 2 && tabs[1]) bar->childGroup().selectRadio(tabs[1].get());
  }
  // Claimed: the home page opens no second screen.
  return true;
}
