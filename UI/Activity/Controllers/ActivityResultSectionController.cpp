/*
 * Serves the rows of one ranking category and turns taps on them into actions of the screen that
 * owns the section. The row set as catagoryInfo_ supplies id and title, while userArray_ supplies
 * the content rows and decides which index is the add-user row. Users come from outside: a tap on
 * the shut title asks the screen to load them, and the screen hands them back through
 * setUserArray. The screen is reached through the base's owner link, so it can be null and is
 * tested before use.
 */
#include "UI/Activity/Controllers/ActivityResultSectionController.h"

#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "UI/Activity/Controllers/ActivityResultViewController.h"
#include "UI/Activity/Models/ActivityUser.h"
#include "UI/Activity/Views/ActivityResultCells.h"
#include "UI/Activity/Views/UserInfoCell.h"
#include "UI/PersonalMessage/Views/StrangeSectionTitleCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(ActivityResultSectionController, GCCustomSectionController)

ActivityResultSectionController::ActivityResultSectionController() = default;
ActivityResultSectionController::ActivityResultSectionController(std::weak_ptr<RetractableSectionOwner> viewController)
    : GCCustomSectionController(std::move(viewController)) {}
ActivityResultSectionController::~ActivityResultSectionController() = default;

void ActivityResultSectionController::setUserArray(std::vector<std::shared_ptr<ActivityUser>> users) {
  // An empty list still sets hasUsers_, so a category with nobody in it counts as read and an
  // unforced reload does not go to the store again.
  userArray_ = std::move(users);
  hasUsers_ = true;
}

std::string ActivityResultSectionController::catagoryId() const {
  return record_fields::textOf(catagoryInfo_["_space_personal_message"]);
}

std::string ActivityResultSectionController::title() const {
  return record_fields::textOf(catagoryInfo_["_space_personal_content"]);
}

std::size_t ActivityResultSectionController::contentNumberOfRow() const {
  // The title row is not counted here: three users give an organiser four content rows, 0 to 2 for
  // the users and 3 for the add-user row.
  return userArray_.size() + (canEdit_ ? 1 : 0);
}

std::shared_ptr<ui::TableViewCell> ActivityResultSectionController::titleCell() {
  auto cell = GCCustomSectionController::titleCell();
  if (auto* title = dynamic_cast<StrangeSectionTitleCell*>(cell.get())) {
    title->number().setHidden(true);
    title->mailPic().setHidden(true);
  }
  return cell;
}

std::shared_ptr<ui::TableViewCell> ActivityResultSectionController::contentCellForRow(std::size_t row) {
  auto table = tableView();
  if (row >= userArray_.size()) {
    std::shared_ptr<ui::TableViewCell> cell;
    if (table) cell = table->dequeueReusableCellWithIdentifier(kAddUserIdentifier);
    if (!cell) cell = base::make<AddUserCell>();
    return cell;
  }
  std::shared_ptr<UserInfoCell> cell;
  if (table) cell = std::dynamic_pointer_cast<UserInfoCell>(table->dequeueReusableCellWithIdentifier(kUserIdentifier));
  if (!cell) cell = UserInfoCell::initWithCheckBox(false, false, kUserIdentifier);
  cell->updateWithUser(*userArray_[row]);
  return cell;
}

base::Value ActivityResultSectionController::didSelectContentCellAtRow(std::size_t row) {
  auto owner = screen();
  if (!owner) return {};
  if (row >= userArray_.size()) {
    if (canEdit_) owner->openUserPicker(catagoryId());
    return {};
  }
  const ActivityUser& user = *userArray_[row];
  auto student = base::make<DMStudent>();
  student->user_id = user.user_id;
  student->name = user.name;
  student->avatar = user.avatar;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  if (auto navigation = owner->navigationController()) navigation->pushViewController(space, true);
  return {};
}

void ActivityResultSectionController::didSelectRow(std::size_t row) {
  // isOpen() is read and the users are asked for before the base handles the tap. The screen fills
  // userArray_ from the store within that call, so the rows are there by the time the section
  // opens.
  if (row == 0 && !isOpen()) {
    if (auto owner = screen()) owner->loadResultUsersWithCatagoryID(catagoryId());
  }
  didSelectCellAtRow(row);
}

std::shared_ptr<ActivityResultViewController> ActivityResultSectionController::screen() const {
  return std::dynamic_pointer_cast<ActivityResultViewController>(viewController());
}
