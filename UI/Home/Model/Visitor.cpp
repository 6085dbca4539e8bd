/*
 * Copies a person's fields from a reply dictionary unchecked and unconverted, and leaves the
 * choice of the shown name to CampusSingleton, asked anew on each call.
 */
#include "UI/Home/Model/Visitor.h"

#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(Visitor, base::Object)

std::shared_ptr<Visitor> Visitor::fromDictionary(const base::Value& dic) {
  auto visitor = base::make<Visitor>();
  visitor->avatar = dic["avatar"];
  visitor->enterprise_id = dic["enterprise_id"];
  visitor->visitorId = dic["id"];
  visitor->name = dic["name"];
  visitor->time = dic["time"];
  return visitor;
}

std::string Visitor::displayName() const {
  return CampusSingleton::displayNameWithUserID(visitorId, name);
}
