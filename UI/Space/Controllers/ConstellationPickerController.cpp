#include "UI/Space/Controllers/ConstellationPickerController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinUtilities/Constellation.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Space/Controllers/ConstellationPickerDelegate.h"

BASE_REGISTER_CLASS(ConstellationPickerController, TabrinContainerController)

ConstellationPickerController::ConstellationPickerController() = default;
ConstellationPickerController::~ConstellationPickerController() = default;

void ConstellationPickerController::initWithJS(const base::Value& argument) {
  if (auto delegate = argument["delegate"].objectAs<ConstellationPickerDelegate>()) setDelegate(delegate);
}

void ConstellationPickerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ConstellationPickerController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  tableView_ = LoadMoreFooteredView::create(contentView()->contentArea());
  auto self = std::static_pointer_cast<ConstellationPickerController>(shared_from_this());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  const gfx::Color clear = gfx::Color::clear();
  tableView_->setBackgroundColor(clear);
  auto background = base::make<ui::View>(tableView_->bounds());
  background->setBackgroundColor(clear);
  tableView_->setBackgroundView(background);
  contentView()->addSubview(tableView_);
}

std::size_t ConstellationPickerController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return kConstellationList.size();
}

std::shared_ptr<ui::TableViewCell> ConstellationPickerController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
  if (indexPath.row < kConstellationList.size()) {
    const Constellation& sign = kConstellationList[indexPath.row];
    cell->textLabel()->setText(sign.name);
    if (auto* detail = cell->detailTextLabel()) detail->setText(sign.dateRange);
  }
  return cell;
}

void ConstellationPickerController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= kConstellationList.size()) return;
  if (auto d = delegate()) d->didPickedConstellation(&kConstellationList[indexPath.row]);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
