/*
 * Reads the people once, puts a plain view controller on the navigation stack and fills its view
 * with a cancel button and a table. The picker is the table's data source and delegate: rows come
 * from people_, and a chosen row goes through selectPerson to the picker's own delegate. didInit
 * must keep its order, because the table loads from people_ and buildPage needs the root screen on
 * the stack.
 */
#include "Platform/Kit/PeoplePickerNavigationController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {

BASE_REGISTER_CLASS(PeoplePickerNavigationController, NavigationController)

namespace {
constexpr double kCancelButtonHeight = 40;
constexpr const char* kCellIdentifier = "person";
}  // namespace

PeoplePickerNavigationController::PeoplePickerNavigationController() = default;
PeoplePickerNavigationController::~PeoplePickerNavigationController() = default;

std::shared_ptr<PeoplePickerNavigationController> PeoplePickerNavigationController::create() {
  return base::make<PeoplePickerNavigationController>();
}

// This work cannot move to the constructor: buildPage calls shared_from_this, which needs a
// shared_ptr that already owns the object.
void PeoplePickerNavigationController::didInit() {
  NavigationController::didInit();
  people_ = base::AddressBook::people();
  setViewControllers({base::make<ViewController>()}, false);
  // The page is shown as soon as the picker is presented: its list and cancel button exist
  // from the start, not only once someone asks for them.
  buildPage();
}

void PeoplePickerNavigationController::buildPage() {
  // table_ marks the page as built, so the accessors can call this freely without adding a second
  // list.
  if (table_) return;
  View& page = *viewControllers().front()->view();
  page.setBackgroundColor(gfx::Color::white());
  // Built before the page has its final size: the list follows the page's size.
  page.setAutoresizesSubviews(true);
  // With empty bounds the list's height below would come out negative (0 - 64 - 40 = -104).
  if (page.bounds().isEmpty()) page.setFrame(gfx::Screen::bounds());
  const gfx::Rect bounds = page.bounds();
  cancelButton_ = Button::create(ButtonType::RoundedRect, gfx::Rect(0, NavigationController::kContentTop, bounds.width(), kCancelButtonHeight));
  cancelButton_->setTitle(kCancelTitle, kControlStateNormal);
  cancelButton_->setAutoresizingMask(kAutoresizingFlexibleWidth);
  // The picker owns the button and the button owns this action, so a strong capture would keep the
  // picker alive for good.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  cancelButton_->addTarget(weakSelf, [weakSelf](Control&) {
    if (auto self = std::static_pointer_cast<PeoplePickerNavigationController>(weakSelf.lock())) self->cancel();
  }, kControlEventTouchUpInside);
  page.addSubview(cancelButton_);
  // The list takes what is left below the button: on a page 568 high it starts at 104 and is 464
  // high.
  table_ = TableView::create(gfx::Rect(0, NavigationController::kContentTop + kCancelButtonHeight, bounds.width(), bounds.height() - NavigationController::kContentTop - kCancelButtonHeight));
  table_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  table_->setRowHeight(kRowHeight);
  auto self = std::static_pointer_cast<PeoplePickerNavigationController>(shared_from_this());
  table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
  table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
  page.addSubview(table_);
  // Comes after the data source is set, so that the rows can be asked for.
  table_->reloadData();
}

TableView& PeoplePickerNavigationController::peopleTable() {
  buildPage();
  return *table_;
}

Button& PeoplePickerNavigationController::cancelButton() {
  buildPage();
  return *cancelButton_;
}

void PeoplePickerNavigationController::selectPerson(std::size_t index) {
  if (index >= people_.size()) return;
  // A copy, so the person stays valid even if the delegate releases the picker during the call.
  const base::AddressBookPerson person = people_[index];
  if (auto delegate = peoplePickerDelegate_.lock()) delegate->shouldContinueAfterSelectingPerson(*this, person);
}

void PeoplePickerNavigationController::cancel() {
  if (auto delegate = peoplePickerDelegate_.lock()) delegate->peoplePickerNavigationControllerDidCancel(*this);
}

std::size_t PeoplePickerNavigationController::numberOfRowsInSection(TableView&, std::size_t) {
  return people_.size();
}

std::shared_ptr<TableViewCell> PeoplePickerNavigationController::cellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
  // A reused cell still carries another person's name, so the text is set for reused and new cells
  // alike.
  if (indexPath.row < people_.size()) cell->textLabel()->setText(people_[indexPath.row].name);
  return cell;
}

void PeoplePickerNavigationController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
  selectPerson(indexPath.row);
}

}  // namespace ui
