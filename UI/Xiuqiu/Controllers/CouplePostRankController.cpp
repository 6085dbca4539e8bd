/*
 * Puts two tabs on top of the paged ranking list and switches the list between two rank kinds. The
 * container set-up builds table, header and tabs and marks the first tab, and viewDidLoad then
 * loads the list for the marked tab. A tap runs through actionSwitch to displayRankListWithType,
 * which stores the kind and refreshes. A tab's tag holds its rank kind, which ties the buttons to
 * the lists.
 */
#include "UI/Xiuqiu/Controllers/CouplePostRankController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SwitchButton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/Xiuqiu/Views/CouplePostRankCell.h"

BASE_REGISTER_CLASS(CouplePostRankController, PagedRankController)

CouplePostRankController::CouplePostRankController() = default;
CouplePostRankController::~CouplePostRankController() = default;

void CouplePostRankController::setUpTabrinContainer() {
  const double w = view()->bounds().width();
  auto table = setUpRankList("couplerank_top_bg");

  // The header: the title bar's room, then the panel whose top holds the tabs.
  auto header = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 800));
  addTitleBar(*header);
  std::shared_ptr<TabrinContentView> panel;
  // Also fills panel, which the height sum below needs.
  switchHolder_ = addHeaderStrip(*header, kSwitchHeight, panel);
  configSwitchView(*switchHolder_);
  // Replaces the provisional height of 800 before the table takes the header. With the panel at 64
  // and its content area starting 10 lower, the height is 64 + 10 + 55 = 129.
  header->setFrame(gfx::Rect(0, 0, w, panel->frame().minY() + panel->contentArea().minY() + kSwitchHeight));
  table->setTableHeaderView(header);

  setUpPaddingFooter(*table);

  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  tabrinNavigationItem()->setTitle(kTitle);
  pinTitleBar();
}

void CouplePostRankController::viewDidLoad() {
  PagedRankController::viewDidLoad();
  // The marked tab decides the first list; the posts' ranking is the fallback when no tab exists.
  displayRankListWithType(selectedSwitchBtn_ ? selectedSwitchBtn_->tag() : kCouplePostRankType);
}

// Appends to switchButtons_ without clearing it, so it belongs once in a screen's life.
void CouplePostRankController::configSwitchView(ui::View& holder) {
  struct Tab {
    int kind;
    const char* title;
  };
  const Tab tabs[] = {{kCouplePostRankType, "神雕侠侣"}, {kCoupleUserRankType, "情圣"}};
  // Two tabs share the strip: in a holder 320 wide they are 160 each, at x 0 and x 160.
  const double width = holder.bounds().width() / 2;
  // The controller keeps the buttons, so a strong pointer inside their handlers would form a cycle
  // and neither would be freed.
  std::weak_ptr<CouplePostRankController> weak =
      std::static_pointer_cast<CouplePostRankController>(shared_from_this());
  for (std::size_t i = 0; i < std::size(tabs); ++i) {
    auto button = base::make<SwitchButton>(gfx::Rect(width * static_cast<double>(i), 0, width, 50));
    button->setTag(tabs[i].kind);
    button->setTitle(tabs[i].title, ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(12));
    button->setTitleColor(gfx::Color::gray(), ui::kControlStateNormal);
    button->addTarget(weak, [weak](ui::Control& sender) {
      if (auto me = weak.lock()) me->actionSwitch(static_cast<SwitchButton&>(sender));
    }, ui::kControlEventTouchUpInside);
    holder.addSubview(button);
    switchButtons_.push_back(button);
  }
  // Marks the tab without loading anything; the load is left to viewDidLoad.
  selectedSwitchBtn_ = switchButtons_.front();
  selectedSwitchBtn_->setSwitchSelected(true);
}

void CouplePostRankController::actionSwitch(SwitchButton& sender) {
  // A tap on the tab already shown is dropped, so it causes no new request.
  if (selectedSwitchBtn_.get() == &sender) return;
  // The sender arrives as a plain reference; the loop finds the shared pointer to the same button,
  // which selectedSwitchBtn_ has to hold.
  for (const auto& button : switchButtons_) {
    if (button.get() != &sender) continue;
    if (selectedSwitchBtn_) selectedSwitchBtn_->setSwitchSelected(false);
    selectedSwitchBtn_ = button;
    selectedSwitchBtn_->setSwitchSelected(true);
    displayRankListWithType(button->tag());
  }
}

void CouplePostRankController::displayRankListWithType(int kind) {
  // Stored first because the two calls below are given no kind of their own.
  currentRankType_ = kind;
  updateData();
  requestRankList(false);
}

void CouplePostRankController::showSpaceDetail(const DMMessageRank& rank) {
  // A rank entry that carries another sort of message, or none, fails the cast and the tap does
  // nothing.
  auto post = std::dynamic_pointer_cast<DMBreakSpace>(rank.spaceMessage);
  if (!post) return;
  // The screen is looked up by name, so this file needs no include of it. An unknown name or a
  // class of another type ends in the warning below.
  const base::Class* cls = base::Class::named(kDetailScreen);
  auto screen = cls ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance()) : nullptr;
  if (!screen) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kDetailScreen));
    return;
  }
  screen->initWithJS(base::Value::dictionary({{"data", base::Value(std::static_pointer_cast<base::Object>(post))}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

std::shared_ptr<ui::TableViewCell> CouplePostRankController::postRankCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<CouplePostRankCell>(
      tableView.dequeueReusableCellWithIdentifier(CouplePostRankCell::kIdentifier));
  if (!cell) cell = base::make<CouplePostRankCell>(ui::TableViewCellStyle::Default, CouplePostRankCell::kIdentifier);
  // The bounds test protects the indexing; a row past the list's end still gets a cell, just
  // without new data.
  if (row < messageRankList().size()) cell->updateWithData(*messageRankList()[row], static_cast<unsigned>(row));
  return cell;
}

double CouplePostRankController::postRankCellHeight(std::size_t row) {
  // The height depends on the row number alone, so it can be given before the row's data is there.
  return CouplePostRankCell::cellHeightWithIndex(static_cast<unsigned>(row));
}
