/*
 * Narrows the inherited friend picker to one choice by replacing the selection dictionary on each
 * tap instead of adding to it. confirm() hands over to the base only when that dictionary holds an
 * entry.
 */
#include "UI/Credits/Controllers/SelectFrindForGiftViewController.h"

#include "Platform/Kit/TableView.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Group/InviteFriendDelegate.h"

BASE_REGISTER_CLASS(SelectFrindForGiftViewController, InviteFriendViewController)

SelectFrindForGiftViewController::SelectFrindForGiftViewController() { setBtnTitle("确定"); }
SelectFrindForGiftViewController::~SelectFrindForGiftViewController() = default;

void SelectFrindForGiftViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= friends().size()) return;
  const base::Value& row = friends()[indexPath.row];
  const std::string id = row["_friends_friend"].stringValue();
  // Read before the choice is rebuilt from scratch: with friend 7 chosen, tapping 9 leaves {9:
  // row}, while tapping 7 again leaves an empty dictionary.
  const bool wasChosen = selectedDic()[id].isPresent();
  base::Value choice = base::Value::dictionary();
  // A gift goes to one friend: the row is what the pop-up shows ("_friends_name").
  if (!wasChosen) choice.set(id, row);
  setSelectedDic(std::move(choice));
  // The whole table is reloaded because the choice may have moved away from another row.
  tableView.reloadData();
  updateResultLabel(selectedDic().count());
}

void SelectFrindForGiftViewController::confirm() {
  // A gift needs its friend: a silent button would look broken.
  if (selectedDic().count() == 0) {
    ResourceHandler::showToast(kNobodyChosenToast, true);
    return;
  }
  InviteFriendViewController::confirm();
}

bool SelectFrindForGiftViewController::handleTabrinBarActionItem(TabrinBarActionItem& item) {
  // The delegate hears first, before the base acts on the item.
  if (auto d = delegate()) d->willPopController();
  return InviteFriendViewController::handleTabrinBarActionItem(item);
}
