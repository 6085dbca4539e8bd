/*
 * Loads the members of a class group from the server and lists them in rows of one height.
 * viewDidLoad() builds the table and then sends the request; handleMessage() puts the parsed reply
 * into listArray_, which the table callbacks read. Tapping a row opens that member's space. The
 * group id must be set before the view loads, because the request is sent from there.
 */
#include "UI/MyClass/Controllers/MembersListController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/MyClass/Models/MemberInfo.h"
#include "UI/MyClass/Views/MemberInfoCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(MembersListController, TabrinContainerController)

MembersListController::MembersListController() = default;
MembersListController::~MembersListController() = default;

void MembersListController::initWithGroup(const std::string& groupId) {
  // Members of an earlier group are dropped, so they cannot be shown under the new id.
  listArray_.clear();
  classGroupId_ = groupId;
}

void MembersListController::initWithJS(const base::Value& argument) {
  // Opening by class name ends in the same setup as initWithGroup(), with the id taken from
  // "groupId".
  initWithGroup(argument["groupId"].stringValue());
}

void MembersListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MembersListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<MembersListController>(shared_from_this());
  auto container = addClearContentArea();

  titleLabel_ = addBarTitle(kTitle);

  tableView_ = ui::TableView::create(container->bounds(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*tableView_, gfx::Color::clear());
  // Each row draws its own separator picture.
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // Weak pointers again break the circle, since the controller holds the table and the table calls
  // back into the controller.
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  container->addSubview(tableView_);
  // Sent last, when the table is in place to show the reply. Until then listArray_ is empty and
  // the table has no rows.
  requestMembersList();
}

void MembersListController::requestMembersList() {
  // The group id takes the place of %@, so id 57 gives /enterprise/1/group/57?after=1&limit=80.
  // The limit is fixed and no further page is requested by this screen.
  sendMessage(kTaskMsgClassMembers,
              base::Value(ApiURL::user("/enterprise/1/group/%@?after=1&limit=80", {classGroupId_})));
}

bool MembersListController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgClassMembers && result == 0) {
    // The reply replaces the whole list, so asking again does not double the members. On a result
    // other than 0 this is skipped and the former list stays.
    listArray_ = MemberInfo::parseMembersDic(arg);
    // The list is kept even without a table, which reads it when it is made.
    if (tableView_) tableView_->reloadData();
  }
  // The answer is false whether or not the message was used here.
  return false;
}

std::size_t MembersListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return listArray_.size(); }

std::shared_ptr<ui::TableViewCell> MembersListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MemberInfoCell>(
      tableView.dequeueReusableCellWithIdentifier(MemberInfoCell::kReuseIdentifier));
  // A new cell is made only when the table has none to reuse, or has one of another class, which
  // the cast turns into null.
  if (!cell) cell = base::make<MemberInfoCell>(ui::TableViewCellStyle::Default, MemberInfoCell::kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The check keeps a row number beyond the list from reading past its end; such a row still gets
  // a cell, as the table needs one.
  if (indexPath.row < listArray_.size()) cell->setMemberInfoWith(listArray_[indexPath.row]);
  return cell;
}

// The height does not depend on the member, so unlike the other callbacks this one needs no check
// against the list.
double MembersListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return MemberInfoCell::kRowHeight;
}

void MembersListController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The list may have been replaced by a shorter one since the row was drawn, so the index is
  // checked before use.
  if (indexPath.row >= listArray_.size()) return;
  const auto& member = listArray_[indexPath.row];
  // The space screen takes a DMStudent, not a list entry, so one is made with the id, avatar and
  // name. Its other fields keep their defaults.
  auto student = base::make<DMStudent>();
  student->user_id = member->user_id;
  student->avatar = member->avatar;
  student->name = member->name;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  // Without a navigation controller the new screen is simply dropped and the tap has no effect.
  if (auto nav = navigationController()) nav->pushViewController(space, true);
}
