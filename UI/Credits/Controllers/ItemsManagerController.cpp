/*
 * Supplies the item kinds, titles, counts and cells for a three-tab screen whose buttons, table
 * and tab switching come from TitlesManagerController. sendRequest() asks for the list;
 * updateData() reads the three kinds through readKind(), relabels the buttons and selects a tab
 * from mtype_. As the selection is redone on each read, a tab the user tapped gives way to the
 * mtype_ one when updateData() runs again.
 */
#include "UI/Credits/Controllers/ItemsManagerController.h"

#include "Platform/Base/Format.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/CreditsItem.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Credits/Views/ItemManagerCell.h"
#include "UI/Credits/Views/TitleTypeButton.h"

BASE_REGISTER_CLASS(ItemsManagerController, TitlesManagerController)

ItemsManagerController::ItemsManagerController() = default;
ItemsManagerController::~ItemsManagerController() = default;

void ItemsManagerController::sendRequest() {
  // No tab is current while the request is out; updateData() sets one again.
  setCurrentTab(Tab::None);
  sendMessage(kTaskMsgEmoticonGoods, base::Value(ApiURL::user(kListPath)));
}

void ItemsManagerController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // The base goes first, since it makes the buttons titled below.
  TitlesManagerController::viewDidLoadWithMaxSize(size);
  leftBtn()->setTitle("普通道具", ui::kControlStateNormal);
  middleBtn()->setTitle("特殊道具", ui::kControlStateNormal);
  rightBtn()->setTitle("活动道具", ui::kControlStateNormal);
}

void ItemsManagerController::updateData() {
  leftArray_ = readKind(kLeftType);
  middleArray_ = readKind(kMiddleType);
  rightArray_ = readKind(kRightType);
  auto label = [](TitleTypeButton* button, int count, int tag) {
    if (!button) return;
    if (button->titleNumber()) button->titleNumber()->setText(base::format("%d个", count));
    button->setTag(tag);
  };
  label(leftBtn(), static_cast<int>(leftArray_.size()), kLeftType);
  label(middleBtn(), static_cast<int>(middleArray_.size()), kMiddleType);
  // Activity items are counted by what the user holds of each.
  int held = 0;
  // Two records holding 3 and 2 show as 5个 here, while two records in the left tab show as 2个; a
  // null record adds nothing.
  for (const auto& item : rightArray_) held += item ? item->count : 0;
  label(rightBtn(), held, kRightType);

  // Left is the fallback: 12, the initial 0 and unknown kinds all land there.
  Tab tab = Tab::Left;
  if (mtype_ == kMiddleType) tab = Tab::Middle;
  if (mtype_ == kRightType) tab = Tab::Right;
  setCurrentTab(tab);
  if (TitleTypeButton* button = buttonOf(tab)) changBtnTypeAndReloadData(*button);
}

std::shared_ptr<ui::TableViewCell> ItemsManagerController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath&) {
  auto cell = std::dynamic_pointer_cast<ItemManagerCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = base::make<ItemManagerCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setColums(kColums);
  cell->setController(std::static_pointer_cast<ui::ViewController>(shared_from_this()));
  cell->updateData(currentList());
  return cell;
}
