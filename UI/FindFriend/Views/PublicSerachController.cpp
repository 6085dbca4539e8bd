/*
 * Runs the friend search form: it draws the rows from form_, turns taps into pickers, lists or a
 * sheet, and writes the answers back into form_. A tapped row goes through form_.tapRow, whose
 * step follow() carries out; a picker's record returns through handleMessage, is applied to form_,
 * and carryOut() then reloads the table and moves the navigation stack. The sex sheet and the
 * school-type lists answer through their delegates instead. Choices are kept in form_ and not in
 * the cells, so form_ must be changed before the table is reloaded. beginToSearch joins those
 * choices with the typed text and pushes the results.
 */
#include "UI/FindFriend/Views/PublicSerachController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/FindFriend/Controllers/SearchResultController.h"
#include "UI/Login/BasicInfSelectController.h"

BASE_REGISTER_CLASS(PublicSerachController, BaseViewController)

namespace {

constexpr const char* kSearchFormTypeCell = "detailCell";
constexpr double kSearchFormTableTop = 55;
constexpr double kSearchFormBottomGap = 160;

// The row count and the cell text of a type list both come from here, so they agree. The type
// row's tag gets three choices, and every other tag gets two. The vectors are static, so the
// returned reference stays valid.
const std::vector<std::string>& searchFormTypeRows(int tag) {
  static const std::vector<std::string> kAll{"大学", "中专技校", "全部"};
  static const std::vector<std::string> kTwo{"大学", "中专技校"};
  return tag == PublicSerachController::kTypeListTag ? kAll : kTwo;
}

// One mapping serves both lists because their first two rows are the same. Row 2 exists just in
// the longer list and means no restriction on the type.
int searchFormTypeOfRow(std::size_t row) {
  if (row == 0) return FriendSearchForm::kUniversity;
  if (row == 1) return FriendSearchForm::kVocational;
  return FriendSearchForm::kAnyType;
}

}  // namespace

PublicSerachController::PublicSerachController() = default;

PublicSerachController::~PublicSerachController() = default;

void PublicSerachController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  auto root = view();
  root->setUserInteractionEnabled(true);
  root->setBackgroundColor(gfx::Color::clear());
  // shared_from_this needs a controller already held by a shared_ptr, so this wiring belongs here
  // and could not be done in the constructor.
  auto self = std::static_pointer_cast<PublicSerachController>(shared_from_this());
  // The button handlers capture this weak pointer. The controller owns the buttons, so a strong
  // capture would form a cycle and keep the screen alive for good.
  std::weak_ptr<PublicSerachController> weak = self;

  fieldBackground_ = ui::ImageView::create(gfx::Rect(8, 10, 268, 40));
  fieldBackground_->setImage(gfx::Image::named("find_friend_search_field_bg"));
  fieldBackground_->setUserInteractionEnabled(true);
  root->addSubview(fieldBackground_);

  magnifier_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 10, 19.5, 20));
  magnifier_->setImage(gfx::Image::named("find_friend_search_btn_fdj"), ui::kControlStateNormal);
  magnifier_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->beginToSearch();
  }, ui::kControlEventTouchUpInside);
  fieldBackground_->addSubview(magnifier_);

  searchFriendField_ = ui::TextField::create(gfx::Rect(40, 4, 230, 30));
  searchFriendField_->setBackgroundColor(gfx::Color::clear());
  searchFriendField_->setFont(gfx::Font::systemFont(16));
  searchFriendField_->setPlaceholder(kPlaceholder);
  searchFriendField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  searchFriendField_->setReturnKeyType(ui::ReturnKeyType::Done);
  searchFriendField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  // The aliasing constructor shares ownership with self while pointing at the TextFieldDelegate
  // base, one of several bases of this class.
  searchFriendField_->setDelegate(std::shared_ptr<ui::TextFieldDelegate>(self, static_cast<ui::TextFieldDelegate*>(this)));
  fieldBackground_->addSubview(searchFriendField_);

  // The table takes what the screen height leaves after the gap above and below: a screen 568 high
  // gives 568 - 160 - 55 = 353.
  const double tableHeight = ui::Screen::mainScreen().bounds().height() - kSearchFormBottomGap - kSearchFormTableTop;
  seniorSearchTable_ = ui::TableView::create(gfx::Rect(2, kSearchFormTableTop, 280, tableHeight),
                                             ui::TableViewStyle::Grouped);
  // The background view and the colour are both clear, so whatever lies behind the form shows
  // through the table.
  auto clearBack = ui::View::create(seniorSearchTable_->bounds());
  clearBack->setBackgroundColor(gfx::Color::clear());
  seniorSearchTable_->setBackgroundView(clearBack);
  seniorSearchTable_->setBackgroundColor(gfx::Color::clear());
  seniorSearchTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  seniorSearchTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  seniorSearchTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  auto header = ui::View::create(gfx::Rect(0, 0, 280, 25));
  header->setBackgroundColor(gfx::Color::clear());
  auto headerLabel = ui::Label::create(gfx::Rect(10, 0, 200, 25));
  headerLabel->setBackgroundColor(gfx::Color::clear());
  headerLabel->setTextColor(gfx::Color::gray());
  headerLabel->setFont(gfx::Font::systemFont(16));
  headerLabel->setText("高级搜索");
  header->addSubview(headerLabel);
  seniorSearchTable_->setTableHeaderView(header);

  // The start button sits in the table's footer and so scrolls with the rows, staying reachable
  // below the last one on a short screen.
  auto footer = ui::View::create(gfx::Rect(0, 0, 280, 80));
  footer->setBackgroundColor(gfx::Color::clear());
  searchBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(35, 14, 216, 38));
  searchBtn_->setTitle("开始搜索", ui::kControlStateNormal);
  searchBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  searchBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  searchBtn_->setBackgroundImage(gfx::Image::named("setting_sendmessage"), ui::kControlStateNormal);
  searchBtn_->setContentEdgeInsets(gfx::EdgeInsets(15, 10, 20, 10));
  searchBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->beginToSearch();
  }, ui::kControlEventTouchUpInside);
  footer->addSubview(searchBtn_);
  seniorSearchTable_->setTableFooterView(footer);

  root->addSubview(seniorSearchTable_);
  seniorSearchTable_->reloadData();
}

void PublicSerachController::viewWillDisappear(bool animated) {
  closeKeyboard();
  BaseViewController::viewWillDisappear(animated);
}

void PublicSerachController::touchesBegan(const ui::TouchSet& touches) {
  closeKeyboard();
  BaseViewController::touchesBegan(touches);
}

// The result tells whether a keyboard was really closed; handleMessage uses it to decide if the
// side-menu message is claimed. Before the view has loaded there is no field, and the answer is
// false.
bool PublicSerachController::closeKeyboard() {
  if (!searchFriendField_ || !searchFriendField_->isFirstResponder()) return false;
  searchFriendField_->resignFirstResponder();
  return true;
}

void PublicSerachController::reloadRows() {
  // Without a table nothing is lost: the choices are in form_, and the load at the end of
  // viewDidLoad shows them.
  if (seniorSearchTable_) seniorSearchTable_->reloadData();
}

// The cells read titles and values from form_ while they are built, so a reload is enough to show
// a changed choice.
void PublicSerachController::updateSearchParams() { reloadRows(); }

void PublicSerachController::updateWithSearchParam(int index, int value) {
  form_.updateWithSearchParam(index, value);
  updateSearchParams();
}

void PublicSerachController::beginToSearch() {
  // Before the view has loaded the field is null, and the search then runs on the advanced choices
  // with an empty name.
  const std::string name = searchFriendField_ ? searchFriendField_->text() : std::string();
  auto screen = base::make<SearchResultController>();
  // The criteria and the course flag are handed over before the push, so the results screen has
  // both by the time it is shown. Without a navigation controller the new screen is simply
  // dropped.
  screen->initWithData(form_.criteria(name));
  screen->setInCourseContext(inCourseContext_);
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

bool PublicSerachController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgRevealDragBeganRight) return closeKeyboard();
  // Only a picker's answer with result 0 goes further. Other messages, and answers with another
  // result, leave the form untouched and unclaimed.
  if (type != kTaskMsgPickerSchoolChosen || result != 0) return false;
  FriendSearchForm::Applied applied;
  // The class of the record selects the apply call, and an enrolment year arrives as a plain
  // string. form_ decides what the record means for the row that was tapped.
  if (auto province = arg.objectAs<DMProvince>()) {
    // The flag is text in the record: exactly "true" counts as true, and any other text as false.
    applied = form_.applyProvince(province->provinceId, province->name, province->provinCity == "true");
  } else if (auto city = arg.objectAs<DMCity>()) {
    applied = form_.applyCity(city->cityId, city->name);
  } else if (auto college = arg.objectAs<DMCollege>()) {
    applied = form_.applySchool(college->collegeId, college->group_id, college->name);
  } else if (auto department = arg.objectAs<DMDepartment>()) {
    applied = form_.applyDepartment(department->departmentId, department->name);
  } else if (arg.isString()) {
    applied = form_.applyYear(arg.string());
  }
  carryOut(applied);
  // Every open screen that asked a picker may take the same record.
  return false;
}

void PublicSerachController::carryOut(const FriendSearchForm::Applied& applied) {
  // An ignored record changes neither the rows nor the navigation stack.
  if (applied.then == FriendSearchForm::Then::Ignored) return;
  // Runs before the navigation check, so the new choice is shown even when there is no stack to
  // move.
  reloadRows();
  auto nav = navigationController();
  if (!nav) return;
  switch (applied.then) {
    case FriendSearchForm::Then::PopPicker:
      nav->popViewControllerAnimated(true);
      break;
    case FriendSearchForm::Then::PushCities:
      // The province's id goes along as the picker's typeId, which ties the second picker to the
      // province just chosen.
      pushPicker(1, applied.provinceId, applied.title);
      break;
    case FriendSearchForm::Then::BackToHost: {
      // Back to the screen hosting the form, past a city picker pushed after a province one.
      std::shared_ptr<ui::ViewController> host = parentViewController();
      if (!host) host = std::static_pointer_cast<ui::ViewController>(shared_from_this());
      nav->popToViewController(host, true);
      break;
    }
    default:
      break;
  }
}

// The tests run in order of precedence: a toast ends the step, then comes the question for the
// school type, then a picker. A negative pickerType means there is nothing to push, while 0 is a
// valid type.
void PublicSerachController::follow(const FriendSearchForm::Step& step) {
  if (!step.toast.empty()) {
    TabrinToast::show(step.toast, true);
  } else if (step.asksSchoolType) {
    // Records that the type list was opened on the way to the school. didSelectRowAtIndexPath
    // reads it and resumes with the school step once a type is chosen.
    selectSchoolType_ = true;
    showTypeList(kTypeBeforeSchoolTag);
  } else if (step.pickerType >= 0) {
    pushPicker(step.pickerType, step.typeId, step.title);
  }
}

void PublicSerachController::pushPicker(int type, const std::string& typeId, const std::string& title) {
  auto nav = navigationController();
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  nav->pushViewController(picker, true);
}

void PublicSerachController::showSexSheet() {
  auto self = std::static_pointer_cast<PublicSerachController>(shared_from_this());
  // The button order matters: clickedButtonAtIndex translates positions into sex values, so
  // reordering these titles requires changing that mapping too.
  sexSheet_ = ui::ActionSheet::create("搜男搜女", std::weak_ptr<ui::ActionSheetDelegate>(self), "取消", "女",
                                      {"男", "全部"});
  sexSheet_->setTag(kSexSheetTag);
  // The sheet rises over every window; the view only says where it was asked from.
  sexSheet_->showInView(view().get());
}

void PublicSerachController::showTypeList(int tag) {
  auto alert = SBTableAlert::create("学校类型", "取消");
  // The tag is put on the alert's view before show() because the data source methods read it there
  // to choose between the two-row and the three-row list.
  alert->view().setTag(tag);
  alert->setStyle(SBTableAlert::kStyleShaded);
  auto self = std::static_pointer_cast<PublicSerachController>(shared_from_this());
  alert->setDataSource(std::weak_ptr<SBTableAlertDataSource>(self));
  alert->setDelegate(std::weak_ptr<SBTableAlertDelegate>(self));
  alert->show();
}

// Each row kind has a section of its own, so the section number is the index into form_.rows() and
// the row number is always 0.
std::size_t PublicSerachController::numberOfSectionsInTableView(ui::TableView&) { return form_.rows().size(); }

std::size_t PublicSerachController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> PublicSerachController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  // Rebuilt on every display: a reused cell keeps nothing of the row it showed.
  ui::View& content = cell->contentView();
  while (!content.subviews().empty()) content.subviews().back()->removeFromSuperview();
  // A section past the end of the rows gets kind -1 instead of reading outside the vector.
  const int kind = indexPath.section < form_.rows().size() ? form_.rows()[indexPath.section] : -1;

  // Centred in the row: (40 - 18) / 2 puts the arrow 11 from the top.
  auto arrow = ui::ImageView::create(gfx::Rect(15, (kRowHeight - 18) / 2, 12.6, 18));
  arrow->setImage(gfx::Image::named("setting_arrow_image"));
  content.addSubview(arrow);
  auto title = ui::Label::create(gfx::Rect(38, 0, 120, kRowHeight));
  title->setBackgroundColor(gfx::Color::clear());
  title->setTextColor(gfx::Color::darkGray());
  title->setFont(gfx::Font::systemFont(15));
  title->setText(FriendSearchForm::titleOf(kind));
  content.addSubview(title);
  // This label starts at x 95 while the title runs to 158, so their frames overlap. The value is
  // right-aligned and both backgrounds are clear, so one label does not paint over the other's
  // text unless the texts themselves meet.
  auto value = ui::Label::create(gfx::Rect(95, 0, 155, kRowHeight));
  value->setBackgroundColor(gfx::Color::clear());
  value->setTextColor(gfx::Color::darkGray());
  value->setFont(gfx::Font::boldSystemFont(15));
  value->setTextAlignment(gfx::TextAlignment::Right);
  value->setText(form_.valueOf(kind));
  content.addSubview(value);

  cell->setBackgroundView(ui::ImageView::create(gfx::Image::named("find_friend_textfieldBg")));
  auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
  selected->layer().setCornerRadius(4);
  // The rounded corners cut the background image only because the layer masks its content.
  selected->layer().setMasksToBounds(true);
  cell->setSelectedBackgroundView(selected);
  return cell;
}

double PublicSerachController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

// Together with the equal footer height this leaves a gap of 4 between neighbouring rows, each
// being a section.
double PublicSerachController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 2; }

double PublicSerachController::heightForFooterInSection(ui::TableView&, std::size_t) { return 2; }

void PublicSerachController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  closeKeyboard();
  if (indexPath.section >= form_.rows().size()) return;
  const int kind = form_.rows()[indexPath.section];
  // Called for every kind, including the two that ignore the step, because form_ has to know which
  // row was tapped last when an answer comes in.
  const FriendSearchForm::Step step = form_.tapRow(kind);
  if (kind == FriendSearchForm::kSex) {
    showSexSheet();
  } else if (kind == FriendSearchForm::kSchoolType) {
    showTypeList(kTypeListTag);
  } else {
    follow(step);
  }
}

void PublicSerachController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  // Tells the sex sheet apart from another sheet that might report to the same delegate.
  if (actionSheet.tag() != kSexSheetTag) return;
  // 女, 男, 全部; the cancel button means every sex too.
  const int sex = buttonIndex == 0 ? 2 : buttonIndex == 1 ? 1 : 0;
  updateWithSearchParam(FriendSearchForm::kSex, sex);
}

std::shared_ptr<ui::TableViewCell> PublicSerachController::cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                                const ui::IndexPath& indexPath) {
  // Cells come from the alert's own table, separate from the form's, and a reused one just gets
  // new text.
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kSearchFormTypeCell);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kSearchFormTypeCell);
  const auto& rows = searchFormTypeRows(tableAlert.view().tag());
  cell->textLabel()->setText(indexPath.row < rows.size() ? rows[indexPath.row] : std::string());
  return cell;
}

std::size_t PublicSerachController::numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t) {
  return searchFormTypeRows(tableAlert.view().tag()).size();
}

double PublicSerachController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kTypeRowHeight; }

void PublicSerachController::didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  // A row that is not on screen may have no cell, in which case the mark is skipped and the choice
  // still counts.
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  const int type = searchFormTypeOfRow(indexPath.row);
  if (tableAlert.view().tag() == kTypeListTag) {
    // A choice made from the type row itself uses the resetting variant and stops here, without
    // moving on to the school.
    form_.chooseSchoolTypeResetting(type);
    updateSearchParams();
    return;
  }
  form_.chooseSchoolType(type);
  updateSearchParams();
  if (selectSchoolType_) {
    // Cleared before follow(), because the school step may ask for the type again and set the flag
    // anew; clearing it afterwards would wipe that out. For example, choosing row 0 stores
    // kUniversity, clears the flag and then carries out the school step.
    selectSchoolType_ = false;
    follow(form_.schoolStep());
  }
}

bool PublicSerachController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  beginToSearch();
  // The return key has been fully handled here, so the field is told not to apply its default
  // behaviour.
  return false;
}
