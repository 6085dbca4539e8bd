#include "UI/ClassList/Controllers/SelectFirendViewController.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "UI/ClassList/Controllers/ClassListContainerController.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

BASE_REGISTER_CLASS(SelectFirendViewController, InviteFriendViewController)

SelectFirendViewController::SelectFirendViewController() { setHideInviteButton(true); }
SelectFirendViewController::~SelectFirendViewController() = default;

void SelectFirendViewController::setUpTabrinContainer() {
  InviteFriendViewController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
}

std::shared_ptr<ui::TableViewCell> SelectFirendViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendListViewCell>(
      tableView.dequeueReusableCellWithIdentifier(FriendListViewCell::kReuseIdentifier));
  if (!cell) {
    cell = FriendListViewCell::loadFromInterface();
    if (auto arrow = cell->arrowImage()) arrow->removeFromSuperview();
  }
  if (indexPath.row < friends().size()) cell->setData(friends()[indexPath.row]);
  // After the row's data, which would otherwise set it from the friend's flag.
  cell->setCanNotBeDeleted(true);
  return cell;
}

void SelectFirendViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (!inCourseContext_ || indexPath.row >= friends().size()) return;
  const std::string friendID = friends()[indexPath.row]["_friends_friend"].stringValue();
  auto nav = navigationController();
  if (!nav || friendID.empty()) return;
  auto timetable = base::make<ClassListContainerController>();
  timetable->initWithUserID(friendID);
  nav->pushViewController(timetable, true);
}
