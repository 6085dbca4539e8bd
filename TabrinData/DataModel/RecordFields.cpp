/*
 * Supplies the value-to-text and JSON conversions beneath the field tables, and reads the
 * signed-in student's fields from the session. Table reads end in textOf or its direct-copy form
 * readText, so a number and its text form fill a field alike.
 */
#include "TabrinData/DataModel/RecordFields.h"

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/UserEntity.h"

namespace record_fields {

std::string textOf(const base::Value& value) {
  if (value.isString()) return value.string();
  if (value.isNumber()) return value.stringValue();
  return std::string();
}

void readText(std::string& out, const base::Value& dic, std::string_view key) {
  std::string_view text;
  base::Value other;
  // When memberText finds no text it leaves the value in other, and textOf then handles numbers
  // and empties out for the rest.
  if (dic.memberText(key, text, other)) {
    out.assign(text.data(), text.size());
  } else {
    out = textOf(other);
  }
}

base::Value decodeJson(const base::Value& textOrObject) {
  if (textOrObject.isDictionary() || textOrObject.isArray()) return textOrObject;
  // An empty text returns nil before the parser, so it logs no warning.
  if (!textOrObject.isString() || textOrObject.string().empty()) return {};
  std::string error;
  base::Value parsed = base::Json::parse(textOrObject.string(), &error);
  if (parsed.isNil()) TLOG_WARN("record JSON text not decoded: %@", error);
  return parsed;
}

base::Value encodeJson(const base::Value& container) {
  if (!container.isDictionary() && !container.isArray()) return {};
  bool ok = false;
  std::string text = base::Json::write(container, &ok);
  return ok ? base::Value(std::move(text)) : base::Value();
}

std::string currentSchoolGroupId() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  // A student record wins even when its group id is empty; the dictionary is not consulted then.
  if (auto record = student.objectAs<DMStudent>()) return record->school_group_id;
  return textOf(student["school_group_id"]);
}

NameAndAvatar currentNameAndAvatar() {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (auto record = student.objectAs<UserEntity>()) return {record->name, record->avatar};
  return {textOf(student["name"]), textOf(student["avatar"])};
}

std::string displayName(const std::string& userId, const std::string& name) {
  // Empty arguments become nil, so the display rule sees a missing id or name rather than an empty
  // text.
  return CampusSingleton::displayNameWithUserID(userId.empty() ? base::Value() : base::Value(userId),
                                                name.empty() ? base::Value() : base::Value(name));
}

}  // namespace record_fields
