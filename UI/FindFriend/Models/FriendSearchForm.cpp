/*
 * Holds the state of the search form and decides what each tap and each picked value leads to,
 * without touching any view. tapRow records the row in selectType_ and returns a Step: a picker, a
 * toast or a question. The picked value comes back through an apply method, which checks
 * selectType_, stores the value, clears choices that depended on it and returns where to navigate.
 * criteria finally turns the state into the search dictionary.
 */
#include "UI/FindFriend/Models/FriendSearchForm.h"

namespace {

constexpr const char* kPickSchoolTitle = "选择学校";
constexpr const char* kSchoolCityTitle = "学校城市";

FriendSearchForm::Step searchFormPicker(int type, std::string id, std::string title) {
  FriendSearchForm::Step step;
  step.pickerType = type;
  step.typeId = std::move(id);
  step.title = std::move(title);
  return step;
}

FriendSearchForm::Step searchFormToast(std::string text) {
  FriendSearchForm::Step step;
  step.toast = std::move(text);
  return step;
}

// An unset id is sent as "0" rather than as an empty text.
std::string searchFormIdOrZero(const std::string& id) { return id.empty() ? std::string("0") : id; }

}  // namespace

FriendSearchForm::FriendSearchForm() { updateSearchParams(); }

// Rebuilds the visible rows in the order of their kinds. The city row needs a province that has
// cities, and the department row disappears for vocational schools, so a row's position is not its
// kind.
void FriendSearchForm::updateSearchParams() {
  rows_.clear();
  for (int kind = 0; kind < kRowKinds; ++kind) {
    if (kind == kSchoolCity && flags_[kSchoolProvince] != kProvinceWithCities) continue;
    if (kind == kDepartment && flags_[kSchoolType] == kVocational) continue;
    rows_.push_back(kind);
  }
}

const char* FriendSearchForm::titleOf(int kind) {
  static constexpr const char* kTitles[kRowKinds] = {"搜男搜女", "学校类型", "学校省份", "学校城市",
                                                     "Ta的学校", "Ta的院系", "入学时间", "Ta的家乡"};
  return kind >= 0 && kind < kRowKinds ? kTitles[kind] : "";
}

// An unset sex reads "全部", while the other unset rows stay empty. The year gets its suffix here,
// so "2012" shows as "2012年" but is stored and sent without it.
std::string FriendSearchForm::valueOf(int kind) const {
  switch (kind) {
    case kSex: return flags_[kSex] == 2 ? "女" : flags_[kSex] == 1 ? "男" : "全部";
    case kSchoolType: return schoolType_ == kVocational ? "中专技校" : schoolType_ == kUniversity ? "大学" : "";
    case kSchoolProvince: return schoolProvinceStr_;
    case kSchoolCity: return schoolCityStr_;
    case kSchool: return school_;
    case kDepartment: return department_;
    case kYear: return enrollmentYear_.empty() ? std::string() : enrollmentYear_ + "年";
    case kHometown: return hometownCity_;
    default: return {};
  }
}

// Changing a flag can show or hide rows, so the list is rebuilt at once; an index outside the row
// kinds is ignored.
void FriendSearchForm::updateWithSearchParam(int index, int value) {
  if (index < 0 || index >= kRowKinds) return;
  flags_[index] = value;
  updateSearchParams();
}

FriendSearchForm::Step FriendSearchForm::tapRow(int kind) {
  // Recorded even when the tap ends in a toast. The apply methods rely on it, as the same province
  // and city pickers serve both the school and the hometown.
  selectType_ = kind;
  switch (kind) {
    case kSchoolProvince: return searchFormPicker(0, "", "学校省份");
    case kSchoolCity:
      if (provinceId_.empty()) return searchFormToast(kNeedProvince);
      return searchFormPicker(1, provinceId_, kSchoolCityTitle);
    case kSchool: return schoolStep();
    case kDepartment:
      // The type is asked for before the school, since a school cannot be picked without it.
      if (schoolType_ == kAnyType) return searchFormToast(kNeedSchoolType);
      if (collegeId_.empty()) return searchFormToast(kNeedSchool);
      return searchFormPicker(8, collegeId_, "选择院系");
    case kYear: return searchFormPicker(9, "", "选择入学时间");
    case kHometown: return searchFormPicker(0, "", "选择家乡省份");
    default: return {};
  }
}

// Chooses the narrowest list the known place allows. A university falls back to the whole province
// when no city is set, but a vocational school insists on a city unless the province is a
// municipality. With no type chosen, the step asks for one first.
FriendSearchForm::Step FriendSearchForm::schoolStep() const {
  if (schoolType_ == kUniversity) {
    if (provinceId_.empty()) return searchFormToast(kNeedProvince);
    if (isZhiXiaShi_ || cityId_.empty()) return searchFormPicker(3, provinceId_, kPickSchoolTitle);
    return searchFormPicker(2, cityId_, kPickSchoolTitle);
  }
  if (schoolType_ == kVocational) {
    if (provinceId_.empty()) return searchFormToast(kNeedProvince);
    if (isZhiXiaShi_) return searchFormPicker(5, provinceId_, kPickSchoolTitle);
    if (cityId_.empty()) return searchFormToast(kNeedCity);
    return searchFormPicker(4, cityId_, kPickSchoolTitle);
  }
  Step step;
  step.asksSchoolType = true;
  return step;
}

// Drops the place, school and department picked under the earlier type; sex, year and hometown
// stay.
void FriendSearchForm::chooseSchoolTypeResetting(int type) {
  schoolType_ = type;
  clearProvince();
  clearCity();
  clearSchool();
  clearDepartment();
  updateWithSearchParam(kSchoolType, type);
}

// Keeps the province and city already picked, unlike chooseSchoolTypeResetting.
void FriendSearchForm::chooseSchoolType(int type) {
  schoolType_ = type;
  updateWithSearchParam(kSchoolType, type);
}

FriendSearchForm::Applied FriendSearchForm::applyProvince(const std::string& id, const std::string& name,
                                                          bool municipality) {
  Applied applied;
  if (selectType_ == kSchoolProvince) {
    provinceId_ = id;
    schoolProvinceStr_ = name;
    isZhiXiaShi_ = municipality;
    // City, school and department all hang on the province, so none may outlive a change of it.
    clearCity();
    clearSchool();
    clearDepartment();
    updateWithSearchParam(kSchoolProvince, municipality ? kMunicipality : kProvinceWithCities);
    // A vocational school is listed by its city: the province's cities come at once.
    if (schoolType_ == kVocational && !municipality) {
      applied.then = Then::PushCities;
      applied.provinceId = id;
      applied.title = kSchoolCityTitle;
    } else {
      applied.then = Then::PopPicker;
    }
  } else if (selectType_ == kHometown) {
    birthProvinceId_ = id;
    hometownCity_ = name;
    // Until a city follows, the hometown is the province alone, and criteria sends "0" for the
    // birth city.
    birthCityId_.clear();
    if (municipality) {
      applied.then = Then::PopPicker;
    } else {
      applied.then = Then::PushCities;
      applied.provinceId = id;
      applied.title = "家乡省市";
    }
  }
  return applied;
}

FriendSearchForm::Applied FriendSearchForm::applyCity(const std::string& id, const std::string& name) {
  Applied applied;
  // After a vocational province the cities are pushed without a new tapRow, so selectType_ is
  // still kSchoolProvince here and must count as a school city too.
  const bool schoolCity =
      selectType_ == kSchoolCity || (selectType_ == kSchoolProvince && schoolType_ == kVocational);
  if (schoolCity) {
    cityId_ = id;
    schoolCityStr_ = name;
    clearSchool();
    clearDepartment();
    applied.then = Then::BackToHost;
  } else if (selectType_ == kHometown) {
    birthCityId_ = id;
    // Appended to the province name that applyProvince stored: "A" followed by "B" shows as "A B".
    hometownCity_ += " " + name;
    applied.then = Then::BackToHost;
  }
  return applied;
}

FriendSearchForm::Applied FriendSearchForm::applySchool(const std::string& id, const std::string& groupId,
                                                        const std::string& name) {
  Applied applied;
  // A value that arrives for another row changes nothing and returns an Applied without a next
  // step.
  if (selectType_ != kSchool) return applied;
  collegeId_ = id;
  schoolGroupId_ = groupId;
  school_ = name;
  clearDepartment();
  applied.then = Then::BackToHost;
  return applied;
}

FriendSearchForm::Applied FriendSearchForm::applyDepartment(const std::string& id, const std::string& name) {
  Applied applied;
  if (selectType_ != kDepartment) return applied;
  departmentId_ = id;
  department_ = name;
  applied.then = Then::BackToHost;
  return applied;
}

FriendSearchForm::Applied FriendSearchForm::applyYear(const std::string& year) {
  Applied applied;
  if (selectType_ != kYear) return applied;
  enrollmentYear_ = year;
  applied.then = Then::BackToHost;
  return applied;
}

// The school goes out as its group id; collegeId_ serves to open the department picker and is not
// sent. Display names stay out as well, apart from the name searched for.
base::Value FriendSearchForm::criteria(const std::string& name) const {
  return base::Value::dictionary({
      {"name", base::Value(name)},
      {"gender", base::Value(flags_[kSex])},
      {"province_id", base::Value(searchFormIdOrZero(provinceId_))},
      {"group_id", base::Value(searchFormIdOrZero(schoolGroupId_))},
      {"depart_id", base::Value(searchFormIdOrZero(departmentId_))},
      {"year", base::Value(searchFormIdOrZero(enrollmentYear_))},
      {"city_id", base::Value(searchFormIdOrZero(cityId_))},
      {"birth_province_id", base::Value(searchFormIdOrZero(birthProvinceId_))},
      {"birth_city_id", base::Value(searchFormIdOrZero(birthCityId_))},
      {"type", base::Value(schoolType_)},
  });
}

void FriendSearchForm::clearProvince() {
  schoolProvinceStr_.clear();
  provinceId_.clear();
}

void FriendSearchForm::clearCity() {
  schoolCityStr_.clear();
  cityId_.clear();
}

// The name and both ids are cleared together, so the row never shows a school whose id is gone.
void FriendSearchForm::clearSchool() {
  school_.clear();
  collegeId_.clear();
  schoolGroupId_.clear();
}

void FriendSearchForm::clearDepartment() {
  department_.clear();
  departmentId_.clear();
}
