#include "TabrinData/DataModel/RecordFields.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

namespace record_fields {

std::string textOf(const base::Value& value) {
  if (value.isString()) return value.string();
  if (value.isNumber()) return value.stringValue();
  return std::string();
}

std::string displayName(const std::string& userId, const std::string& name) {
  return CampusSingleton::displayNameWithUserID(userId.empty() ? base::Value() : base::Value(userId),
                                                name.empty() ? base::Value() : base::Value(name));
}

}  // namespace record_fields
