/*
 * Shows a fixed list of gifts and reports the outcome through the selectGift_ callback: the row
 * index for a tapped gift, -1 for the back item. Both ways go through answer(), which lets only
 * the first one count. The list is filled by initwithData(), and viewDidLoad() places the table in
 * the container's content view. Row indexes count positions in dataArr_, not in the vector the
 * caller passed.
 */
#include "UI/Credits/Controllers/SelectGiftController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Credits/Views/GiftCell.h"

BASE_REGISTER_CLASS(SelectGiftController, TabrinContainerController)

SelectGiftController::SelectGiftController() = default;
SelectGiftController::~SelectGiftController() = default;

std::shared_ptr<SelectGiftController> SelectGiftController::initwithData(
    std::vector<std::shared_ptr<CreditsItem>> gifts) {
  auto picker = base::make<SelectGiftController>();
  for (auto& gift : gifts) {
    // Null gifts are dropped, so the other methods dereference entries without checking. The
    // indexes close up too: from {A, null, B} the list keeps A and B, and tapping B answers 1.
    if (gift) picker->dataArr_.push_back(std::move(gift));
  }
  return picker;
}

void SelectGiftController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SelectGiftController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SelectGiftController>(shared_from_this());
  tableView_ = LoadMoreFooteredView::create(contentView()->contentArea());
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setExclusiveTouch(true);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The inner pointer shares ownership with self, so the weak reference stays valid as long as the
  // controller lives, although the temporary is gone after this line. Being weak, it also keeps
  // the table from holding its own controller alive.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(std::shared_ptr<ui::TableViewDataSource>(self, self.get())));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(std::shared_ptr<ui::TableViewDelegate>(self, self.get())));
  contentView()->addSubview(tableView_);
}

void SelectGiftController::answer(int index) {
  // Once: a tap that pops and a back item pressed during the pop must not answer twice.
  if (answered_) return;
  // Set before the call, so a callback that leads back here returns at once.
  answered_ = true;
  if (selectGift_) selectGift_(index);
}

bool SelectGiftController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  // Other bar items are passed on without ending the choice.
  if (item.tabrinBarActionType() == TabrinBarActionItem::kActionBack) answer(-1);
  return TabrinContainerController::handleTabrinBarActionItem(item);
}

std::size_t SelectGiftController::numberOfRowsInSection(ui::TableView&, std::size_t) { return dataArr_.size(); }

double SelectGiftController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.row >= dataArr_.size()) return GiftCell::kMinHeight;
  // Measured with the same width that loadData() gets, so height and layout agree.
  return GiftCell::getCellHeightWithMaxWidth(tableView.bounds().width(), *dataArr_[indexPath.row]);
}

std::shared_ptr<ui::TableViewCell> SelectGiftController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GiftCell>(tableView.dequeueReusableCellWithIdentifier(GiftCell::kReuseIdentifier));
  if (!cell) cell = base::make<GiftCell>(ui::TableViewCellStyle::Default, GiftCell::kReuseIdentifier);
  if (indexPath.row < dataArr_.size()) cell->loadData(*dataArr_[indexPath.row], tableView.bounds().width());
  return cell;
}

void SelectGiftController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= dataArr_.size()) return;
  // The callback runs before the pop, while this screen is still on the navigation stack.
  answer(static_cast<int>(indexPath.row));
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
