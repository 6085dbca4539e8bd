// The state of the student search form: the sex, the school type, the school's province, city,
// school and department, the enrolment year and the hometown, the rows those choices show, the
// picker a row opens (or why it cannot open yet), how a picked record changes the state, and
// the criteria dictionary the results screen takes. An empty id means nothing was chosen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"

class FriendSearchForm {
 public:
  // Row kinds, in display order.
  enum Row { kSex = 0, kSchoolType, kSchoolProvince, kSchoolCity, kSchool, kDepartment, kYear, kHometown, kRowKinds };
  // School types: every type, vocational schools, universities.
  static constexpr int kAnyType = 0;
  static constexpr int kVocational = 4;
  static constexpr int kUniversity = 5;
  // Province kinds of the chosen school province.
  static constexpr int kNoProvince = 0;
  static constexpr int kProvinceWithCities = 1;
  static constexpr int kMunicipality = 2;

  static constexpr const char* kNeedProvince = "亲,请先选择学校省份!";
  static constexpr const char* kNeedCity = "亲,请先选择学校城市!";
  static constexpr const char* kNeedSchool = "亲,请先选择学校!";
  static constexpr const char* kNeedSchoolType = "亲,请先选择学校类型!";

  // What tapping a row leads to: a picker (type, the id it lists under, its title), a toast,
  // the question of the school type on the way to the school picker, or something else the
  // screen shows itself (the sex sheet, the type list): type -1 and no toast.
  struct Step {
    int pickerType = -1;
    std::string typeId;
    std::string title;
    std::string toast;
    bool asksSchoolType = false;
    bool operator==(const Step&) const = default;
  };
  // What the screen does after a picked record was applied.
  enum class Then { Ignored, PopPicker, PushCities, BackToHost };
  struct Applied {
    Then then = Then::Ignored;
    // For PushCities: the city picker's province and title.
    std::string provinceId;
    std::string title;
  };

  FriendSearchForm();

  // The row kinds shown, in order: the city only for a province with cities, the department
  // not for vocational schools.
  const std::vector<int>& rows() const { return rows_; }
  static const char* titleOf(int kind);
  std::string valueOf(int kind) const;

  // One per-row setting: [0] sex, [1] school type, [2] province kind; the rows follow.
  void updateWithSearchParam(int index, int value);
  int flag(int index) const { return index >= 0 && index < kRowKinds ? flags_[index] : 0; }

  // The row tapped last; picked records are applied against it.
  int selectType() const { return selectType_; }
  // Records the row as tapped and tells what it leads to.
  Step tapRow(int kind);
  // The school picker for the current type and places, or the toast saying what is missing.
  Step schoolStep() const;

  // The type list of the type row (0 any, 4, 5): the school's places are chosen again.
  void chooseSchoolTypeResetting(int type);
  // The type asked for on the way to the school picker (4 or 5): places are kept.
  void chooseSchoolType(int type);

  // A picked record, applied against the row tapped last.
  Applied applyProvince(const std::string& id, const std::string& name, bool municipality);
  Applied applyCity(const std::string& id, const std::string& name);
  Applied applySchool(const std::string& id, const std::string& groupId, const std::string& name);
  Applied applyDepartment(const std::string& id, const std::string& name);
  Applied applyYear(const std::string& year);

  // The ten keys the results screen takes; every id not chosen is "0".
  base::Value criteria(const std::string& name) const;

  int schoolType() const { return schoolType_; }
  bool isZhiXiaShi() const { return isZhiXiaShi_; }
  const std::string& provinceId() const { return provinceId_; }
  const std::string& cityId() const { return cityId_; }
  const std::string& collegeId() const { return collegeId_; }
  const std::string& schoolGroupId() const { return schoolGroupId_; }
  const std::string& departmentId() const { return departmentId_; }
  const std::string& enrollmentYear() const { return enrollmentYear_; }
  const std::string& hometownCity() const { return hometownCity_; }
  const std::string& birthProvinceId() const { return birthProvinceId_; }
  const std::string& birthCityId() const { return birthCityId_; }

 private:
  void updateSearchParams();
  void clearProvince();
  void clearCity();
  void clearSchool();
  void clearDepartment();

  std::array<int, kRowKinds> flags_{};
  std::vector<int> rows_;
  int selectType_ = 0;
  int schoolType_ = kAnyType;
  bool isZhiXiaShi_ = false;
  std::string schoolProvinceStr_, provinceId_;
  std::string schoolCityStr_, cityId_;
  std::string school_, collegeId_, schoolGroupId_;
  std::string department_, departmentId_;
  std::string enrollmentYear_;
  std::string hometownCity_, birthProvinceId_, birthCityId_;
};
