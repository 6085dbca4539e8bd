// The profile completion page of the login card (view type 6): four rows (school, department,
// year of enrolment, home town) whose choices the owner makes on its pickers, and "确定".
#include <array>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Login/NewLoginView.h"

namespace {

// Each of the four sections takes one 38-point row and a 3-point footer, 4 × 41 = 164, which has
// to stay within the table's 180 because the table does not scroll. A fifth row would need 205.
constexpr double kImproveRowHeight = 38;
constexpr double kTableHeight = 180;
constexpr double kKindRowHeight = 50;
constexpr const char* kKindCellIdentifier = "detailCell";
constexpr const char* kRowCellIdentifier = "improveCell";

// `title` is the label shown in the row; `key` goes to the owner together with the school kind and
// tells it which picker was asked for.
struct Row {
  const char* title;
  const char* key;
};
// The position in this list is the table section. Both cellForRowAtIndexPath and
// didSelectRowAtIndexPath switch on the same numbers, so a changed order here has to be repeated
// there.
constexpr std::array<Row, 4> kRows = {{{"我的学校", "my_college"},
                                      {"我的学院", "my_department"},
                                      {"入学年份", "enroll_year"},
                                      {"我的家乡", "my_hometown"}}};
// The position matters here too: the alert's selection handler turns row 0 into kind 5 and row 1
// into kind 3.
constexpr std::array<const char*, 2> kKinds = {"大学", "高中"};

// Absent and null both become nullopt, which lets the callers leave a field as it was. An empty
// string still counts as a value and replaces the field.
std::optional<std::string> presentText(const base::Value& value) {
  if (!value.isPresent() || value.isNull()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

// The success view is hidden even when the page already exists, but the page is built and the
// owner told only the first time; a second tap keeps the choices already on show.
void NewLoginView::clickImproveAction() {
  if (registerSuccessView_) registerSuccessView_->setHidden(true);
  if (improveView_) return;
  if (auto owner = m_delegate()) owner->refreshNewLoginView(kTypeImprove);
  createImproveView();
  viewType_ = kTypeImprove;
}

void NewLoginView::createImproveView() {
  const double width = bounds().width();
  if (improveView_) improveView_->removeFromSuperview();
  // The clamp gives an empty page instead of a negative height when the view is shorter than its
  // head.
  improveView_ = ui::View::create(gfx::Rect(0, kHeadHeight, width, std::max(0.0, bounds().height() - kHeadHeight)));
  improveView_->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);

  auto heading = ui::Label::create(gfx::Rect(15, 10, width - 30, 30));
  heading->setText("完善个人资料（非必填项）");
  heading->setFont(gfx::Font::systemFont(14));
  heading->setTextColor(gfx::Color::fromRGB255(90, 90, 90));
  heading->setBackgroundColor(gfx::Color::clear());
  improveView_->addSubview(heading);

  infoTableView_ = ui::TableView::create(gfx::Rect(5, heading->frame().maxY(), width - 10, kTableHeight),
                                         ui::TableViewStyle::Grouped);
  infoTableView_->setScrollEnabled(false);
  infoTableView_->setBackgroundColor(gfx::Color::clear());
  infoTableView_->setSectionHeaderHeight(0);
  infoTableView_->setSectionFooterHeight(3);
  // These pointers share ownership with the view's existing shared_ptr while pointing at one of
  // its interfaces. A fresh shared_ptr made from `this` would start a second count and delete the
  // view twice.
  auto self = std::static_pointer_cast<NewLoginView>(shared_from_this());
  infoTableView_->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, static_cast<ui::TableViewDataSource*>(this)));
  infoTableView_->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, static_cast<ui::TableViewDelegate*>(this)));
  improveView_->addSubview(infoTableView_);

  doneBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(15, infoTableView_->frame().maxY() + 2, width - 30, 35));
  doneBtn_->setTitle("确定", ui::kControlStateNormal);
  doneBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  doneBtn_->titleLabel()->setFont(gfx::Font::systemFont(16));
  // The caps are half the image's size, so the corners keep their shape while the middle
  // stretches. If the image is not found, the button simply goes without that background.
  if (auto cyan = gfx::Image::named("common_btn_cyan")) doneBtn_->setBackgroundImage(cyan->stretchable(cyan->size().width / 2, cyan->size().height / 2), ui::kControlStateNormal);
  if (auto cyan = gfx::Image::named("common_btn_cyan_touch")) doneBtn_->setBackgroundImage(cyan->stretchable(cyan->size().width / 2, cyan->size().height / 2), ui::kControlStateHighlighted);
  onTap(*doneBtn_, &NewLoginView::doneAction);
  improveView_->addSubview(doneBtn_);
  addSubview(improveView_);

  // What the session already knows, unless the student has no school group yet.
  auto session = CampusSingleton::sharedInstance();
  const base::Value profile = session->basicInfoDic();
  if (session->student()["school_group_id"].stringValue() != "0" && profile.isDictionary()) {
    const base::Value schools = profile["sdatas"];
    if (schools.isArray() && schools.count() > 0) {
      // Of several schools, the last entry fills the rows. A member it lacks leaves the matching
      // field unchanged.
      const base::Value last = schools[schools.count() - 1];
      if (auto v = presentText(last["school_name"])) myCollege_ = v;
      if (auto v = presentText(last["depart_name"])) myDepartment_ = v;
      if (auto v = presentText(last["year"])) enrollYear_ = v;
    }
    const base::Value city = profile["birth_city"];
    const base::Value province = profile["birth_province"];
    // A city is shown after its province, separated by a space; without a usable city the province
    // stands alone. With neither, the home town keeps its earlier value.
    if (city.isString() && !city.stringValue().empty()) {
      myHometown_ = base::format("%@ %@", province, city);
    } else if (auto v = presentText(province)) {
      myHometown_ = v;
    }
  }
  // The session's values are stored after the table was made, so it has to read its rows again.
  infoTableView_->reloadData();
}

void NewLoginView::doneAction() {
  if (auto owner = m_delegate()) owner->improveMyCollegeInfo();
}

// `type` does not follow the section order: here 2 is the home town and 3 the year, while the
// table has the year in section 2 and the home town in section 3. An unknown type changes no
// field.
void NewLoginView::refreshImproveInfoWithSelectData(const std::string& text, int type) {
  switch (type) {
    case 0:
      myCollege_ = text;
      // A department belongs to the school it was picked for, so a new school clears it. Passing
      // the department first and the school second would therefore lose the department.
      if (myDepartment_) myDepartment_.reset();
      break;
    case 1: myDepartment_ = text; break;
    case 2: myHometown_ = text; break;
    case 3: enrollYear_ = text; break;
    default: break;
  }
  if (infoTableView_) infoTableView_->reloadData();
}

// Passing nullopt empties the row. This may be called before the page is built: the value is kept
// and shown when the table first loads.
void NewLoginView::setMyDepartment(std::optional<std::string> department) {
  myDepartment_ = std::move(department);
  if (infoTableView_) infoTableView_->reloadData();
}

void NewLoginView::fillSchoolField() {
  schoolKindAlert_ = SBTableAlert::create("亲,请选择学校类型", "取消");
  schoolKindAlert_->setStyle(SBTableAlert::kStyleShaded);
  auto self = std::static_pointer_cast<NewLoginView>(shared_from_this());
  schoolKindAlert_->setDataSource(std::shared_ptr<SBTableAlertDataSource>(self, static_cast<SBTableAlertDataSource*>(this)));
  schoolKindAlert_->setDelegate(std::shared_ptr<SBTableAlertDelegate>(self, static_cast<SBTableAlertDelegate*>(this)));
  schoolKindAlert_->show();
}

// ---- the completion table ----

std::size_t NewLoginView::numberOfSectionsInTableView(ui::TableView&) { return kRows.size(); }

// One row to a section lets the section footers make the 3-point gaps between rows.
std::size_t NewLoginView::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

double NewLoginView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kImproveRowHeight; }

double NewLoginView::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

double NewLoginView::heightForFooterInSection(ui::TableView&, std::size_t) { return 3; }

std::shared_ptr<ui::TableViewCell> NewLoginView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
  // The look is set once, when a cell is made; both texts are written on each call, since a reused
  // cell still carries those of another row.
  auto cell = tableView.dequeueReusableCellWithIdentifier(kRowCellIdentifier);
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kRowCellIdentifier);
    cell->setAccessoryView(ui::ImageView::create(gfx::Image::named("setting_arrow_image")));
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->layer().setCornerRadius(2);
    cell->setSelectedBackgroundView(selected);
    cell->textLabel()->setFont(gfx::Font::systemFont(14));
    cell->detailTextLabel()->setFont(gfx::Font::boldSystemFont(14));
  }
  const std::size_t section = std::min(indexPath.section, kRows.size() - 1);
  cell->textLabel()->setText(kRows[section].title);
  std::string value;
  switch (section) {
    case 0: value = myCollege_.value_or(""); break;
    case 1: value = myDepartment_.value_or(""); break;
    // The suffix is added only to a year that is set: "2012" shows as "2012年", and no year as an
    // empty text rather than a lone "年".
    case 2: value = enrollYear_ ? base::format("%@年", *enrollYear_) : std::string(); break;
    default: value = myHometown_.value_or(""); break;
  }
  cell->detailTextLabel()->setText(value);
  return cell;
}

void NewLoginView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto owner = m_delegate();
  switch (indexPath.section) {
    case 0:
      fillSchoolField();
      break;
    case 1:
      // With -1 no school kind has been chosen, and the tap ends here. This test comes before the
      // one for a missing school, so the alert appears only once a kind is known.
      if (collegeType_ == -1) return;
      if (!myCollege_) {
        alert("提示", "亲,请先选择学校信息!", "好的");
        return;
      }
      if (owner) owner->turnToControllerWithImproveSelectType(collegeType_, kRows[1].key);
      break;
    case 2:
      if (collegeType_ == -1) return;
      if (owner) owner->turnToControllerWithImproveSelectType(collegeType_, kRows[2].key);
      break;
    case 3:
      // The home town does not depend on the school, so this row opens its picker even while the
      // kind is still -1.
      if (owner) owner->turnToControllerWithImproveSelectType(collegeType_, kRows[3].key);
      break;
    default:
      break;
  }
}

// ---- the school-kind alert ----

std::size_t NewLoginView::numberOfSectionsInTableAlert(SBTableAlert&) { return 1; }

// The alert and the completion table share method names on this class; the type of the first
// parameter decides which of the two is being answered.
std::size_t NewLoginView::numberOfRowsInSection(SBTableAlert&, std::size_t) { return kKinds.size(); }

double NewLoginView::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kKindRowHeight; }

std::shared_ptr<ui::TableViewCell> NewLoginView::cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                       const ui::IndexPath& indexPath) {
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kKindCellIdentifier);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kKindCellIdentifier);
  cell->textLabel()->setText(indexPath.row < kKinds.size() ? kKinds[indexPath.row] : "");
  return cell;
}

void NewLoginView::didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  if (indexPath.row >= kKinds.size()) return;
  // The tapped row may have no cell to hand, in which case only the checkmark is left out.
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  // The kind has to be stored before the owner is called, because it is passed along with the
  // school key. It also unlocks the department and year rows.
  collegeType_ = indexPath.row == 0 ? 5 : 3;
  if (infoTableView_) infoTableView_->reloadData();
  if (auto owner = m_delegate()) owner->turnToControllerWithImproveSelectType(collegeType_, kRows[0].key);
}
