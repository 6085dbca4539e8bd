/*
 * Supplies the inherited friend list with rows read from the local store and changes what a tap
 * opens. updateData replaces the rows, and didSelectRowAtIndexPath turns the tapped row back into
 * a student for the space screen.
 */
#include "UI/FindFriend/Controllers/StrangerViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/XMPPHandler/XMPPConnetHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(StrangerViewController, FriendListViewController)

StrangerViewController::StrangerViewController() = default;
StrangerViewController::~StrangerViewController() = default;

// The read is synchronous, so the rows are at hand for sorting against the current friends'
// presence in the same call.
void StrangerViewController::updateData() {
  const base::Value rows =
      sendMessageSync(kTaskMsgReadStrangers, base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  showRows(sortedByPresence(rows, XMPPConnetHandle::sharedInstance()->friends()));
}

void StrangerViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Rows are looked up through rowAt for the table that was tapped; null means there is no such
  // row.
  const base::Value* found = rowAt(tableView, indexPath.row);
  if (!found) return;
  auto student = base::make<DMStudent>();
  student->user_id = (*found)["_friends_friend"].stringValue();
  student->avatar = (*found)["_friends_avatar"].stringValue();
  student->name = (*found)["_friends_name"].stringValue();
  const base::Class* cls = base::Class::named(kSpaceScreen);
  // The class is found by name, so its type is checked before initWithJS is called on it.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(kSpaceScreen));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary({{"student", base::Value(std::static_pointer_cast<base::Object>(student))}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}
