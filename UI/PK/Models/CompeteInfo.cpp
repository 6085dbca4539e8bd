#include "UI/PK/Models/CompeteInfo.h"

#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CompeteInfo, base::Object)

CompeteInfo::CompeteInfo() = default;
CompeteInfo::~CompeteInfo() = default;

void CompeteInfo::convertFromDictionary(const base::Value& dic) { (void)dic; }

void CompeteInfo::convertFromPKSpace(std::shared_ptr<DMPKSpace> space) { pkSpace = std::move(space); }

void CompeteInfo::setValueForUndefinedKey(const base::Value& value, const std::string& key) {
  (void)value;
  (void)key;
}
