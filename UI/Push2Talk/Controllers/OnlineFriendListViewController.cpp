/*
 * Reuses the friend list as a picker: a tap broadcasts the chosen friend and closes the screen.
 * The base class supplies the rows, and this class reloads them once after loading and again on
 * each presence message. The receiver gets the choice only through kTaskMsgPush2TalkFriendPicked,
 * as a UserInfo object, so this screen keeps no reference to whoever opened it.
 */
#include "UI/Push2Talk/Controllers/OnlineFriendListViewController.h"

#include <memory>

#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(OnlineFriendListViewController, FriendListViewController)

OnlineFriendListViewController::OnlineFriendListViewController() = default;
OnlineFriendListViewController::~OnlineFriendListViewController() = default;

void OnlineFriendListViewController::didInit() {
  FriendListViewController::didInit();
  // Set after the base initialisation, so that a value set there cannot override it.
  setCanEdit(false);
}

void OnlineFriendListViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  FriendListViewController::viewDidLoadWithMaxSize(size);
  updateData();
}

bool OnlineFriendListViewController::handleMessage(int type, int result, base::Value arg) {
  // Presence messages stop here and do not reach the base handler; other types go on to it
  // unchanged.
  if (type == kTaskMsgPresenceChanged) {
    updateData();
    return true;
  }
  return FriendListViewController::handleMessage(type, result, std::move(arg));
}

void OnlineFriendListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                            const ui::IndexPath& indexPath) {
  // Deselecting comes before the row lookup, so the highlight also clears when no row is found.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const base::Value* found = rowAt(tableView, indexPath.row);
  // Without a row nothing is sent and the list stays open.
  if (!found) return;
  // A copy, so the values read below do not depend on the pointer that rowAt returned.
  const base::Value row = found->copy();
  auto user = UserInfo::userInfoWithUserID(row["_friends_friend"].stringValue(), row["_friends_name"].stringValue(),
                                           row["_friends_avatar"].stringValue());
  Global::sendMessageToControllers(kTaskMsgPush2TalkFriendPicked, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(user)));
  // Popped only after the message has been handed over; outside a navigation controller the choice
  // is still sent.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
