/*
 * Lists the schools a user can enter and opens the chosen one, driven by messages: requests leave
 * through sendMessage and answers arrive in handleMessage under the same type. Creation sends two
 * requests; once the stored rows have filled campusList_, mySchool_ and schoolDic_, a second
 * statistics query can name those schools. schoolDic_ shares its objects with the list, so counts
 * merged through the map appear at the next table reload. Adding goes from the type alert through
 * a chain of pickers steered by selectType_, and both adding and tapping a row end in
 * switchToColloge.
 */
#include "UI/CampusSpace/Controllers/SwitchCampusController.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMConcernedSchool.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/CampusSpace/Models/QueryParameter.h"
#include "UI/CampusSpace/View/ConcernedCampusCell.h"
#include "UI/CampusSpace/View/HotSchoolCell.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinDashLineView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Login/BasicInfSelectController.h"

BASE_REGISTER_CLASS(SwitchCampusController, TabrinContainerController)

namespace {

// One identifier per cell class, so a reused cell fits the section that asks for it.
constexpr const char* kSwitchHotCellId = "hotCellIdentifier";
constexpr const char* kSwitchCampusCellId = "campusCellIdentifier";
constexpr const char* kSwitchTypeCellId = "typeCellIdentifier";
constexpr const char* kSwitchPickSchoolTitle = "选择院校";
// The screens a chosen school opens, by field.
constexpr const char* kSwitchCampusHall = "CampusSpaceController";
// This name and the one above are looked up at run time in switchToColloge: after a class is
// renamed they still compile, and only the logged warning tells of it.
constexpr const char* kSwitchActivityPage = "ActiveMainPageController";

// Sections in the order shown. numberOfSectionsInTableView returns a plain 3, which has to change
// along with these.
constexpr std::size_t kSwitchSectionHot = 0;
constexpr std::size_t kSwitchSectionMine = 1;
constexpr std::size_t kSwitchSectionFollowed = 2;

// Type 0 is saved with each followed school, 1 is looked for in the server's replies, and 2 is
// given only to the own row built here.
constexpr int kSwitchFollowedType = 0;
constexpr int kSwitchRecommendedType = 1;
constexpr int kSwitchOwnType = 2;

// Any field other than the activities one gets the hall's path. The two paths must stay distinct,
// since handleMessage tells the fields apart by them.
const char* switchStatisticsPath(int field) {
  return field == SwitchCampusController::kFieldActivities ? "/campus/activity/school/visit"
                                                          : "/campus/myspace/school/visit";
}

// The own school's name: "school_name" of the last school of the profile.
std::string switchOwnSchoolName() {
  const base::Value schools = CampusSingleton::sharedInstance()->basicInfoDic()["sdatas"];
  const std::size_t count = schools.isArray() ? schools.count() : 0;
  // The count is tested first because it is unsigned: with no schools, count - 1 would wrap round
  // to a huge index.
  return count ? schools[count - 1]["school_name"].stringValue() : std::string();
}

}  // namespace

SwitchCampusController::SwitchCampusController() : SwitchCampusController(kFieldCampus) {}
// Takes the field as given, whereas initWithJS reduces other values to one of the two known
// fields.
SwitchCampusController::SwitchCampusController(int schoolField) : schoolField_(schoolField) {}
SwitchCampusController::~SwitchCampusController() = default;

void SwitchCampusController::didInit() {
  TabrinContainerController::didInit();
  // The order matters: didSelectRowAtIndexPath for the alert maps row 0 to the university type and
  // row 1 to the technical one.
  collegeTypeArray_ = {"大学", "中专技校"};
  selectType_ = kTypeNone;
  start();
}

// Runs at creation and again when initWithJS changes the field. The answer to the read triggers
// the fuller statistics query, so the request without a parameter is just the early one.
void SwitchCampusController::start() {
  started_ = true;
  sendMessage(kTaskMsgReadConcernedSchools, base::Value(schoolField_));
  sendRequestWithParameter(std::nullopt);
}

void SwitchCampusController::initWithJS(const base::Value& argument) {
  const base::Value field = argument["schoolField"];
  // Ignored without a "schoolField" or once the view is loaded; the field is settled before
  // anything is on screen.
  if (!field.isPresent() || isViewLoaded()) return;
  // Only the activities value selects that field: 1 stays 1, while 0 or 7 gives 0. An unchanged
  // field returns below without asking for everything twice.
  const int wanted = field.intValue() == kFieldActivities ? kFieldActivities : kFieldCampus;
  if (wanted == schoolField_) return;
  // Made by name as the hall's switcher: start over as the activities one. The first
  // statistics reply, for the other field, is told apart by its URL.
  schoolField_ = wanted;
  // The recommendation belongs to the field just left. updateData replaces it only when a reply
  // names a new one, so it has to be dropped here.
  hotSchool_.reset();
  start();
}

// ---- screen ----

void SwitchCampusController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("校园切换");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SwitchCampusController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SwitchCampusController>(shared_from_this());
  // The table and the gesture handlers get weak references. Strong ones would form a cycle, as
  // this controller owns the table, which holds them in turn.
  std::weak_ptr<SwitchCampusController> weakSelf = self;
  tableView_ = ui::TableView::create(contentView()->contentArea(), ui::TableViewStyle::Grouped);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundView(nullptr);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setTableFooterView(makeFooter(tableView_->bounds().width()));

  auto press = base::make<ui::LongPressGestureRecognizer>();
  press->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer& recognizer) {
    // A long press passes through several states; acting on Began alone turns editing on while the
    // finger is still down, and once per press.
    if (recognizer.state() != ui::GestureRecognizerState::Began) return;
    if (auto me = weakSelf.lock()) me->actionEdit();
  });
  tableView_->addGestureRecognizer(press);
  auto tap = base::make<ui::TapGestureRecognizer>();
  tap->addTarget(weakSelf, [weakSelf](ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != ui::GestureRecognizerState::Ended) return;
    if (auto me = weakSelf.lock()) me->actionNormal();
  });
  // The delegate call lands in shouldReceiveTouch, which keeps this tap from competing with row
  // selection outside editing.
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  tableView_->addGestureRecognizer(tap);

  contentView()->addSubview(tableView_);
  // Answers may have come in before the table existed; fillData and updateData then only stored
  // them, and this reload shows them.
  tableView_->reloadData();
}

std::shared_ptr<ui::View> SwitchCampusController::makeFooter(double width) {
  auto footer = ui::View::create(gfx::Rect(0, 0, width, kFooterHeight));
  footer->setBackgroundColor(gfx::Color::clear());
  // Centred by hand: a width of 320 puts the button at x = 70, leaving 70 on either side. The
  // flexible margins set below keep it centred when the width changes.
  auto button = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect((width - 180) / 2, 20, 180, 35), "添加学校入口",
                                                           "common_btn_cyan");
  button->setImage(gfx::Image::named("campus_switch_add"), ui::kControlStateNormal);
  if (auto* image = button->imageView()) image->setContentMode(ui::ContentMode::ScaleAspectFit);
  button->setImageEdgeInsets(gfx::EdgeInsets(10, 0, 10, 0));
  button->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  // The footer belongs to the table and so to this controller; a strong capture in the button's
  // handler would keep the screen alive for good.
  std::weak_ptr<SwitchCampusController> weakSelf =
      std::static_pointer_cast<SwitchCampusController>(shared_from_this());
  button->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->actionAddCampus();
      },
      ui::kControlEventTouchUpInside);
  footer->addSubview(button);
  return footer;
}

// ---- results ----

bool SwitchCampusController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgSchoolStatistics: {
      if (result != 0) return false;
      // A reply to a query of the other field (a switcher made by name, then turned into the
      // activities one) is not this screen's.
      const base::Value url = arg[UpLoadResource::kKeyURL];
      // Only the start of the URL is compared, so replies with and without a parameter both pass.
      // With field 1, a reply from "/campus/myspace/school/visit" is turned away because the
      // expected path is "/campus/activity/school/visit".
      if (url.isString() && url.stringValue().rfind(statisticsURL(schoolField_, std::nullopt), 0) != 0) return false;
      updateData(DMConcernedSchool::parseServerDictionary(arg));
      return true;
    }
    case kTaskMsgSaveConcernedSchools:
      return true;
    case kTaskMsgReadConcernedSchools:
      // The rows must be in before the query is built, since requestSchoolStat reads mySchool_ and
      // campusList_.
      fillData(arg);
      requestSchoolStat();
      return true;
    // The row leaves the list here, when the removal is answered, and not at the swipe that asked
    // for it.
    case kTaskMsgRemoveConcernedSchool: {
      auto school = arg.objectAs<DMConcernedSchool>();
      if (!school) return true;
      removeSchool(school);
      return false;
    }
    case kTaskMsgPickerSchoolChosen:
      if (result != 0) return false;
      return takePickerChoice(arg);
    default:
      return false;
  }
}

void SwitchCampusController::fillData(const base::Value& rows) {
  // The list is rebuilt from the stored rows on each read, so a repeated read does not double
  // them.
  campusList_.clear();
  const base::Value schools = DMConcernedSchool::parseDBArray(rows);
  for (std::size_t i = 0; i < schools.count(); ++i) {
    auto school = schools[i].objectAs<DMConcernedSchool>();
    if (!school) continue;
    campusList_.push_back(school);
    // List and map point to the same object: mergeStatistics writes counts through the map, and
    // the table reads them through the list.
    schoolDic_[school->group_id] = school;
  }
  // The own school is not taken from the stored rows: it is built from the session's profile at
  // each read, with the type that marks it as own.
  auto mine = base::make<DMConcernedSchool>();
  mine->user_id = CampusSingleton::sharedInstance()->currentUserID();
  mine->type = kSwitchOwnType;
  mine->field = schoolField_;
  mine->school_name = switchOwnSchoolName();
  const base::Value groupId = CampusSingleton::sharedInstance()->student()["school_group_id"];
  // Kept as a string because the map is keyed by it. A profile without a group id gives the empty
  // string.
  mine->group_id = groupId.isPresent() ? groupId.description() : std::string();
  // After the followed ones: a followed school with the own id gives its place to this row.
  schoolDic_[mine->group_id] = mine;
  mySchool_ = mine;
  if (tableView_) tableView_->reloadData();
}

void SwitchCampusController::requestSchoolStat() {
  // With three followed schools the query has four entries, with times 0, 1, 1, 1.
  std::vector<std::shared_ptr<QueryParameter>> parameters;
  // Group ids are 64-bit: an id past 2^31 keeps its value (a 32-bit read would change it).
  if (mySchool_) parameters.push_back(base::make<QueryParameter>(base::Value(mySchool_->group_id).longLongValue(), 0));
  for (const auto& school : campusList_)
    parameters.push_back(base::make<QueryParameter>(base::Value(school->group_id).longLongValue(), 1));
  // Before fillData has run there is neither an own school nor a list, and nothing is sent.
  if (parameters.empty()) return;
  sendRequestWithParameter(serializeParameters(parameters));
}

// Joins the entries' bytes without a separator and encodes the whole once. Encoding each entry
// alone and joining the texts could put "=" padding in the middle. Null entries are skipped.
std::string SwitchCampusController::serializeParameters(const std::vector<std::shared_ptr<QueryParameter>>& parameters) {
  std::string bytes;
  for (const auto& parameter : parameters)
    if (parameter) bytes += parameter->data();
  return base::Crypto::base64Encode(std::string_view(bytes));
}

// Serves both to send a query and, without a parameter, as the prefix that handleMessage checks
// replies against. A change to how the path is built therefore affects both.
std::string SwitchCampusController::statisticsURL(int schoolField, const std::optional<std::string>& parameter) {
  const std::string path = switchStatisticsPath(schoolField);
  if (!parameter) return ApiURL::user(path);
  // The Base64 text goes in as one query value: "+", "/" and "=" are escaped, so the server's
  // query parser gives back exactly the text sent ("+" would otherwise read as a blank).
  return ApiURL::user(path + "?parameter=%@", {*parameter});
}

void SwitchCampusController::sendRequestWithParameter(const std::optional<std::string>& parameter) {
  // The URL goes out as the message's argument and carries the field in its path, so a later
  // change of schoolField_ does not alter a query already sent.
  sendMessage(kTaskMsgSchoolStatistics, base::Value(statisticsURL(schoolField_, parameter)));
}

void SwitchCampusController::updateData(const base::Value& schools) {
  // A reply that names no recommended school leaves the earlier one showing, so the second query's
  // answer need not repeat it.
  if (auto hot = mergeStatistics(schools, schoolDic_, schoolField_)) hotSchool_ = hot;
  if (tableView_) tableView_->reloadData();
}

// The map is const but the schools it points to are not: counts are written straight into the
// objects the table shows. Given a recommended A, a known B and an unknown C, it returns A,
// updates B and passes over C.
std::shared_ptr<DMConcernedSchool> SwitchCampusController::mergeStatistics(const base::Value& schools,
                                                                           const SchoolsByGroup& known, int field) {
  std::shared_ptr<DMConcernedSchool> hot;
  for (std::size_t i = 0; i < schools.count(); ++i) {
    auto school = schools[i].objectAs<DMConcernedSchool>();
    if (!school) continue;
    // A recommended entry ends here, before the lookup: its counts go to the top row only, even if
    // the same group id is also followed.
    if (school->type == kSwitchRecommendedType) {
      school->field = field;
      hot = school;
      continue;
    }
    auto it = known.find(school->group_id);
    if (it == known.end() || !it->second) continue;  // not a school of this screen
    // Just the two counts are copied, so the name and province stay as they were stored.
    it->second->student_count = school->student_count;
    it->second->message_count = school->message_count;
  }
  return hot;
}

// ---- adding ----

void SwitchCampusController::actionAddCampus() {
  auto alert = SBTableAlert::create("亲,请选择学校类型", "取消");
  alert->setStyle(SBTableAlert::kStyleShaded);
  // The alert's callbacks share their names with the table's; the overloads are told apart by
  // their first parameter, SBTableAlert& or ui::TableView&.
  alert->view().setTag(kTypeAlertTag);
  auto self = std::static_pointer_cast<SwitchCampusController>(shared_from_this());
  alert->setDataSource(self);
  alert->setDelegate(self);
  alert->show();
}

std::shared_ptr<ui::TableViewCell> SwitchCampusController::cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kSwitchTypeCellId);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kSwitchTypeCellId);
  const std::size_t row = indexPath.row;
  // A row past the end gives a lone blank instead of reading beyond the array.
  cell->textLabel()->setText(
      base::format(" %@", row < collegeTypeArray_.size() ? collegeTypeArray_[row] : std::string()));
  return cell;
}

std::size_t SwitchCampusController::numberOfRowsInSection(SBTableAlert&, std::size_t) {
  return collegeTypeArray_.size();
}

std::size_t SwitchCampusController::numberOfSectionsInTableAlert(SBTableAlert&) { return 1; }

double SwitchCampusController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kTypeRowHeight; }

void SwitchCampusController::didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  // Must be set before the first picker answers: takePickerChoice reads selectType_ at each later
  // step to decide which picker follows.
  if (indexPath.row == 0) {
    selectType_ = kTypeUniversity;
  } else if (indexPath.row == 1) {
    selectType_ = kTypeTechnical;
  }
  // The first step is the same for both types and starts from no parent id, hence the empty
  // string.
  pushPicker(0, "", "选择省市");
}

void SwitchCampusController::pushPicker(int type, const std::string& typeId, const std::string& title) {
  auto nav = navigationController();
  // Outside a navigation controller there is nowhere to push, and the choice ends here without
  // effect.
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  nav->pushViewController(picker, true);
}

// Each picker answer comes in as its own message, and the class of the chosen object tells which
// step it belongs to. For a university, a province opens picker 3, a city opens picker 2 and a
// college ends the walk. While selectType_ is kTypeNone no choice is taken.
bool SwitchCampusController::takePickerChoice(const base::Value& choice) {
  auto province = choice.objectAs<DMProvince>();
  auto city = choice.objectAs<DMCity>();
  auto college = choice.objectAs<DMCollege>();
  if (selectType_ == kTypeUniversity) {
    if (province) {
      // Remembered because the college arrives in a later message, and storeAndSwitch needs the
      // province's name then.
      selectedProvince_ = province;
      pushPicker(3, province->provinceId, kSwitchPickSchoolTitle);
      return true;
    }
    if (city) {
      pushPicker(2, city->cityId, kSwitchPickSchoolTitle);
      return false;
    }
    if (college) {
      // The own university is opened, not followed.
      if (!mySchool_ || college->group_id != mySchool_->group_id) {
        storeAndSwitch(college);
      } else {
        switchToColloge(college);
      }
      return true;
    }
    return false;
  }
  if (selectType_ == kTypeTechnical) {
    if (province) {
      selectedProvince_ = province;
      // provinCity is text, compared exactly: "true" goes from the province straight to the
      // schools through picker 5. Any other value puts the city step in between, picker 1 and then
      // picker 4.
      if (province->provinCity == "true") {
        pushPicker(5, province->provinceId, kSwitchPickSchoolTitle);
      } else {
        pushPicker(1, province->provinceId, "学校城市");
      }
      return false;
    }
    if (city) {
      pushPicker(4, city->cityId, kSwitchPickSchoolTitle);
      return false;
    }
    if (college) {
      storeAndSwitch(college);
      return true;
    }
  }
  return false;
}

// Builds the followed row from the college and the remembered province, leaving province_name
// alone when there is none. The row is not added to campusList_, because a successful switch takes
// this screen off the stack.
void SwitchCampusController::storeAndSwitch(const std::shared_ptr<DMCollege>& college) {
  auto school = base::make<DMConcernedSchool>();
  school->user_id = CampusSingleton::sharedInstance()->currentUserID();
  school->type = kSwitchFollowedType;
  school->field = schoolField_;
  school->school_name = college->name;
  school->group_id = college->group_id;
  if (selectedProvince_) school->province_name = selectedProvince_->name;
  // Sent before switching, while this screen is still in place.
  sendMessage(kTaskMsgSaveConcernedSchools, base::Value(school));
  switchToColloge(college);
}

// ---- opening ----

void SwitchCampusController::switchToColloge(const std::shared_ptr<DMCollege>& college) {
  if (!college) return;
  auto nav = navigationController();
  const char* name = schoolField_ == kFieldActivities ? kSwitchActivityPage : kSwitchCampusHall;
  const base::Class* cls = base::Class::named(name);
  // All checks come before anything is popped: if the class is unknown or is no view controller,
  // the user stays on this screen.
  if (!nav || !cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(name));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  if (schoolField_ == kFieldActivities) {
    // The school's activity counts by type: the page shows what the store holds, and the
    // home saves this download's answer, after which the page reads the store again.
    sendMessage(kTaskMsgActivityTypeList,
                base::Value(ApiURL::user("/campus/activity/%@/sum", {college->group_id})));
    // The activity page gets the name and id as separate entries next to the college; the hall
    // gets the college alone.
    screen->initWithJS(base::Value::dictionary({{"schoolName", base::Value(college->name)},
                                                {"groupID", base::Value(college->group_id)},
                                                {"college", base::Value(college)}}));
  } else {
    screen->initWithJS(base::Value::dictionary({{"college", base::Value(college)}}));
  }
  // Popping releases this screen; it stays alive until the new one is pushed.
  auto keep = shared_from_this();
  // Not animated, so the push that follows is the one transition the user sees.
  nav->popToRootViewControllerAnimated(false);
  nav->pushViewController(screen, true);
}

// ---- deleting ----

void SwitchCampusController::actionEdit() {
  if (tableView_) tableView_->setEditing(true, true);
}

void SwitchCampusController::actionNormal() {
  if (tableView_) tableView_->setEditing(false, true);
}

bool SwitchCampusController::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  // Outside editing the tap refuses each touch, which leaves taps on rows to the table's own
  // selection.
  if (!tableView_ || !tableView_->isEditing()) return false;
  // Made at the first touch during editing and then kept for later ones.
  if (!tapRule_) tapRule_ = std::make_shared<ControlsKeepTheirTaps>();
  return tapRule_->shouldReceiveTouch(recognizer, touch);
}

// Finds the row by object identity, not by group id: the message has to bring back the same object
// that commitEditingStyle sent.
void SwitchCampusController::removeSchool(const std::shared_ptr<DMConcernedSchool>& school) {
  std::size_t index = 0;
  while (index < campusList_.size() && campusList_[index] != school) ++index;
  if (index == campusList_.size()) return;  // no longer listed
  if (!tableView_) {
    campusList_.erase(campusList_.begin() + static_cast<std::ptrdiff_t>(index));
    return;
  }
  // Inside the update block the deleted row and the list must agree: with five schools,
  // numberOfRowsInSection has to report four by endUpdates. The index is worked out beforehand, as
  // erasing shifts the later rows.
  tableView_->beginUpdates();
  tableView_->deleteRowsAtIndexPaths({ui::IndexPath(kSwitchSectionFollowed, index)}, ui::TableViewRowAnimation::Fade);
  campusList_.erase(campusList_.begin() + static_cast<std::ptrdiff_t>(index));
  tableView_->endUpdates();
}

// ---- table ----

std::size_t SwitchCampusController::numberOfSectionsInTableView(ui::TableView&) { return 3; }

std::size_t SwitchCampusController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  // The recommended and own sections have one row even before their data is there.
  return section == kSwitchSectionFollowed ? campusList_.size() : 1;
}

// Null means nothing to show or open yet: no recommendation so far, no own school read, or a row
// past the list's end.
std::shared_ptr<DMConcernedSchool> SwitchCampusController::schoolAt(const ui::IndexPath& indexPath) const {
  if (indexPath.section == kSwitchSectionHot) return hotSchool_;
  if (indexPath.section == kSwitchSectionMine) return mySchool_;
  return indexPath.row < campusList_.size() ? campusList_[indexPath.row] : nullptr;
}

std::shared_ptr<ui::TableViewCell> SwitchCampusController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  if (indexPath.section == kSwitchSectionHot) {
    // The cast gives null both for an empty reuse queue and for a cell of another class, and a new
    // cell is made in either case.
    auto cell = std::dynamic_pointer_cast<HotSchoolCell>(tableView.dequeueReusableCellWithIdentifier(kSwitchHotCellId));
    if (!cell) cell = base::make<HotSchoolCell>(ui::TableViewCellStyle::Default, kSwitchHotCellId);
    cell->updateWithData(hotSchool_);
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<ConcernedCampusCell>(tableView.dequeueReusableCellWithIdentifier(kSwitchCampusCellId));
  if (!cell) cell = base::make<ConcernedCampusCell>(ui::TableViewCellStyle::Default, kSwitchCampusCellId);
  // The background is set on each pass because a reused cell still carries that of the row it
  // served before.
  if (indexPath.section == kSwitchSectionMine) {
    cell->setBackgroundImageWithName("campus_switch_concerned_mine");
  } else {
    // Three pictures take turns: rows 0, 1 and 2 use _0, _1 and _2, and row 3 starts again with
    // _0.
    cell->setBackgroundImageWithName(base::format("campus_switch_concerned_%d", static_cast<int>(indexPath.row % 3)));
  }
  // Until the stored rows are in, the own row shows the profile's school without counts.
  if (auto school = schoolAt(indexPath)) {
    cell->updateWithData(school);
  } else if (indexPath.section == kSwitchSectionMine) {
    auto pending = base::make<DMConcernedSchool>();
    pending->type = kSwitchOwnType;
    pending->field = schoolField_;
    pending->school_name = switchOwnSchoolName();
    cell->updateWithData(pending);
  }
  return cell;
}

double SwitchCampusController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.section == kSwitchSectionHot ? HotSchoolCell::cellHeight() : ConcernedCampusCell::cellHeight();
}

// These heights have to match the frames built in viewForHeaderInSection, which uses the same
// constants. The first section has neither height nor view.
double SwitchCampusController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  if (section == kSwitchSectionMine) return kMineHeaderHeight;
  if (section == kSwitchSectionFollowed) return kFollowedHeaderHeight;
  return 0;
}

std::shared_ptr<ui::View> SwitchCampusController::viewForHeaderInSection(ui::TableView& tableView,
                                                                         std::size_t section) {
  const double width = tableView.bounds().width();
  if (section == kSwitchSectionMine) return TabrinDashLineView::create(gfx::Rect(0, 0, width, kMineHeaderHeight));
  if (section != kSwitchSectionFollowed) return nullptr;
  auto header = ui::View::create(gfx::Rect(0, 0, width, kFollowedHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  auto line = TabrinDashLineView::create(gfx::Rect(0, 0, width, 10));
  line->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  header->addSubview(line);
  // The dashed line takes the top 10 and the label the next 30, which fills the header's 40.
  auto label = ui::Label::create(gfx::Rect(20, 10, width - 20, 30));
  label->setText("关注学校列表");
  label->setTextColor(gfx::Color::gray());
  label->setFont(gfx::Font::systemFont(15));
  label->setBackgroundColor(gfx::Color::clear());
  label->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  header->addSubview(label);
  return header;
}

bool SwitchCampusController::canEditRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Only followed schools can be removed; the recommended and own rows stay fixed while the table
  // is editing.
  return indexPath.section == kSwitchSectionFollowed;
}

ui::TableViewCellEditingStyle SwitchCampusController::editingStyleForRowAtIndexPath(ui::TableView&,
                                                                                    const ui::IndexPath&) {
  return ui::TableViewCellEditingStyle::Delete;
}

void SwitchCampusController::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                                const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::Delete || indexPath.section != kSwitchSectionFollowed) return;
  if (indexPath.row >= campusList_.size()) return;
  // Only asks for the removal. The row stays until the answer reaches handleMessage, which calls
  // removeSchool.
  sendMessage(kTaskMsgRemoveConcernedSchool, base::Value(campusList_[indexPath.row]));
}

void SwitchCampusController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto school = schoolAt(indexPath);
  if (!school) return;
  // A listed school is turned into a college so that rows and picker choices open the same way.
  // The id and name are the two fields switchToColloge reads itself; the object is also handed on
  // to the new screen.
  auto college = base::make<DMCollege>();
  college->group_id = school->group_id;
  college->name = school->school_name;
  switchToColloge(college);
}
