/*
 * Lets the user mark a run of classes on a ClassListView and returns it as two class numbers and a
 * weekday. initWithWeekDayValue must come before viewDidLoad, which reads the values once to mark
 * the earlier choice. actionDropDown turns the grid's tags back into numbers, tells the delegate
 * and pops.
 */
#include "UI/ClassList/Controllers/ChooseClassNumController.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/NavigationController.h"
#include "UI/ClassList/Views/ClassListView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(ChooseClassNumController, TabrinContainerController)

namespace {

constexpr int kPickerColumns = 5;

}  // namespace

ChooseClassNumController::ChooseClassNumController() = default;
ChooseClassNumController::~ChooseClassNumController() = default;

void ChooseClassNumController::initWithWeekDayValue(int weekDay, int fromValue, int toValue) {
  _weekDay = weekDay;
  _fromValue = fromValue;
  _toValue = toValue;
}

void ChooseClassNumController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto done = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto self = std::static_pointer_cast<ChooseClassNumController>(weakSelf.lock())) self->actionDropDown();
  });
  done->setHighlightedImage(gfx::Image::named("navibar_item_bg_touch"));
  done->setItemTitle(kDoneTitle);
  item->setRightBarItems({done});
}

void ChooseClassNumController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  listView_ = ClassListView::create(content->bounds(), false);
  listView_->addGestureToClassListView();
  if (_weekDay >= 0) listView_->showChooseWithWeekDay(_weekDay, _fromValue, _toValue);
  content->addSubview(listView_);
}

void ChooseClassNumController::actionDropDown() {
  if (!listView_) return;
  // From here on both members hold grid tags, no longer class numbers.
  _fromValue = listView_->getBenginIndex();
  _toValue = listView_->getEndIndex();
  // Tags are row · 5 + column + 1; division and remainder keep the dividend's sign, so nothing
  // marked (both −1) gives classes 0 and day 0 (no day chosen).
  const int fromClass = (_fromValue - 1) / kPickerColumns;
  const int toClass = (_toValue - 1) / kPickerColumns;
  const int remainder = _fromValue % kPickerColumns;
  // Tag 12 is row 2, column 1: class 2, remainder 2, day 3 (Tuesday). The last column leaves
  // remainder 0, so tag 15 takes the fixed 6 (Friday). The first tag alone decides the day.
  const int weekDay = remainder != 0 ? remainder + 1 : 6;
  // Told before the pop, so the editor has new values when it reappears. If the delegate is gone,
  // the choice is dropped.
  if (auto delegate = delegete()) delegate->chooseClassFrom(fromClass, toClass, weekDay);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
