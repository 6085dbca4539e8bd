#include "TabrinData/DataModel/DMConcernedSchool.h"

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Database/DatabaseTablesSingleton.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMConcernedSchool, base::Object)

namespace {

using ConcernedSchoolField = RecordField<DMConcernedSchool>;
// Field name (also the server key) and column.
const ConcernedSchoolField kTexts[] = {
    {&DMConcernedSchool::user_id, "user_id", "_concerned_school_user_id"},
    {&DMConcernedSchool::group_id, "group_id", "_concerned_school_group_id"},
    {&DMConcernedSchool::school_name, "school_name", "_concerned_school_school_name"},
    {&DMConcernedSchool::province_name, "province_name", "_concerned_school_province_name"},
};

struct IntegerField {
  int DMConcernedSchool::*member;
  const char* name;
};
const IntegerField kIntegers[] = {
    {&DMConcernedSchool::student_count, "student_count"},
    {&DMConcernedSchool::message_count, "message_count"},
    {&DMConcernedSchool::type, "type"},
    {&DMConcernedSchool::field, "field"},
};

const IntegerField* integerNamed(const std::string& key) {
  for (const auto& f : kIntegers)
    if (key == f.name) return &f;
  return nullptr;
}

const ConcernedSchoolField* textNamed(const std::string& key) {
  for (const auto& f : kTexts)
    if (key == f.serverKey) return &f;
  return nullptr;
}

std::shared_ptr<DMConcernedSchool> schoolFromServer(const base::Value& dic, int type) {
  auto school = base::make<DMConcernedSchool>();
  school->user_id = CampusSingleton::sharedInstance()->currentUserID();
  if (auto entries = dic.dictionaryRef()) {
    for (const auto& [key, value] : entries->entries()) school->setValue(value, key);
  }
  school->type = type;
  school->field = 0;
  return school;
}

}  // namespace

void DMConcernedSchool::convertFromDic(const base::Value& row) {
  record_fields::read<DMConcernedSchool>(*this, kTexts, &ConcernedSchoolField::column, row);
  for (const auto& f : kIntegers) {
    this->*(f.member) = row[std::string(kTableName) + "_" + f.name].intValue();
  }
}

void DMConcernedSchool::setValue(const base::Value& value, const std::string& key) {
  if (const ConcernedSchoolField* text = textNamed(key)) {
    this->*(text->member) = record_fields::textOf(value);
  } else if (const IntegerField* number = integerNamed(key)) {
    this->*(number->member) = value.intValue();
  } else {
    TLOG_TRACE("undefined key : %@, value : %@", key, value);
  }
}

base::Value DMConcernedSchool::valueForKey(const std::string& key) const {
  if (const ConcernedSchoolField* text = textNamed(key)) {
    const std::string& s = this->*(text->member);
    return s.empty() ? base::Value() : base::Value(s);
  }
  if (const IntegerField* number = integerNamed(key)) return base::Value(this->*(number->member));
  return {};
}

base::Value DMConcernedSchool::parseServerDictionary(const base::Value& reply) {
  base::Value out = base::Value::array();
  const base::Value list = reply["ssList"];
  const base::Value recommended = list["recommendSchool"];
  if (recommended.isDictionary()) out.append(base::Value(schoolFromServer(recommended, 1)));
  if (auto schools = list["schoolList"].arrayRef()) {
    for (const auto& dic : *schools) {
      if (dic.isDictionary()) out.append(base::Value(schoolFromServer(dic, 0)));
    }
  }
  return out;
}

base::Value DMConcernedSchool::parseSingleData(const std::shared_ptr<DMConcernedSchool>& school) {
  base::Value row = base::Value::dictionary();
  if (!school) return row;
  const std::string prefix = std::string(kTableName) + "_";
  for (const auto& column : DatabaseTablesSingleton::sharedInstance()->columnsOf(kTableName)) {
    if (!base::hasPrefix(column, prefix)) continue;  // the spare columns
    base::Value value = school->valueForKey(column.substr(prefix.size()));
    if (value.isPresent()) row.set(column, value);
  }
  return row;
}

base::Value DMConcernedSchool::parseData(const base::Value& schools) {
  base::Value rows = base::Value::array();
  if (auto one = schools.objectAs<DMConcernedSchool>()) {
    rows.append(parseSingleData(one));
    return rows;
  }
  auto list = schools.arrayRef();
  if (!list || list->empty() || !list->lastObject().objectAs<DMConcernedSchool>()) return rows;
  for (const auto& element : *list) {
    if (auto school = element.objectAs<DMConcernedSchool>()) rows.append(parseSingleData(school));
  }
  return rows;
}

base::Value DMConcernedSchool::parseDBArray(const base::Value& rows) {
  base::Value out = base::Value::array();
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      auto school = base::make<DMConcernedSchool>();
      school->convertFromDic(row);
      out.append(base::Value(school));
    }
  }
  return out;
}
