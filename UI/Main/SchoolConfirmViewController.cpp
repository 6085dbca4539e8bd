/*
 * Leads the user from the card through the school type and the pickers to a profile update. The
 * type alert sets selectType_, and handleMessage uses it to decide which picker follows each
 * choice. A college chosen there is kept in collegeData_ and sent to the server, and the card
 * shows its name when the update is answered with result 0. The card and the progress overlay are
 * made in viewDidLoad, so the methods that touch them need the view to be loaded first.
 */
#include "UI/Main/SchoolConfirmViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/Control.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/CardScreenGround.h"
#include "UI/Common/Views/ControlsKeepTheirTaps.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Login/BasicInfSelectController.h"

BASE_REGISTER_CLASS(SchoolConfirmViewController, BaseViewController)

namespace {
constexpr double kStatusBar = 20;
constexpr double kCardInset = 20;
constexpr double kCardHeight = 275;
constexpr const char* kTypeCellIdentifier = "detailCell";
constexpr const char* kPickSchoolTitle = "选择院校";

}  // namespace

SchoolConfirmViewController::SchoolConfirmViewController()
    : collegeTypeArray_{"大学", "中专技校"} {}

SchoolConfirmViewController::~SchoolConfirmViewController() = default;

void SchoolConfirmViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Held in a member as well as passed on, so the rule lives at least as long as this screen.
  maskTapRule_ = std::make_shared<ControlsKeepTheirTaps>();
  CardScreenGround::lay(
      *this, weakSelf,
      [weakSelf] {
        if (auto self = std::static_pointer_cast<SchoolConfirmViewController>(weakSelf.lock()))
          self->clickToDisappear();
      },
      maskTapRule_);
  auto root = view();

  // A card that already exists is used again and keeps the delegate it was given when it was made.
  if (!schoolConfirmView_) {
    // On a screen of 320 by 568 the card is 280 wide at x = 20, and its top is at (568 - 20 - 200)
    // / 2 = 174.
    schoolConfirmView_ = base::make<SchoolConfirmView>(
        gfx::Rect(kCardInset, (screen.height() - kStatusBar - 200) / 2,
                  screen.width() - 2 * kCardInset, kCardHeight));
    schoolConfirmView_->setM_delegate(
        std::static_pointer_cast<SchoolConfirmViewController>(shared_from_this()));
  }
  root->addSubview(schoolConfirmView_);

  progressHUB_ = ui::ProgressHUD::create(root);
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);

  // The school of the profile: the last of its schools (none: an empty label).
  const base::Value schools = CampusSingleton::sharedInstance()->basicInfoDic()["sdatas"];
  const std::size_t count = schools.isArray() ? schools.count() : 0;
  // The count is unsigned, so the test for zero must come before count - 1, which would otherwise
  // wrap to a huge index. With three schools the name comes from index 2.
  schoolConfirmView_->setSchoolInfo(count ? schools[count - 1]["school_name"].stringValue() : "");
}

void SchoolConfirmViewController::actiondismissSchoolView() { clickToDisappear(); }

void SchoolConfirmViewController::clickToDisappear() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseInOut;
  // The animation holds the card and the root view themselves, so it can change them without the
  // screen. The completion holds the screen weakly and asks for its removal only if it still
  // exists.
  auto card = schoolConfirmView_;
  auto root = view();
  ui::View::animate(
      kDisappearDuration, 0, options,
      [card, root] {
        card->setTransform(gfx::AffineTransform::makeScale(0.01, 0.01));
        card->setAlpha(0);
        root->setAlpha(0);
      },
      [weakSelf](bool) {
        if (auto self = std::static_pointer_cast<SchoolConfirmViewController>(weakSelf.lock()))
          self->removeView();
      });
}

void SchoolConfirmViewController::removeView() {
  Global::sendMessageToControllers(kTaskMsgCloseLoginFlow, 0, base::Value(shared_from_this()));
}

void SchoolConfirmViewController::actionToSelectSchool() {
  auto alert = SBTableAlert::create("亲,请选择学校类型", "取消");
  alert->view().setTag(kTypeAlertTag);
  alert->setStyle(SBTableAlert::kStyleShaded);
  // This screen serves as both data source and delegate of the alert, so the rows and the handling
  // of a tap come from the methods further down.
  auto self = std::static_pointer_cast<SchoolConfirmViewController>(shared_from_this());
  alert->setDataSource(self);
  alert->setDelegate(self);
  alert->show();
}

void SchoolConfirmViewController::disappearSchoolConfiremView() {
  // The removal is requested before the delegate is told, so schoolDone runs with the request for
  // closing the card already sent. There is no fade on this path, unlike a tap on the mask.
  removeView();
  if (auto owner = delegate()) owner->schoolDone();
}

void SchoolConfirmViewController::TheSchoolName(const std::string& name) {
  // Changes the text on the card only: collegeData_ keeps its value and no profile update is sent.
  schoolConfirmView_->setSchoolInfo(name);
  popBack();
}

bool SchoolConfirmViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgPickerSchoolChosen) {
    // A choice with a non-zero result is left alone, and the pickers stay where they are.
    if (result != 0) return false;
    // The kind of object in the message tells which step was answered: a province or a city leads
    // to a further picker, a college ends the choice.
    auto province = arg.objectAs<DMProvince>();
    auto city = arg.objectAs<DMCity>();
    auto college = arg.objectAs<DMCollege>();
    // For a university a province leads straight to picker 3 with the province's id, and a city
    // leads to picker 2 with the city's id.
    if (selectType_ == kTypeUniversity) {
      if (province) {
        pushPicker(3, province->provinceId, kPickSchoolTitle);
        return true;
      }
      if (city) pushPicker(2, city->cityId, kPickSchoolTitle);
    } else if (selectType_ == kTypeVocational) {
      if (province) {
        // A province marked "true" has no city step: picker 5 takes the province's id directly.
        // Otherwise picker 1 offers the cities, and the city chosen there comes back as a new
        // message and opens picker 4.
        if (province->provinCity == "true") {
          pushPicker(5, province->provinceId, kPickSchoolTitle);
        } else {
          pushPicker(1, province->provinceId, "学校城市");
        }
      }
      if (city) pushPicker(4, city->cityId, kPickSchoolTitle);
    } else {
      // No school type has been chosen, so there is no route to follow and the choice is dropped.
      return false;
    }
    if (college) {
      // The pickers are closed first, so the progress overlay shown by selectSchoolDone appears on
      // the screen the user has come back to.
      popBack();
      selectSchoolDone(college);
      return true;
    }
    return false;
  }
  if (type == kTaskMsgSchoolSearchChosen) {
    // The search answers with a college or with a plain text. Both are shown at once, without a
    // profile update, and only a college is kept in collegeData_.
    if (auto college = arg.objectAs<DMCollege>()) {
      schoolConfirmView_->setSchoolInfo(college->name);
      collegeData_ = college;
      popBack();
    } else if (arg.isString()) {
      schoolConfirmView_->setSchoolInfo(arg.string());
      popBack();
    }
    return false;
  }
  if (type == kTaskMsgUpdateStudent) {
    if (result == 0) {
      progressHUB_->hide(true);
      // The name was held back until this answer. The test covers an update that arrives while no
      // college is kept.
      schoolConfirmView_->setSchoolInfo(collegeData_ ? collegeData_->name : "");
    }
    return false;
  }
  return BaseViewController::handleMessage(type, result, std::move(arg));
}

void SchoolConfirmViewController::selectSchoolDone(const std::shared_ptr<DMCollege>& college) {
  if (!college) return;
  // Kept before sending, because the handler of the answer reads the name from here.
  collegeData_ = college;
  // The type goes out as text and under two keys: a university gives "5" for both, a vocational
  // school "4".
  const std::string kind = base::format("%d", selectType_);
  base::Value school = base::Value::dictionary({
      {"basicInfSchoolType", base::Value(kind)},
      {"type", base::Value(kind)},
      {"school_name", base::Value(college->name)},
      {"school_serverId", base::Value(college->collegeId)},
      {"school_address_province_id", base::Value(college->provinceId)},
      {"school_address_city_id", base::Value(college->city_id)},
  });
  const base::Value profile = CampusSingleton::sharedInstance()->basicInfoDic();
  base::Value body = base::Value::dictionary();
  for (const char* part : {"data", "fdata", "pdata"}) {
    const base::Value entry = profile[part];
    // Parts that are absent, or that hold no schools, are left out of the update. If only "data"
    // and "pdata" have "sdatas", the body carries just those two.
    if (!entry.isDictionary() || !entry["sdatas"].isPresent()) continue;
    // The part's other fields go along unchanged. Its list of schools is replaced, not extended: a
    // part with three schools is sent with the new one alone.
    base::Value copy = entry.copy();
    copy.set("sdatas", base::Value::array({school}));
    body.set(part, copy);
  }
  sendMessage(kTaskMsgUpdateStudent, body);
  progressHUB_->show(true);
}

std::shared_ptr<ui::TableViewCell> SchoolConfirmViewController::cellForRowAtIndexPath(
    SBTableAlert& tableAlert, const ui::IndexPath& indexPath) {
  auto cell = tableAlert.tableView().dequeueReusableCellWithIdentifier(kTypeCellIdentifier);
  if (!cell) cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kTypeCellIdentifier);
  const std::size_t row = indexPath.row;
  // A row past the end of the list gets a blank text instead of an out-of-range read.
  cell->textLabel()->setText(
      base::format(" %@", row < collegeTypeArray_.size() ? collegeTypeArray_[row] : std::string()));
  return cell;
}

std::size_t SchoolConfirmViewController::numberOfRowsInSection(SBTableAlert&, std::size_t) {
  return collegeTypeArray_.size();
}

std::size_t SchoolConfirmViewController::numberOfSectionsInTableAlert(SBTableAlert&) { return 1; }

double SchoolConfirmViewController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) {
  return kTypeRowHeight;
}

void SchoolConfirmViewController::didSelectRowAtIndexPath(SBTableAlert& tableAlert,
                                                          const ui::IndexPath& indexPath) {
  if (auto cell = tableAlert.tableView().cellForRowAtIndexPath(indexPath))
    cell->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
  // Types go by position, not by text: row 0 is the university and row 1 the vocational school. A
  // change to the order of collegeTypeArray_ needs the same change here.
  if (indexPath.row == 0) {
    selectType_ = kTypeUniversity;
  } else if (indexPath.row == 1) {
    selectType_ = kTypeVocational;
  }
  // The type must be set before this, since the answers of the pickers are routed by it. Provinces
  // are the top level, so there is no parent id to pass.
  pushPicker(0, "", "选择省市");
}

void SchoolConfirmViewController::pushPicker(int type, const std::string& typeId,
                                            const std::string& title) {
  auto nav = navigationController();
  // Without a navigation controller there is nowhere to push, and the call does nothing.
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  nav->pushViewController(picker, true);
}

void SchoolConfirmViewController::popBack() {
  if (auto nav = navigationController()) {
    // Pops to this screen rather than by one level, so a chain of province, city and school
    // pickers closes in a single step.
    nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
  }
}
