#include "TabrinData/DataModel/DMStudent.h"

#include "Platform/Base/Calendar.h"
#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"

BASE_REGISTER_CLASS(DMStudent, UserInfo)

namespace {

using StudentField = RecordField<DMStudent>;

// The core stores the server dictionary with the generic column mapping, so each column is
// "_student_" followed by the server key.
const StudentField kStudentFields[] = {
    {&DMStudent::user_id, "user_id", "_student_user_id"},
    {&DMStudent::name, "name", "_student_name"},
    {&DMStudent::avatar, "avatar", "_student_avatar"},
    {&DMStudent::studentId, "id", "_student_id"},
    {&DMStudent::savatar, "savatar", "_student_savatar"},
    {&DMStudent::update_time, "update_time", "_student_update_time"},
    {&DMStudent::privilege, "privilege", "_student_privilege"},
    {&DMStudent::data, "data", "_student_data"},
    {&DMStudent::pdata, "pdata", "_student_pdata"},
    {&DMStudent::fdata, "fdata", "_student_fdata"},
    {&DMStudent::group_id, "group_id", "_student_group_id"},
    {&DMStudent::data_type, "data_type", "_student_data_type"},
    {&DMStudent::school_group_id, "school_group_id", "_student_school_group_id"},
    {&DMStudent::school_short_name, "school_short_name", "_student_school_short_name"},
    {&DMStudent::city_name, "city_name", "_student_city_name"},
    {&DMStudent::visible, "visible", "_student_visible"},
    {&DMStudent::coverResId, "coverResId", "_student_coverResId"},
    {&DMStudent::coverUrl, "coverUrl", "_student_coverUrl"},
    {&DMStudent::school_logo_url, "school_logo_url", "_student_school_logo_url"},
    {&DMStudent::title, "honorary_title", "_student_honorary_title"},
    {&DMStudent::level, "level", "_student_level"},
    {&DMStudent::audioUrl, "audio_url", "_student_audio_url"},
    {&DMStudent::verifyState, "verifyState", "_student_verifyState"},
    {&DMStudent::school_customized_url, "school_customized_url",
     "_student_school_customized_url"},
};

// A detail text as a dictionary; nil when it is missing or not valid JSON.
base::Value parseDetail(const std::string& text) {
  if (text.empty()) return base::Value();
  return base::Json::parse(text);
}

// The school entries of a detail, or null when there are none.
base::ArrayRef schoolEntries(const base::Value& detail) {
  base::ArrayRef entries = detail["sdatas"].arrayRef();
  return entries && !entries->empty() ? entries : nullptr;
}

std::optional<std::string> firstSchoolValue(const std::string& pdata, const char* key) {
  base::ArrayRef entries = schoolEntries(parseDetail(pdata));
  if (!entries) return std::nullopt;
  base::Value value = entries->firstObject()[key];
  if (!value.isPresent()) return std::nullopt;
  return record_fields::textOf(value);
}

bool isNonEmptyText(const base::Value& value) {
  return value.isString() && !value.string().empty();
}

}  // namespace

DMStudent::DMStudent() : school_group_id("0") {}

void DMStudent::convertFromDic(const base::Value& dic) {
  record_fields::read<DMStudent>(*this, kStudentFields, &StudentField::serverKey, dic);
  friend_id.reset();
  relation_id = 0;
}

void DMStudent::convertFromDBDic(const base::Value& row) {
  record_fields::read<DMStudent>(*this, kStudentFields, &StudentField::column, row);
  base::Value friendId = row["_friends_id"];
  friend_id = friendId.isPresent() ? std::optional(record_fields::textOf(friendId)) : std::nullopt;
  relation_id = row["_relation_id"].intValue();
}

bool DMStudent::updateFromDBDic(const base::Value& row) {
  if (user_id != record_fields::textOf(row["_student_user_id"])) return false;
  convertFromDBDic(row);
  return true;
}

std::shared_ptr<DMStudent> DMStudent::currentStudent() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) return record;
  if (auto record = student["record"].objectAs<DMStudent>()) return record;
  auto record = base::make<DMStudent>();
  record->convertFromDic(student);
  return record;
}

std::string DMStudent::currentChannelId() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<DMStudent>()) return record->channelId;
  if (auto record = student["record"].objectAs<DMStudent>()) return record->channelId;
  return student["channelId"].stringValue();
}

std::optional<std::string> DMStudent::schoolID() const {
  return firstSchoolValue(pdata, "school_serverId");
}

std::optional<std::string> DMStudent::schoolName() const {
  return firstSchoolValue(pdata, "school_name");
}

base::Value DMStudent::typeInData(const base::Value& detail) {
  base::ArrayRef entries = schoolEntries(detail);
  if (!entries) return base::Value();
  base::Value type = entries->lastObject()["type"];
  return type.isPresent() ? type : base::Value();
}

int DMStudent::schoolType() const {
  for (const std::string* detail : {&data, &fdata, &pdata}) {
    base::Value type = typeInData(parseDetail(*detail));
    if (!type.isNil()) return type.intValue();
  }
  return 0;
}

const Constellation* DMStudent::constellationWithType(const base::Value& type) {
  if (!type.isNumber() && !isNonEmptyText(type)) return nullptr;
  return ::constellationWithType(type.intValue());
}

const Constellation* DMStudent::constellation() const {
  const std::string* details[] = {&data, &fdata, &pdata};
  base::Value parsed[3];
  for (int i = 0; i < 3; ++i) parsed[i] = parseDetail(*details[i]);

  for (const base::Value& detail : parsed) {
    if (const Constellation* sign = constellationWithType(detail["constellation"])) return sign;
  }
  base::Value birthday;
  for (const base::Value& detail : parsed) {
    birthday = detail["birthday"];
    if (isNonEmptyText(birthday)) break;
  }
  if (!isNonEmptyText(birthday)) return nullptr;
  double seconds = birthday.doubleValue() / 1000.0;
  base::DateComponents parts = base::Calendar().components(seconds);
  return constellationFromCode(parts.month * 100 + parts.day);
}

void DMStudent::decode(const base::Value& from) {
  // An archived profile comes back as the three user fields only, not as a fresh profile.
  school_group_id.clear();
  UserInfo::decode(from);
}
