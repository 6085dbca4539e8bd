#include "TabrinData/DataModel/DMTelecomInfo.h"

#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

BASE_REGISTER_CLASS(DMTelecomInfo, base::Object)

namespace {

using TelecomInfoField = RecordField<DMTelecomInfo>;

const TelecomInfoField kTelecomInfoFields[] = {
    {&DMTelecomInfo::theId, "id", nullptr},
    {&DMTelecomInfo::random_code, "random_code", nullptr},
    {&DMTelecomInfo::mobile, "mobile", nullptr},
    {&DMTelecomInfo::time, "time", nullptr},
    {&DMTelecomInfo::update_time, "update_time", nullptr},
};

constexpr const char* kTelecomPrefixes[] = {
    "133",    "153",    "189",    "180",     "86133",   "86153",
    "86189",  "86180",  "+86133", "+86153",  "+86189",  "+86180",
};

}  // namespace

void DMTelecomInfo::parseTelecomFromServerDic(const base::Value& reply) {
  record_fields::update<DMTelecomInfo>(*this, kTelecomInfoFields, &TelecomInfoField::serverKey, reply["telecomInfo"]);
}

bool DMTelecomInfo::isChinaTelecomNumber() {
  // The session keeps the account as a record or, until login builds one, as a dictionary.
  std::string mobile;
  if (auto account = DMAccount::currentAccount()) {
    mobile = account->userMobile;
  } else if (auto session = CampusSingleton::sharedInstance()) {
    mobile = record_fields::textOf(session->account()["userMobile"]);
  }
  return isChinaTelecomNumber(mobile);
}

bool DMTelecomInfo::isChinaTelecomNumber(const std::string& mobile) {
  for (const char* prefix : kTelecomPrefixes) {
    if (mobile.starts_with(prefix)) return true;
  }
  return false;
}
