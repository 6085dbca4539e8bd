/*
 * Keeps a feed item's seldom-filled fields in a part made on demand, and looks up its publisher.
 * The setters create that part through rare(); the getters never do, and answer with a shared
 * empty value while it is missing. displayName asks the session for a name, and user builds a
 * record from the publisher, name and avatar held here.
 */
#include "UI/Main/Model/CampusSpaceContent.h"

#include <utility>

#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Model/School.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CampusSpaceContent, base::Object)

// Written out so that making one does not first clear all of it (as the value initialisation of
// a class without one does): a page makes these by the hundred.
CampusSpaceContent::CampusSpaceContent() {}

CampusSpaceContent::Rare& CampusSpaceContent::rare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

const std::string& CampusSpaceContent::update() const {
  // Static because the getter returns a reference, which has to outlive the call.
  static const std::string empty;
  return rare_ ? rare_->update : empty;
}

void CampusSpaceContent::setUpdate(std::string text) {
  // Once the part exists, an empty text must still go in, or the earlier one would stay.
  if (rare_ || !text.empty()) rare().update = std::move(text);
}

const std::shared_ptr<School>& CampusSpaceContent::school() const {
  static const std::shared_ptr<School> none;
  return rare_ ? rare_->school : none;
}

void CampusSpaceContent::setSchool(std::shared_ptr<School> school) {
  if (rare_ || school) rare().school = std::move(school);
}

const base::Value& CampusSpaceContent::detailContentArr() const {
  static const base::Value nil;
  return rare_ ? rare_->detailContentArr : nil;
}

void CampusSpaceContent::setDetailContentArr(base::Value parts) {
  if (rare_ || !parts.isNil()) rare().detailContentArr = std::move(parts);
}

std::string CampusSpaceContent::displayName() const {
  // An empty publisher is passed as nil, not as an empty text.
  return CampusSingleton::displayNameWithUserID(
      publisher.empty() ? base::Value() : base::Value(publisher), base::Value(name));
}

std::shared_ptr<UserInfo> CampusSpaceContent::user() const {
  return UserInfo::userInfoWithUserID(publisher, name, avatar);
}
