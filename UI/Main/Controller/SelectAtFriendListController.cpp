/*
 * Lets the user tick friends in a list and hands the ticked ones to a delegate as records. The
 * selection is held twice: a dictionary keyed by friend id answers whether a row is ticked and how
 * many are, while an array holds the matching DMFriend records in the order they were ticked. Each
 * tap updates both. Confirming packs the array under kResultKey, and chosenFriends unpacks it on
 * the receiving side.
 */
#include "UI/Main/Controller/SelectAtFriendListController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMFriend.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/InviteFriendDelegate.h"

BASE_REGISTER_CLASS(SelectAtFriendListController, InviteFriendViewController)

SelectAtFriendListController::SelectAtFriendListController() = default;
SelectAtFriendListController::~SelectAtFriendListController() = default;

void SelectAtFriendListController::viewDidLoad() {
  InviteFriendViewController::viewDidLoad();
  // A picker filled by mentionPicker already has a selection before its view loads, so the count
  // is shown without waiting for a tap.
  if (!selectedFriendArr_.empty()) updateResultLabel(selectedFriendArr_.size());
}

void SelectAtFriendListController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= friends().size()) return;
  const base::Value row = friends()[indexPath.row];
  const std::string id = row["_friends_friend"].stringValue();
  base::Value& chosen = selectedDic();
  if (!chosen[id].isPresent()) {
    // Tested before adding and only for a row not yet ticked, so at the limit a tap can still
    // untick; other modes have no limit here.
    if (mode_ == kMentionMode && chosen.count() >= kMentionLimit) {
      TabrinToast::show(base::format(kLimitToastFormat, static_cast<int>(kMentionLimit)));
      return;
    }
    chosen.set(id, base::Value(true));
    auto record = base::make<DMFriend>();
    record->convertFromDBDic(row);
    selectedFriendArr_.push_back(record);
  } else {
    chosen.removeKey(id);
    // Compared as plain values: an id never becomes part of a query or predicate text.
    selectedFriendArr_.erase(std::remove_if(selectedFriendArr_.begin(), selectedFriendArr_.end(),
                                            [&id](const std::shared_ptr<DMFriend>& f) {
                                              // Null entries are dropped along with the match.
                                              return !f || f->serverId == id;
                                            }),
                             selectedFriendArr_.end());
  }
  tableView.reloadData();
  updateResultLabel(chosen.count());
}

void SelectAtFriendListController::confirm() {
  base::Value& chosen = selectedDic();
  if (chosen.count() == 0) return;
  std::vector<base::Value> records;
  records.reserve(selectedFriendArr_.size());
  for (const auto& f : selectedFriendArr_) records.emplace_back(f);
  // Written through the reference, this replaces the id keys in the selection dictionary itself,
  // so the records must be gathered from the array.
  chosen = base::Value::dictionary({{kResultKey, base::Value::array(std::move(records))}});
  if (auto d = delegate()) d->confirmInviteFriend(chosen);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::shared_ptr<SelectAtFriendListController> SelectAtFriendListController::mentionPicker(
    const std::vector<std::shared_ptr<DMFriend>>& chosen, std::weak_ptr<InviteFriendDelegate> delegate) {
  auto picker = base::make<SelectAtFriendListController>();
  std::vector<std::shared_ptr<DMFriend>> ticked;
  for (const auto& f : chosen) {
    if (!f) continue;
    // Taps test only whether the id is present, so this string serves as well as the true stored
    // there.
    picker->selectedDic().set(f->serverId, base::Value("1"));
    ticked.push_back(f);
  }
  picker->setSelectedFriendArr(std::move(ticked));
  picker->setDelegate(std::move(delegate));
  return picker;
}

std::vector<std::shared_ptr<DMFriend>> SelectAtFriendListController::chosenFriends(const base::Value& confirmation) {
  const base::Value list = confirmation[kResultKey];
  std::vector<std::shared_ptr<DMFriend>> friends;
  for (std::size_t i = 0; i < list.count(); ++i)
    if (auto f = list[i].objectAs<DMFriend>()) friends.push_back(f);
  return friends;
}
