/*
 * Shows one's own profile as a grouped table, lets each row be changed and sends the result as a
 * single update. InitData fills long-lived value labels, image views and tags from the session's
 * records, and the table cells merely host those views, so the form's state lives in the views and
 * tags rather than in the cells. Edits come back through sheets, alerts, delegates or, for the
 * place pickers, a broadcast that handleMessage passes to pickPlace. An accepted edit enables the
 * save button. saveToChangePersonInfo then has profileToSave build the update from what the form
 * shows, and saved() handles the answer, leaving the screen after a success.
 */
#include "UI/Space/Controllers/ProfileSettingsViewController.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMCollege.h"
#include "TabrinData/DataModel/DMDepartment.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/SBTableView.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinBarNavChildItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Login/BasicInfSelectController.h"

BASE_REGISTER_CLASS(ProfileSettingsViewController, TabrinContainerController)

namespace {

using base::Value;

// Birthdays go through this pattern in both directions: InitData and doneSelectTime write the
// label with it, and profileToSave parses the label back with it. Changing it in one place only
// would break the round trip.
constexpr const char* kDatePattern = "yyyy-MM-dd";
constexpr const char* kPickSchoolTitle = "选择院校";
// Keys of a school entry that make up the department group.
constexpr const char* kDepartKeys[] = {"depart_class_name", "depart_name", "year", "depart_server_id"};

// A value that is neither missing nor null.
bool has(const Value& v) { return v.isPresent(); }
// Missing and null both become an empty string, which the rest of the code reads as "not filled
// in".
std::string textOf(const Value& v) { return v.isPresent() ? v.stringValue() : std::string(); }

// The last school entry of a bucket (nil when it lists none).
Value lastSchool(const Value& bucket) {
  const Value list = bucket["sdatas"];
  if (!list.isArray() || list.count() == 0) return Value();
  return list[list.count() - 1];
}

// One of the four keys is enough, so an entry with only a class name already counts as holding the
// department group.
bool holdsDepartment(const Value& school) {
  if (!school.isDictionary()) return false;
  for (const char* key : kDepartKeys)
    if (school.dictionaryRef()->contains(key)) return true;
  return false;
}

// Asks for the key alone, unlike has(), which looks at the value. InitData uses it to learn which
// audience bucket a fact was stored in.
bool holds(const Value& bucket, const char* key) {
  return bucket.isDictionary() && bucket.dictionaryRef()->contains(key);
}

// These names must stay equal to the entries of collegeTypeArray_ and to the texts compared in
// profileToSave, because the type is read back from the label when saving.
std::string schoolTypeName(int type) {
  switch (type) {
    case ProfileSettingsViewController::kUniversity: return "大学";
    case ProfileSettingsViewController::kVocational: return "中专技校";
    case ProfileSettingsViewController::kHighSchool: return "高中";
    default: return "";
  }
}

// A label that was never made reads as empty, so callers need no null check of their own.
std::string textOfLabel(const std::shared_ptr<ui::Label>& label) { return label ? label->text() : std::string(); }

}  // namespace

ProfileSettingsViewController::ProfileSettingsViewController()
    : collegeTypeArray_{"大学", "中专技校", "高中"} {
  // The province and city records exist from construction on because InitData writes their ids
  // without a null check. Later pickPlace may replace either one or drop the city, so code that
  // runs after it has to test for null.
  const Value profile = CampusSingleton::sharedInstance()->basicInfoDic();
  stuProvince_ = std::make_shared<DMProvince>();
  stuProvince_->provinceId = textOf(profile["birth_province_id"]);
  stuProvince_->name = textOf(profile["birth_province"]);
  stuCity_ = std::make_shared<DMCity>();
  stuCity_->provinceId = stuProvince_->provinceId;
  stuCity_->cityId = textOf(profile["birth_city_id"]);
  stuCity_->name = textOf(profile["birth_city"]);
}

// The date sheet hangs from the window and not from this screen's view, so it would stay visible
// after the screen is gone unless it is taken down here.
ProfileSettingsViewController::~ProfileSettingsViewController() {
  if (quitTimer_) quitTimer_->invalidate();
  closeDateSheet();
}

// Any tag outside the three choices gives an empty text, so a row whose openness is not known
// shows a blank value.
std::string ProfileSettingsViewController::opennessText(int tag) {
  switch (tag) {
    case kEveryone: return "所有人都可见";
    case kFriends: return "好友可见";
    case kOnlyMe: return "自己可见";
    default: return "";
  }
}

// Needs the screen to be owned by a shared_ptr already, so it can't be used from the constructor.
Value ProfileSettingsViewController::selfValue() { return Value(shared_from_this()); }

void ProfileSettingsViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("我的信息");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void ProfileSettingsViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto content = contentView();
  auto holder = ui::View::create(content->contentArea());
  content->addSubview(holder);
  // The table is 5 points wider on each side and 3 taller at top and bottom than its holder: a 320
  // x 400 holder gives a table at (-5, -3) of 330 x 406.
  gfx::Rect frame = holder->bounds();
  frame = gfx::Rect(frame.x() - 5, frame.y() - 3, frame.width() + 10, frame.height() + 6);
  settingTableView_ = ui::TableView::create(frame, ui::TableViewStyle::Grouped);
  auto self = std::static_pointer_cast<ProfileSettingsViewController>(shared_from_this());
  settingTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  settingTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  settingTableView_->setBackgroundColor(gfx::Color::clear());
  auto background = ui::View::create(frame);
  background->setBackgroundColor(gfx::Color::clear());
  settingTableView_->setBackgroundView(background);
  holder->addSubview(settingTableView_);

  saveBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(245, 11, 56, 28));
  saveBtn_->setTitle("保存", ui::kControlStateNormal);
  saveBtn_->titleLabel()->setFont(gfx::Font::systemFont(14));
  saveBtn_->setBackgroundImage(gfx::Image::named("news_save_label_btn"), ui::kControlStateNormal);
  saveBtn_->setBackgroundColor(gfx::Color::clear());
  // The handler holds the screen weakly and locks it on each tap, so the button never keeps the
  // screen alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  saveBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto me = std::static_pointer_cast<ProfileSettingsViewController>(weakSelf.lock())) me->saveToChangePersonInfo();
  }, ui::kControlEventTouchUpInside);
  // Starts disabled, and enableSave turns it on after an edit. saveToChangePersonInfo tests the
  // same state, so an untouched form sends nothing.
  saveBtn_->setEnabled(false);
  if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(saveBtn_);
  // Has to run before the first cell is built: cellForRowAtIndexPath dereferences the openness
  // labels that are made here.
  InitData();
}

std::shared_ptr<ui::Label> ProfileSettingsViewController::valueLabel() {
  auto label = ui::Label::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Right);
  label->setFont(gfx::Font::boldSystemFont(15));
  label->setTextColor(gfx::Color::darkGray());
  return label;
}

// Reads two records: the student record for avatar, name and space openness, and the basic info
// for the rest. In the basic info, "data", "fdata" and "pdata" hold the facts shown to everyone,
// to friends and to oneself, so the bucket a fact is found in tells its openness.
void ProfileSettingsViewController::InitData() {
  auto session = CampusSingleton::sharedInstance();
  const Value student = session->student();
  const Value p = session->basicInfoDic();
  const Value sdatas = p["sdatas"];
  // Type, school name and school id come from the first entry of the top-level list. With an empty
  // or missing list, e is a null value and the fields below fall back to blank text.
  const Value e = sdatas.isArray() && sdatas.count() ? sdatas[0] : Value();

  headImage_ = ui::ImageView::create();
  headImage_->setBackgroundColor(gfx::Color::white());
  headImage_->layer().setCornerRadius(2);
  const std::string avatar = textOf(student["avatar"]);
  if (!avatar.empty())
    ButtonImageLoader::setImageWithURL(*headImage_, base::Settings::getString("download_host") + avatar, nullptr);

  nameLabel_ = valueLabel();
  nameLabel_->setText(textOf(student["name"]));

  sexImage_ = ui::ImageView::create();
  sexImage_->setBackgroundColor(gfx::Color::clear());
  // 1 is male and 2 is female. Another value sets neither the picture nor sexType_, and
  // profileToSave leaves the sex out while sexType_ is 0.
  const int gender = p["gender"].intValue();
  if (gender == 2) {
    sexImage_->setImage(gfx::Image::named("common_female"));
    sexType_ = 2;
  } else if (gender == 1) {
    sexImage_->setImage(gfx::Image::named("common_male"));
    sexType_ = 1;
  }

  spaceOpenness_ = valueLabel();
  const Value visible = student["visible"];
  // 0 is a real choice here (visible to oneself only), so the value is decoded only when there is
  // text in it. An unknown number leaves spaceInfoTag_ as it was. profileToSave holds the reverse
  // mapping, and the two must change together.
  if (has(visible) && !textOf(visible).empty()) {
    switch (visible.intValue()) {
      case 0: spaceInfoTag_ = kOnlyMe; break;
      case 1: spaceInfoTag_ = kEveryone; break;
      case 2: spaceInfoTag_ = kFriends; break;
      default: break;
    }
  }

  birthdayLabel_ = valueLabel();
  constellationLabel_ = valueLabel();
  const Value birthday = p["birthday"];
  if (has(birthday) && !textOf(birthday).empty()) {
    // The stored birthday is in milliseconds and the formatter takes seconds. In a UTC+8 zone
    // 946656000000 becomes 946656000 and shows as 2000-01-01.
    const double seconds = static_cast<double>(birthday.longLongValue()) / 1000.0;
    const std::string text = base::DateFormatter::cached(kDatePattern)->stringFromDate(seconds);
    birthdayLabel_->setText(text);
    // A birthday decides the constellation. The stored type is used only when there is no
    // birthday, which matches the table, where the constellation can be picked by hand only while
    // the birthday is empty.
    selectedConstellation_ = constellationFromDateStringAndType(text, "");
  } else if (holds(p, "constellation")) {
    selectedConstellation_ = constellationWithType(p["constellation"].intValue());
  }
  if (selectedConstellation_) constellationLabel_->setText(selectedConstellation_->name);

  birOpenness_ = valueLabel();
  // The first bucket with the key wins, in the order everyone, friends, oneself. A profile without
  // a birthday starts at friends, so a birthday entered later is not public unless the user
  // chooses that.
  if (holds(p["data"], "birthday")) {
    birthInfoTag_ = kEveryone;
  } else if (holds(p["fdata"], "birthday")) {
    birthInfoTag_ = kFriends;
  } else if (holds(p["pdata"], "birthday")) {
    birthInfoTag_ = kOnlyMe;
  } else {
    birthInfoTag_ = kFriends;
  }

  provinceLabel_ = valueLabel();
  // The label shows province and city with a space between them, or whichever one is known. When
  // only a city is stored, its text stands alone and the city id is cleared. The label's text is
  // also what profileToSave sends as the hometown.
  if (has(p["birth_province"])) {
    stuProvince_->provinceId = textOf(p["birth_province_id"]);
    if (has(p["birth_city"])) {
      stuCity_->cityId = textOf(p["birth_city_id"]);
      provinceLabel_->setText(base::format("%@ %@", textOf(p["birth_province"]), textOf(p["birth_city"])));
    } else {
      provinceLabel_->setText(textOf(p["birth_province"]));
    }
  } else if (has(p["birth_city"])) {
    stuProvince_->provinceId = textOf(p["birth_province_id"]);
    stuCity_->cityId.clear();
    provinceLabel_->setText(textOf(p["birth_city"]));
  }

  collegeTypeLabel_ = valueLabel();
  // A profile without a school type is treated as a university, which makes the department a
  // required answer when saving.
  schoolType_ = has(e["type"]) ? e["type"].intValue() : kUniversity;
  collegeTypeLabel_->setText(schoolTypeName(schoolType_));

  collegeLabel_ = valueLabel();
  collegeLabel_->setText(textOf(e["school_name"]));
  collegeId_ = textOf(e["school_serverId"]);

  departmentLabel_ = valueLabel();
  classLabel_ = valueLabel();
  enterYearLabel_ = valueLabel();
  Value d = e;
  if (!has(e["depart_name"])) {
    d = lastSchool(p["fdata"]);
    if (!d.isDictionary()) d = lastSchool(p["pdata"]);
  }
  // Only a university has a department. For the other types both the label and departmentId_ stay
  // empty, in line with the notice shown when their department row is tapped.
  if (schoolType_ == kUniversity) {
    departmentLabel_->setText(textOf(d["depart_name"]));
    departmentId_ = textOf(d["depart_server_id"]);
  }
  classLabel_->setText(textOf(d["depart_class_name"]));
  // The year is shown with its suffix, "2012" as "2012年", and profileToSave cuts the suffix off
  // again. Without a stored year the label stays blank, with no bare suffix.
  if (has(d["year"])) enterYearLabel_->setText(base::format("%@年", textOf(d["year"])));

  departOpenness_ = valueLabel();
  const Value dataSchools = p["data"]["sdatas"];
  // Openness is worked out only when the public bucket lists a school; otherwise
  // departmentInfoTag_ keeps the value it had. The last entry of each bucket is examined, first
  // everyone, then friends, then oneself, and friends is the fallback when none holds a department
  // key.
  if (dataSchools.isArray() && dataSchools.count() > 0) {
    if (holdsDepartment(lastSchool(p["data"]))) {
      departmentInfoTag_ = kEveryone;
    } else if (holdsDepartment(lastSchool(p["fdata"]))) {
      departmentInfoTag_ = kFriends;
    } else if (holdsDepartment(lastSchool(p["pdata"]))) {
      departmentInfoTag_ = kOnlyMe;
    } else {
      departmentInfoTag_ = kFriends;
    }
  }
}

// ---- the table ----------------------------------------------------------------------------------

std::size_t ProfileSettingsViewController::numberOfSectionsInTableView(ui::TableView&) { return 5; }

std::size_t ProfileSettingsViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  // Rows per section. cellForRowAtIndexPath and didSelectRowAtIndexPath switch on the same
  // positions and treat the last row of a section as the default case, so a row added here must be
  // added in both.
  static constexpr std::size_t kRows[] = {6, 3, 1, 2, 4};
  return section < 5 ? kRows[section] : 0;
}

double ProfileSettingsViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The avatar and album rows are taller to make room for their pictures: a 36-point thumbnail at
  // y 7 sits centred in 50 points.
  return indexPath.section == 0 && (indexPath.row == 0 || indexPath.row == 3) ? 50 : 45;
}

void ProfileSettingsViewController::addAlbumThumbnails(ui::View& content) {
  // The table is read each time the album row is built, with nothing cached, so reloading the
  // table is enough to bring the thumbnails up to date after a change of the album.
  const Value rows = sendMessageSync(kTaskMsgReadPhotoWall, Value(CampusSingleton::sharedInstance()->currentUserID()));
  std::vector<Value> shown;
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i)
    if (rows[i]["_photo_wall_status"].intValue() == 0) shown.push_back(rows[i]);
  // At most the first three shown photos appear. The minimum is taken before the cast, so a large
  // album can't overflow the int.
  const int n = static_cast<int>(std::min<std::size_t>(shown.size(), 3));
  for (int i = 0; i < n; ++i) {
    // Thumbnails are 36 wide on a 42-point pitch and aligned to the right, where the last one
    // always ends at 270. Three photos start at 150, 192 and 234; a single one starts at 234.
    auto thumb = ui::ImageView::create(gfx::Rect(276 - (n - i) * 42, 7, 36, 36));
    thumb->setContentMode(ui::ContentMode::ScaleAspectFill);
    thumb->setClipsToBounds(true);
    ButtonImageLoader::setImageWithURL(
        *thumb, base::Settings::getString("download_host") + textOf(shown[static_cast<std::size_t>(i)]["_photo_wall_sub_uri"]),
        nullptr);
    content.addSubview(thumb);
  }
}

std::shared_ptr<ui::TableViewCell> ProfileSettingsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  ui::View& content = cell->contentView();
  // Iterates over a copy because removeFromSuperview changes the list being walked. The value
  // views survive the removal, since the screen's members still own them.
  for (const auto& sub : std::vector<std::shared_ptr<ui::View>>(content.subviews())) sub->removeFromSuperview();

  // Where a row's value view goes. Its y is not stored but worked out below from the row height,
  // which centres it: a 35-point avatar in a 50-point row lands at 7.5.
  struct Row {
    const char* title;
    std::shared_ptr<ui::View> value;
    double x, width, height;
  };
  const double h = heightForRowAtIndexPath(tableView, indexPath);
  Row row{"", nullptr, 0, 0, 0};
  const std::size_t s = indexPath.section, r = indexPath.row;
  if (s == 0) {
    switch (r) {
      case 0: row = {"个人头像", headImage_, 230, 35, 35}; break;
      case 1: row = {"姓名", nameLabel_, 130, 130, 30}; break;
      case 2: row = {"性别", sexImage_, 235, 30, 30}; break;
      case 3: row = {"管理相册", nullptr, 0, 0, 0}; break;
      case 4: row = {"我的名片", nullptr, 0, 0, 0}; break;
      default: row = {"空间开放度", spaceOpenness_, 140, 130, 30}; break;
    }
  } else if (s == 1) {
    if (r == 0) row = {"设置生日", birthdayLabel_, 150, 120, 30};
    else if (r == 1) row = {"星座", constellationLabel_, 150, 120, 30};
    else row = {"是否仅好友可见", birOpenness_, 140, 130, 30};
  } else if (s == 2) {
    row = {"家乡省市", provinceLabel_, 150, 120, 30};
  } else if (s == 3) {
    if (r == 0) row = {"学校类型", collegeTypeLabel_, 130, 140, 30};
    else row = {"选择学校", collegeLabel_, 130, 140, 30};
  } else {
    switch (r) {
      case 0: row = {"设置院系", departmentLabel_, 130, 140, 30}; break;
      case 1: row = {"设置班级", classLabel_, 130, 140, 30}; break;
      case 2: row = {"入学时间", enterYearLabel_, 150, 120, 30}; break;
      default: row = {"是否仅好友可见", departOpenness_, 140, 130, 30}; break;
    }
  }
  const bool visibilityRow = (s == 1 && r == 2) || (s == 4 && r == 3);
  // The visibility labels get their text here, when the row is built, and not when the choice is
  // made. That is why a change of a tag has to be followed by reloadData.
  if (visibilityRow) {
    auto label = std::static_pointer_cast<ui::Label>(row.value);
    label->setText(opennessText(s == 1 ? birthInfoTag_ : departmentInfoTag_));
  }
  // Handled apart from the two visibility rows because this one keeps its arrow, while those go
  // without.
  if (s == 0 && r == 5) spaceOpenness_->setText(opennessText(spaceInfoTag_));

  auto title = ui::Label::create(gfx::Rect(35, (h - 30) / 2, 120, 30));
  title->setFont(gfx::Font::boldSystemFont(13));
  title->setTextColor(gfx::Color::darkGray());
  title->setBackgroundColor(gfx::Color::clear());
  title->setTextAlignment(gfx::TextAlignment::Left);
  title->setText(row.title);
  content.addSubview(title);
  // The title starts at 35, clear of the arrow, which covers 12 to 24.6.
  if (!visibilityRow) {
    auto arrow = ui::ImageView::create(gfx::Rect(12, (h - 18) / 2, 12.6, 18));
    arrow->setImage(gfx::Image::named("setting_arrow_image"));
    content.addSubview(arrow);
  }
  if (row.value) {
    row.value->setFrame(gfx::Rect(row.x, (h - row.height) / 2, row.width, row.height));
    content.addSubview(row.value);
  }
  if (s == 0 && r == 3) addAlbumThumbnails(content);
  auto selected = ui::ImageView::create();
  selected->setImage(gfx::Image::named("setting_cell_bg"));
  selected->layer().setCornerRadius(4);
  cell->setSelectedBackgroundView(selected);
  return cell;
}

// Has a side effect: when the state is "1" or "2" it also broadcasts the locked message, so it
// should be called only when the user really tries to change a locked fact. A missing state reads
// as empty text and locks nothing.
bool ProfileSettingsViewController::lockedByVerification() {
  const std::string state = textOf(CampusSingleton::sharedInstance()->student()["verifyState"]);
  if (state != "1" && state != "2") return false;
  Global::sendMessageToControllers(kTaskMsgRealnameLocked, 0, selfValue());
  return true;
}

void ProfileSettingsViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const std::size_t s = indexPath.section, r = indexPath.row;
  // Facts fixed by real-name verification.
  const bool lockable = (s == 0 && (r == 1 || r == 2)) || s == 3 || (s == 4 && (r == 0 || r == 2));
  // Locks name, sex, school type, school, department and enrolment year; the class name stays
  // editable. The order of the test matters, because lockedByVerification sends its message as
  // soon as it is called.
  if (lockable && lockedByVerification()) return;
  if (s == 0) {
    switch (r) {
      // clickedButtonAtIndex recognises the choice by its title and not its position, so these
      // texts and the ones compared there must stay the same.
      case 0: return showSheet({"拍照", "从相册获取"}, "", kAvatarSheetTag);
      case 1:
        return pushNamed("EditProfileController", Value::dictionary({{"editType", Value("Name")},
                                                                     {"oldData", Value(textOfLabel(nameLabel_))},
                                                                     {"delegate", selfValue()}}));
      case 2: return showSheet({"男"}, "女", kSexSheetTag);
      // The empty argument opens the current user's own album.
      case 3: return pushNamed("PicManageController", Value());
      case 4: return openCard();
      default: return showVisibilityAlert("个人空间信息", kSpaceAlertTag);
    }
  }
  if (s == 1) {
    if (r == 0) return setBirthdayData();
    // The picker opens only while no birthday is set. With a birthday, the constellation follows
    // from the date and the tap does nothing.
    if (r == 1) {
      if (textOfLabel(birthdayLabel_).empty())
        pushNamed("ConstellationPickerController", Value::dictionary({{"delegate", selfValue()}}));
      return;
    }
    return showVisibilityAlert("个人生日信息", kBirthAlertTag);
  }
  if (s == 2) {
    // Must be set before the picker opens. The answer comes back as a broadcast that doesn't say
    // which question it belongs to, and pickPlace goes by selectType_ alone.
    selectType_ = kChainHometown;
    return pushPicker(0, "", "家乡省市");
  }
  if (s == 3) {
    if (r == 0) return showSchoolTypeAlert();
    selectType_ = kChainSchool;
    return pushPicker(0, "", "选择学校");
  }
  switch (r) {
    case 0:
      // The department list is opened by college id, so a university known only by name, with
      // collegeId_ empty, ends at the notice to choose a school first. Vocational and high schools
      // get their own notice, whether or not a school is set.
      if (!collegeId_.empty() && schoolType_ != kVocational && schoolType_ != kHighSchool) {
        selectType_ = kChainDepartment;
        pushPicker(8, collegeId_, "选择院系");
      } else if (schoolType_ == kVocational || schoolType_ == kHighSchool) {
        TabrinToast::show("亲,中专技校及高中暂无院系信息", true);
      } else {
        TabrinToast::show("亲,请先选择学校!", true);
      }
      return;
    case 1:
      return pushNamed("EditProfileController", Value::dictionary({{"editType", Value("Class")},
                                                                   {"oldData", Value(textOfLabel(classLabel_))},
                                                                   {"delegate", selfValue()}}));
    case 2:
      // Year answers arrive as a plain string, while the other chains answer with records.
      selectType_ = kChainYear;
      return pushPicker(9, "", "选择入学时间");
    default: return showVisibilityAlert("个人学院信息", kDepartAlertTag);
  }
}

void ProfileSettingsViewController::pushNamed(const char* className, const Value& argument) {
  // Screens are found by class name, so this code needs none of their headers. An unknown name, or
  // a class that is not a BaseViewController, is logged and nothing opens. The argument is handed
  // over before the push, so the screen has its data by the time it is shown.
  const base::Class* cls = base::Class::named(className);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(className));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(argument);
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void ProfileSettingsViewController::openCard() {
  const base::Class* cls = base::Class::named("ProfileViewController");
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
  auto card = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!card) return;
  card->initWithJS(Value::dictionary({{"student", Value(DMStudent::currentStudent())}}));
  // The card goes into a container as a child item, and the container supplies the title and the
  // back button. This is why the card is not opened through pushNamed.
  auto container = base::make<TabrinContainerController>();
  auto item = container->tabrinNavigationItem();
  item->setTitle("名片");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setRightBarItems({TabrinBarNavChildItem::tabrinBarItemWithChildController(card)});
  if (auto nav = navigationController()) nav->pushViewController(container, true);
}

void ProfileSettingsViewController::enableSave() {
  // The button doesn't exist before viewDidLoad. An edit made while an update is on its way can
  // enable it again, but saving_ still holds back a second update.
  if (saveBtn_) saveBtn_->setEnabled(true);
}

// ---- sheets and alerts --------------------------------------------------------------------------

void ProfileSettingsViewController::showSheet(const std::vector<std::string>& others, const std::string& destructive,
                                              int tag) {
  auto self = std::static_pointer_cast<ProfileSettingsViewController>(shared_from_this());
  sheet_ = ui::ActionSheet::create("", std::weak_ptr<ui::ActionSheetDelegate>(self), "取消", destructive, others);
  // The tag is the only thing that tells clickedButtonAtIndex which question the sheet asked.
  sheet_->setTag(tag);
  sheet_->showInView(view().get());
}

void ProfileSettingsViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // A negative index and the cancel button both leave the form unchanged.
  if (buttonIndex < 0 || buttonIndex == sheet.cancelButtonIndex()) return;
  const std::string title = sheet.buttonTitleAtIndex(buttonIndex);
  if (sheet.tag() == kAvatarSheetTag) {
    // "image" opens the camera and "localPic" the photo library. The picture is cropped to a
    // square and comes back through passSyncFile.
    auto picker = DLCImagePickerController::create(title == "拍照" ? "image" : "localPic");
    auto self = std::static_pointer_cast<ProfileSettingsViewController>(shared_from_this());
    picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(self));
    picker->setWhRatio(1.0);
    picker->setTargetImgSize(CampusSingleton::getAvatarSize());
    picker->showFromController(*this);
  } else if (sheet.tag() == kSexSheetTag) {
    const bool male = title == "男";
    sexImage_->setImage(gfx::Image::named(male ? "common_male" : "common_female"));
    sexType_ = male ? 1 : 2;
    enableSave();
  }
}

void ProfileSettingsViewController::showVisibilityAlert(const char* title, int tag) {
  auto alert = SBTableAlert::create(title, "取消");
  alert->setStyle(SBTableAlert::kStyleShaded);
  // All four alerts share this screen as data source and delegate, and the tag on the alert's
  // table tells them apart. The delegate methods that take an SBTableAlert belong to these alerts,
  // those that take a TableView to the form.
  alert->tableView().setTag(tag);
  auto self = std::static_pointer_cast<ProfileSettingsViewController>(shared_from_this());
  alert->setDataSource(std::weak_ptr<SBTableAlertDataSource>(self));
  alert->setDelegate(std::weak_ptr<SBTableAlertDelegate>(self));
  alert->show();
}

void ProfileSettingsViewController::showSchoolTypeAlert() { showVisibilityAlert("学校类型", kSchoolTypeAlertTag); }

std::shared_ptr<ui::TableViewCell> ProfileSettingsViewController::cellForRowAtIndexPath(
    SBTableAlert& alert, const ui::IndexPath& indexPath) {
  auto cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, "");
  // The order of these texts is tied to the 3 - row in the selection handler below, so reordering
  // them would store the wrong openness.
  static const char* const kOpenness[] = {" 自己可见", " 好友可见", " 所有人都可见"};
  const std::size_t row = indexPath.row;
  if (alert.tableView().tag() == kSchoolTypeAlertTag) {
    cell->textLabel()->setText(row < collegeTypeArray_.size() ? " " + collegeTypeArray_[row] : std::string());
  } else if (row < 3) {
    cell->textLabel()->setText(kOpenness[row]);
  }
  return cell;
}

std::size_t ProfileSettingsViewController::numberOfRowsInSection(SBTableAlert& alert, std::size_t) {
  return alert.tableView().tag() == kSchoolTypeAlertTag ? collegeTypeArray_.size() : 3;
}

double ProfileSettingsViewController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return 50; }

void ProfileSettingsViewController::didSelectRowAtIndexPath(SBTableAlert& alert, const ui::IndexPath& indexPath) {
  const int row = static_cast<int>(indexPath.row);
  // Guards the index into collegeTypeArray_ below, which the constructor fills with three names.
  if (row < 0 || row > 2) return;
  const int tag = alert.tableView().tag();
  if (tag == kSchoolTypeAlertTag) {
    collegeTypeLabel_->setText(collegeTypeArray_[static_cast<std::size_t>(row)]);
    schoolType_ = row == 0 ? kUniversity : row == 1 ? kVocational : kHighSchool;
    // School, department, class and year belong to the former type and are all emptied, even when
    // the same type is picked again. The labels are live views, so the change shows without a
    // reload.
    for (const auto& label : {departmentLabel_, collegeLabel_, classLabel_, enterYearLabel_}) label->setText("");
    // From here on profileToSave refuses to save until pickPlace receives a year and clears the
    // flag.
    yearEmptied_ = true;
    departmentId_.clear();
    collegeId_.clear();
    enableSave();
    return;
  }
  // Row 0 gives 3, row 1 gives 2 and row 2 gives 1, so kOnlyMe, kFriends and kEveryone have to
  // keep those values.
  const int chosen = 3 - row;  // " 自己可见", " 好友可见", " 所有人都可见"
  if (tag == kSpaceAlertTag) spaceInfoTag_ = chosen;
  else if (tag == kBirthAlertTag) birthInfoTag_ = chosen;
  else if (tag == kDepartAlertTag) departmentInfoTag_ = chosen;
  else return;
  enableSave();
  settingTableView_->reloadData();
}

// ---- the birthday sheet -------------------------------------------------------------------------

void ProfileSettingsViewController::setBirthdayData() {
  // Takes down a sheet that is still up, so tapping the row twice doesn't stack two of them.
  closeDateSheet();
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  const gfx::Rect area = window->bounds();
  constexpr double kSheetHeight = 290;
  // Pinned to the window's bottom edge: in a window 568 high the sheet starts at 278. Its 290
  // points are 50 for the buttons and 240 for the date picker.
  dateSheet_ = ui::View::create(gfx::Rect(0, area.height() - kSheetHeight, area.width(), kSheetHeight));
  dateSheet_->setTag(kDateSheetTag);
  dateSheet_->setBackgroundColor(gfx::Color::fromWhite(0.15, 0.9));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Builds one sheet button for a member function. The handlers lock a weak reference because the
  // buttons live in the window, outside this screen's view tree.
  auto button = [&](double x, const char* title, void (ProfileSettingsViewController::*action)()) {
    auto b = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(x, 10, 50, 26));
    b->setTitle(title, ui::kControlStateNormal);
    b->titleLabel()->setFont(gfx::Font::systemFont(14));
    b->setBackgroundImage(gfx::Image::named("common_btn_cyan"), ui::kControlStateNormal);
    b->setBackgroundColor(gfx::Color::clear());
    b->addTarget(weakSelf, [weakSelf, action](ui::Control&) {
      if (auto me = std::static_pointer_cast<ProfileSettingsViewController>(weakSelf.lock())) ((*me).*action)();
    }, ui::kControlEventTouchUpInside);
    dateSheet_->addSubview(b);
  };
  button(10, "取消", &ProfileSettingsViewController::cancelSelectTime);
  button(260, "确定", &ProfileSettingsViewController::doneSelectTime);
  datePicker_ = ui::DatePicker::create(gfx::Rect(0, 50, area.width(), 240));
  datePicker_->setTag(kDatePickerTag);
  datePicker_->setDate(base::Clock::now());
  dateSheet_->addSubview(datePicker_);
  window->addSubview(dateSheet_);
}

void ProfileSettingsViewController::closeDateSheet() {
  // Does nothing when no sheet is up, so it can be called on each path that leaves the sheet.
  if (dateSheet_) dateSheet_->removeFromSuperview();
  dateSheet_.reset();
}

void ProfileSettingsViewController::doneSelectTime() {
  if (!datePicker_) return;
  // Only the day is kept: the label's text carries no time, and that text is what profileToSave
  // later turns back into a date.
  const std::string text = base::DateFormatter::cached(kDatePattern)->stringFromDate(datePicker_->date());
  birthdayLabel_->setText(text);
  enableSave();
  closeDateSheet();
  // Replaces a constellation picked by hand earlier, so date and constellation can't disagree.
  // With none found the label is blanked.
  selectedConstellation_ = constellationFromDateStringAndType(text, "");
  constellationLabel_->setText(selectedConstellation_ ? selectedConstellation_->name : "");
}

void ProfileSettingsViewController::cancelSelectTime() { closeDateSheet(); }

// ---- answers of the screens it opens ------------------------------------------------------------

void ProfileSettingsViewController::didPickedConstellation(const Constellation* constellation) {
  // The pointer is stored as it is, so the constellation has to outlive the screen. Null clears
  // the choice, and profileToSave then leaves it out.
  selectedConstellation_ = constellation;
  constellationLabel_->setText(constellation ? constellation->name : "");
  enableSave();
}

void ProfileSettingsViewController::delegateToSettingContr(const std::string& text, const std::string& editType) {
  // editType comes back with the same word that was passed when the editor was opened, "Name" or
  // "Class".
  if (editType == "Name") nameLabel_->setText(text);
  else if (editType == "Class") classLabel_->setText(text);
  enableSave();
  settingTableView_->reloadData();
}

void ProfileSettingsViewController::passSyncFile(const std::string& path, int, float) {
  // The picture stays a local file for now. Its path goes out with the next save, and only because
  // hasChangedAvatar_ is set; an unchanged avatar is left out of the update.
  avararURL_ = path;
  hasChangedAvatar_ = true;
  enableSave();
  headImage_->setImage(gfx::Image::fromFile(path));
  settingTableView_->reloadData();
}

// ---- the place pickers --------------------------------------------------------------------------

void ProfileSettingsViewController::pushPicker(int type, const std::string& typeId, const std::string& title) {
  auto nav = navigationController();
  if (!nav) return;
  auto picker = base::make<BasicInfSelectController>(type, typeId);
  picker->setTitle(title);
  nav->pushViewController(picker, true);
}

void ProfileSettingsViewController::popToForm() {
  // Closes every picker above the form in one go, however many steps the chain took.
  if (auto nav = navigationController())
    nav->popToViewController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), true);
}

void ProfileSettingsViewController::returnToForm() {
  popToForm();
  settingTableView_->reloadData();
  enableSave();
}

void ProfileSettingsViewController::pickPlace(const Value& picked) {
  // At most one of these records is expected to be set. Which one it is tells how far the chain
  // has got, and selectType_ tells which chain it is: province, city, college for the school;
  // province, city for the hometown; a single step for department and year.
  auto province = picked.objectAs<DMProvince>();
  auto city = picked.objectAs<DMCity>();
  auto college = picked.objectAs<DMCollege>();
  auto department = picked.objectAs<DMDepartment>();
  switch (selectType_) {
    case kChainHometown:
      if (province) {
        // The label holds the bare province name between the two steps, and the city step builds
        // on it: "广东" followed by "深圳" becomes "广东省 深圳".
        provinceLabel_->setText(province->name);
        stuProvince_ = province;
        // The old city belongs to another province. When the chain ends here, the city stays null
        // and profileToSave sends none.
        stuCity_.reset();
        // A province flagged as a city has no city step, so the hometown is complete and one
        // picker is closed. Otherwise the city list opens, and saving is not enabled until a city
        // is picked.
        if (province->provinCity == "true") {
          if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
          settingTableView_->reloadData();
          enableSave();
        } else {
          pushPicker(1, province->provinceId, "家乡省市");
        }
      } else if (city) {
        stuCity_ = city;
        provinceLabel_->setText(base::format("%@省 %@", textOfLabel(provinceLabel_), city->name));
        returnToForm();
      }
      return;
    case kChainSchool:
      if (province) {
        const bool municipality = province->provinCity == "true";
        // A university's schools are listed straight from the province. The other two types go
        // through a city first, unless the province is itself a city, in which case their schools
        // are listed by province id.
        if (schoolType_ == kUniversity) pushPicker(3, province->provinceId, kPickSchoolTitle);
        else if (schoolType_ == kVocational)
          municipality ? pushPicker(5, province->provinceId, kPickSchoolTitle)
                       : pushPicker(1, province->provinceId, "学校城市");
        else if (schoolType_ == kHighSchool)
          pushPicker(municipality ? 7 : 1, province->provinceId, kPickSchoolTitle);
      } else if (city) {
        // Reached only by the types with a city step, so whatever is not a high school is treated
        // as vocational here.
        pushPicker(schoolType_ == kHighSchool ? 6 : 4, city->cityId, kPickSchoolTitle);
      } else if (college) {
        // A new school empties department, class and year, which described the former one, and
        // drops departmentId_ so the old id can't be sent along with the new school.
        collegeId_ = college->collegeId;
        collegeLabel_->setText(college->name);
        popToForm();
        for (const auto& label : {departmentLabel_, classLabel_, enterYearLabel_}) label->setText("");
        yearEmptied_ = true;
        departmentId_.clear();
        settingTableView_->reloadData();
        enableSave();
      }
      return;
    case kChainDepartment:
      if (department) {
        departmentLabel_->setText(department->name);
        departmentId_ = department->departmentId;
        returnToForm();
      }
      return;
    case kChainYear:
      if (picked.isString()) {
        enterYearLabel_->setText(base::format("%@年", picked.string()));
        // The one place where the flag is cleared, which lets a save through again after the
        // school or its type has changed.
        yearEmptied_ = false;
        returnToForm();
      }
      return;
    default: return;
  }
}

// ---- the save -----------------------------------------------------------------------------------

Value ProfileSettingsViewController::profileToSave() {
  // d is the update itself; u, m and g become its "data", "fdata" and "pdata", seen by everyone,
  // friends and oneself. When a required answer is missing, the user is told and a null value is
  // returned, which the caller takes as "send nothing". The checks run in the order school,
  // department, year, so only the first gap is reported.
  Value d = Value::dictionary(), u = Value::dictionary(), m = Value::dictionary(), g = Value::dictionary();
  if (hasChangedAvatar_) {
    d.set("basicInfAvtarImg", Value("[%fd]"));
    d.set("basicInfAvtarURL", Value(avararURL_));
  }
  const std::string name = textOfLabel(nameLabel_);
  if (!name.empty()) d.set("basicInfStudentName", Value(name));
  if (sexType_ != 0) u.set("basicInfStudentSex", Value(base::format("%d", sexType_)));
  // Sent as whole records. The city is null after a province that is itself a city, and is then
  // left out.
  if (stuProvince_) u.set("basicInfBirthdayProvince", Value(stuProvince_));
  if (stuCity_) u.set("basicInfBirthdayCity", Value(stuCity_));
  const std::string hometown = textOfLabel(provinceLabel_);
  if (!hometown.empty()) u.set("basicInfHometown", Value(hometown));

  // Birthday and constellation share one openness and go into the same bucket. With no valid tag
  // neither is sent.
  const Value birthBucket = birthInfoTag_ == kEveryone ? u : birthInfoTag_ == kFriends ? m
                           : birthInfoTag_ == kOnlyMe  ? g : Value();
  if (birthBucket.isDictionary()) {
    // Needs a copied dictionary Value to share its contents with the original: what is set on
    // bucket has to appear in u, m or g. The same holds for depart and school below.
    Value bucket = birthBucket;
    // The label's day is turned back into milliseconds: "2000-01-01" in a UTC+8 zone gives
    // "946656000000". If the text doesn't parse, no birthday is sent.
    const std::string birthday = textOfLabel(birthdayLabel_);
    // The picked day's local midnight.
    if (auto seconds = base::DateFormatter::cached(kDatePattern)->dateFromString(birthday))
      bucket.set("basicInfoBirthday", Value(base::format("%lld", static_cast<long long>(std::trunc(*seconds * 1000)))));
    if (selectedConstellation_) bucket.set("basicInfoConstellation", Value(selectedConstellation_->type));
  }

  const std::string typeText = textOfLabel(collegeTypeLabel_);
  if (typeText == "大学") schoolType_ = kUniversity;
  else if (typeText == "中专技校") schoolType_ = kVocational;
  else if (typeText == "高中") schoolType_ = kHighSchool;
  u.set("basicInfSchoolType", Value(base::format("%d", schoolType_)));
  Value school = Value::dictionary({{"type", Value(base::format("%d", schoolType_))}});
  // When everyone may see the department, depart is the school entry itself, so the fields set on
  // it below land in the public entry. Otherwise it is a separate dictionary that goes to a
  // narrower bucket.
  Value depart = departmentInfoTag_ == kEveryone ? school : Value::dictionary();

  const std::string schoolName = textOfLabel(collegeLabel_);
  if (schoolName.empty()) {
    ui::AlertView::create("", "请填写学校", {}, "OK")->show();
    return Value();
  }
  school.set("school_name", Value(schoolName));
  if (!collegeId_.empty()) school.set("school_serverId", Value(collegeId_));
  // Only a university must name a department. The id is added when it is known, so a department
  // known by name alone can still be saved.
  if (schoolType_ == kUniversity) {
    const std::string departName = textOfLabel(departmentLabel_);
    if (departName.empty()) {
      TabrinToast::show("亲,请填写院系", true);
      return Value();
    }
    depart.set("depart_name", Value(departName));
    if (!departmentId_.empty()) depart.set("depart_server_id", Value(departmentId_));
  }
  // The class name is optional for all school types and is simply left out when blank.
  const std::string className = textOfLabel(classLabel_);
  if (!className.empty()) depart.set("depart_class_name", Value(className));
  // A year once shown and then emptied must be picked again; a profile that never had one
  // saves without.
  if (yearEmptied_) {
    TabrinToast::show("亲,请填写入学时间", true);
    return Value();
  }
  const std::string year = textOfLabel(enterYearLabel_);
  if (!year.empty()) {
    // Without its last character, "年".
    const std::string suffix = "年";
    // The cut is counted in bytes. In UTF-8 "2012年" has 7 bytes and the suffix 3, which leaves
    // "2012". A text without the suffix is sent as it is.
    depart.set("basicInfEnrollmentTime",
               Value(base::hasSuffix(year, suffix) ? year.substr(0, year.size() - suffix.size()) : year));
  }
  // The school entry goes to everyone in all three cases. For friends or oneself the department
  // entry goes to "fdata" or "pdata" alone, which is where InitData looks to work out the openness
  // again.
  switch (departmentInfoTag_) {
    case kEveryone: u.set("sdatas", Value::array({school})); break;
    case kFriends:
      u.set("sdatas", Value::array({school}));
      m.set("sdatas", Value::array({depart}));
      break;
    case kOnlyMe:
      u.set("sdatas", Value::array({school}));
      g.set("sdatas", Value::array({depart}));
      break;
    default: break;
  }
  // Reverse of the mapping in InitData: everyone is "1", friends "2", oneself "0". An openness
  // that was never set is left out, because sending "0" would hide the space.
  if (spaceInfoTag_ != kUnset)
    d.set("visible", Value(spaceInfoTag_ == kEveryone ? "1" : spaceInfoTag_ == kFriends ? "2" : "0"));
  // All three buckets are attached even when empty.
  d.set("data", u);
  d.set("fdata", m);
  d.set("pdata", g);
  return d;
}

void ProfileSettingsViewController::saveToChangePersonInfo() {
  // saving_ is tested besides the button because an edit made during a save enables the button
  // again.
  if (!saveBtn_ || !saveBtn_->isEnabled() || saving_) return;
  TLOG_DEBUG("<TRACE>(%d): saving", __LINE__);
  const Value profile = profileToSave();
  // An answer is missing and the user has been told. The button stays enabled so that the form can
  // be completed and saved.
  if (!profile.isDictionary()) return;
  // One tap, one update: the button waits for the result.
  saving_ = true;
  // Flag and button are set before the message goes out, since saved() ignores any result that
  // arrives while saving_ is false.
  saveBtn_->setEnabled(false);
  sendMessage(kTaskMsgUpdateStudent, profile);
}

void ProfileSettingsViewController::saved(int result, const Value& reply) {
  // Update results reach this screen as messages, and one that it isn't waiting for is dropped
  // here. It also means the views used below exist, since saving_ is set only after the save
  // button has been made.
  if (!saving_) return;
  saving_ = false;
  if (result == 0) {
    // An edit made while the update was under way may have enabled the button again, so it is
    // disabled once more for the time until the screen closes.
    saveBtn_->setEnabled(false);
    TabrinToast::show("保存成功", true);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // Drops an earlier timer so that only one of them can close the screen. The new one holds the
    // screen weakly and does nothing if it is already gone.
    if (quitTimer_) quitTimer_->invalidate();
    quitTimer_ = base::Timer::scheduled(
        kQuitDelay, false,
        [weakSelf] {
          if (auto me = std::static_pointer_cast<ProfileSettingsViewController>(weakSelf.lock())) me->SaveSuccessAndQuit();
        },
        weakSelf);
    return;
  }
  // The form keeps its values after a failure, so the user can correct them and try again.
  saveBtn_->setEnabled(true);
  // With this result the reply carries a text in "response", which is quoted to the user. Other
  // failures get the general notice.
  if (result == 1002) {
    TabrinToast::show(std::string(kRefusedWordsToast) + "\"" + reply["response"].stringValue() + "\"", true);
  } else {
    TabrinToast::show("保存失败", true);
  }
}

void ProfileSettingsViewController::SaveSuccessAndQuit() {
  // The sheet belongs to the window, so popping the screen alone would leave it on display.
  closeDateSheet();
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool ProfileSettingsViewController::handleMessage(int type, int result, Value arg) {
  if (type == kTaskMsgPhotoWallChanged) {
    // Rebuilding the table reads the album again. The test on the table guards against a message
    // that arrives before viewDidLoad has built the form.
    if (result == 0 && settingTableView_) settingTableView_->reloadData();
  } else if (type == kTaskMsgPickerSchoolChosen) {
    // pickPlace writes to labels made by InitData, so an answer is taken only once the view has
    // loaded.
    if (result == 0 && settingTableView_) pickPlace(arg);
  } else if (type == kTaskMsgUpdateStudent) {
    saved(result, arg);
  }
  // The base class gets each message too, handled here or not. It comes last because arg is moved
  // away and must not be used afterwards.
  TabrinContainerController::handleMessage(type, result, std::move(arg));
  return false;
}
